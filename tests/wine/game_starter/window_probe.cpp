// Looks at the game starter's windows from outside, and starts it with a chosen show command.
//
//   window_probe message-box SECONDS
//       waits for a message box (class #32770), prints its caption, text and visible
//       buttons, and presses OK
//   window_probe window TITLE SECONDS close|escape
//       waits for a top-level window with that title, prints its class, client size,
//       whether it is a pop-up, and the text of its first child; then posts WM_CLOSE or Esc
//   window_probe start SHOW PROGRAM ARGUMENTS
//       starts PROGRAM with ARGUMENTS and the show command SHOW, waits for it and prints
//       its full exit code
//
// Output is UTF-8, one "key=value" line each. Exit code 0, or 2 when nothing was found.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

void Print(const wchar_t* key, const std::wstring& value) {
  std::wstring line = std::wstring(key) + L"=" + value + L"\n";
  int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), &bytes[0], size, nullptr, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), stdout);
  fflush(stdout);
}

std::wstring TextOf(HWND window) {
  // WM_GETTEXT, unlike GetWindowTextW, reads a control of another process.
  LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(wcslen(text.c_str()));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = L"";
  GetClassNameW(window, name, 256);
  return name;
}

struct Search {
  const wchar_t* title;  // null: any message box
  HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM lParam) {
  Search* search = reinterpret_cast<Search*>(lParam);
  if (!IsWindowVisible(window)) return TRUE;
  const bool isBox = ClassOf(window) == L"#32770";
  const bool matches = search->title == nullptr ? isBox : !isBox && TextOf(window) == search->title;
  if (!matches) return TRUE;
  search->found = window;
  return FALSE;
}

// Polls for the window until the deadline.
HWND WaitForWindow(const wchar_t* title, int seconds) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  for (;;) {
    Search search = {title, nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) return search.found;
    if (GetTickCount64() >= deadline) return nullptr;
    Sleep(100);
  }
}

BOOL CALLBACK CollectVisibleButton(HWND child, LPARAM lParam) {
  if (IsWindowVisible(child) && ClassOf(child) == L"Button") {
    std::wstring* ids = reinterpret_cast<std::wstring*>(lParam);
    if (!ids->empty()) *ids += L",";
    *ids += std::to_wstring(GetDlgCtrlID(child));
  }
  return TRUE;
}

int ProbeMessageBox(int seconds) {
  HWND box = WaitForWindow(nullptr, seconds);
  if (box == nullptr) return 2;
  Print(L"caption", TextOf(box));
  Print(L"text", TextOf(GetDlgItem(box, 0xFFFF)));
  std::wstring buttons;
  EnumChildWindows(box, CollectVisibleButton, reinterpret_cast<LPARAM>(&buttons));
  Print(L"buttons", buttons);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  return 0;
}

int ProbeWindow(const wchar_t* title, int seconds, const wchar_t* ending) {
  HWND window = WaitForWindow(title, seconds);
  if (window == nullptr) return 2;
  RECT client = {};
  GetClientRect(window, &client);
  Print(L"class", ClassOf(window));
  Print(L"client", std::to_wstring(client.right) + L"x" + std::to_wstring(client.bottom));
  // The style is a set of DWORD flags that GetWindowLongW hands back as a LONG.
  const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  Print(L"popup", (style & WS_POPUP) != 0 ? L"1" : L"0");
  HWND child = GetWindow(window, GW_CHILD);
  Print(L"child_text", child != nullptr ? TextOf(child) : L"");
  if (wcscmp(ending, L"escape") == 0) {
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
  } else {
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  return 0;
}

int StartWithShowCommand(int showCommand, const wchar_t* program, const wchar_t* arguments) {
  std::wstring commandLine = std::wstring(L"\"") + program + L"\" " + arguments;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showCommand);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(program, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return 2;
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, 30000);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  Print(L"exit_code", std::to_wstring(exitCode));
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && wcscmp(argv[1], L"message-box") == 0) return ProbeMessageBox(_wtoi(argv[2]));
  if (argc == 5 && wcscmp(argv[1], L"window") == 0) return ProbeWindow(argv[2], _wtoi(argv[3]), argv[4]);
  if (argc == 5 && wcscmp(argv[1], L"start") == 0) return StartWithShowCommand(_wtoi(argv[2]), argv[3], argv[4]);
  fwprintf(stderr, L"usage: see the top of window_probe.cpp\n");
  return 64;
}
