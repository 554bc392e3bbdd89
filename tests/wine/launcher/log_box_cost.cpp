// bw_log_box_cost: how long single changes to an edit box made like the launcher's log box
// take (its style, size, font, text limit and manifest), to size the log's steps
// (launcher/core/log_steps.h). Figures, not a test. Run it under Wine with a display:
//
//   bw_log_box_cost CASE...   each CASE is BASE:OP, run BW_REPEAT times (default 3)
//
// With BW_HIDDEN set the window stays hidden: the change then costs only the box's layout
// of its lines, without what showing it adds (about 20-40 ms a change on a busy machine).
//
// With BW_NO_REDRAW set the change is made between WM_SETREDRAW FALSE and TRUE and the box
// is then invalidated, as a window that hides its updates would do.
//
// BASE fills the box first (WM_SETTEXT, not timed), with about 60000 units or the number
// of units after its name (long20000):
//   long    lines of 8191 units without blanks ("long 000001 abcdefghij...")
//   short   lines "line 000001"
//   words   lines of 100 units, words of 7 letters
//   empty   nothing
// OP, timed (the change itself, then the paint it causes):
//   aN      append one line of N units without blanks, with its line break
//   wN      append one line of N units of words, with its line break
//   pN      append N units without blanks and no line break, after a first such piece of N
//           (the continuation of a long line cut between steps; only the second is timed)
//   sN      append N units of short lines
//   dN      delete N units from the front
//   lN      delete from the front the whole lines within the first N units
//   rN      delete from the front so that N units of the first line cut are left
// Prints one line per case: the case and the milliseconds of each try (change+paint).
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

HWND g_window = nullptr;
HWND g_log = nullptr;

double NowMs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

std::wstring NoBlanks(size_t units, size_t seed) {
  std::wstring text;
  while (text.size() < units) text += L"abcdefghij";
  text.resize(units);
  if (units > 12) {
    wchar_t head[16];
    wsprintfW(head, L"long %06u ", static_cast<unsigned>(seed % 1000000));
    text.replace(0, 12, head);
  }
  return text;
}

std::wstring Words(size_t units) {
  std::wstring text;
  while (text.size() < units) text += L"abcdefg ";
  text.resize(units);
  return text;
}

std::wstring Base(const std::string& name) {
  size_t digits = name.find_first_of("0123456789");
  std::string kind = name.substr(0, digits);
  size_t units = digits == std::string::npos ? 60000 : std::stoul(name.substr(digits));
  std::wstring text;
  if (kind == "empty") return text;
  for (size_t i = 1; text.size() < units; ++i) {
    if (kind == "long")
      text += NoBlanks(8191, i);
    else if (kind == "short") {
      wchar_t line[16];
      wsprintfW(line, L"line %06u", static_cast<unsigned>(i));
      text += line;
    } else
      text += Words(100);
    text += L"\r\n";
  }
  return text;
}

void Append(const std::wstring& text) {
  LPARAM end = GetWindowTextLengthW(g_log);
  SendMessageW(g_log, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageW(g_log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void DeleteFront(size_t units) {
  SendMessageW(g_log, EM_SETSEL, 0, static_cast<LPARAM>(units));
  SendMessageW(g_log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
}

std::wstring BoxText() {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(g_log)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(g_log, &text[0], static_cast<int>(text.size()))));
  return text;
}

// Runs one case once; returns the milliseconds of the change and of the paint after it.
bool RunCase(const std::string& base, char op, size_t n, double* changeMs, double* paintMs) {
  SetWindowTextW(g_log, Base(base).c_str());
  UpdateWindow(g_window);
  Pump();
  std::wstring text;
  size_t deleteUnits = 0;
  switch (op) {
    case 'a': text = NoBlanks(n, 7) + L"\r\n"; break;
    case 'w': text = Words(n) + L"\r\n"; break;
    case 'p':
      text = NoBlanks(n, 7);
      Append(text);
      UpdateWindow(g_window);
      Pump();
      break;
    case 's':
      for (size_t i = 1; text.size() < n; ++i) {
        wchar_t line[16];
        wsprintfW(line, L"line %06u\r\n", static_cast<unsigned>(i));
        text += line;
      }
      text.resize(n);
      break;
    case 'd': deleteUnits = n; break;
    case 'l': {
      std::wstring box = BoxText();
      size_t end = box.rfind(L"\r\n", n >= 2 ? n - 2 : 0);
      deleteUnits = end == std::wstring::npos ? 0 : end + 2;
      break;
    }
    case 'r': {
      std::wstring box = BoxText();
      size_t lineEnd = box.find(L"\r\n", 20000);
      deleteUnits = lineEnd - n;
      break;
    }
    default: return false;
  }
  wchar_t noRedraw[4] = {};
  bool quiet = GetEnvironmentVariableW(L"BW_NO_REDRAW", noRedraw, 4) != 0;
  double start = NowMs();
  if (quiet) SendMessageW(g_log, WM_SETREDRAW, FALSE, 0);
  if (deleteUnits > 0)
    DeleteFront(deleteUnits);
  else
    Append(text);
  if (quiet) {
    SendMessageW(g_log, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(g_log, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
  }
  double changed = NowMs();
  UpdateWindow(g_window);
  double painted = NowMs();
  Pump();
  *changeMs = changed - start;
  *paintMs = painted - changed;
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"BwLogBoxCost";
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  RegisterClassW(&windowClass);
  g_window = CreateWindowExW(0, L"BwLogBoxCost", L"log box cost", WS_OVERLAPPEDWINDOW, 0, 0, 580, 600, nullptr, nullptr,
                             windowClass.hInstance, nullptr);
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW font = metrics.lfMessageFont;
  HDC screen = GetDC(nullptr);
  font.lfHeight = -MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  HFONT normalFont = CreateFontIndirectW(&font);
  g_log = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 24, 198,
                          512, 88, g_window, reinterpret_cast<HMENU>(1), windowClass.hInstance, nullptr);
  SendMessageW(g_log, WM_SETFONT, reinterpret_cast<WPARAM>(normalFont), TRUE);
  SendMessageW(g_log, EM_SETLIMITTEXT, WPARAM{256} * 1024, 0);
  wchar_t hidden[4] = {};
  ShowWindow(g_window, GetEnvironmentVariableW(L"BW_HIDDEN", hidden, 4) ? SW_HIDE : SW_SHOW);
  UpdateWindow(g_window);
  Pump();

  wchar_t repeatText[16] = {};
  int repeat = GetEnvironmentVariableW(L"BW_REPEAT", repeatText, 16) ? _wtoi(repeatText) : 3;
  for (int i = 1; i < argc; ++i) {
    std::wstring arg = argv[i];
    size_t colon = arg.find(L':');
    if (colon == std::wstring::npos || colon + 2 > arg.size()) return 2;
    std::string base(arg.begin(), arg.begin() + static_cast<long>(colon));
    char op = static_cast<char>(arg[colon + 1]);
    size_t n = static_cast<size_t>(_wtoi(arg.c_str() + colon + 2));
    std::printf("%-14ls", arg.c_str());
    std::vector<double> totals;
    for (int r = 0; r < repeat; ++r) {
      double change = 0, paint = 0;
      if (!RunCase(base, op, n, &change, &paint)) return 2;
      std::printf(" %7.1f+%-5.1f", change, paint);
      totals.push_back(change + paint);
    }
    std::sort(totals.begin(), totals.end());
    std::printf("  median %.1f max %.1f\n", totals[totals.size() / 2], totals.back());
    std::fflush(stdout);
  }
  return 0;
}
