// bw_probe: reads and drives the launcher's window from another process, so that the
// Wine tests see what a player sees. Every fact is printed as one key=value line in
// UTF-8; every wait has a deadline, and every message to the launcher goes through
// SendMessageTimeoutW, so a hung launcher fails a test instead of hanging it.
//
// A control (ID) is named as the launcher names it, ID_PREPARE, or given by its number;
// facts about controls are keyed by name (ID_PREPARE.text=..., order.3=ID_GAME_STATUS),
// and a control missing from the table below is keyed by its number.
//
// The commands, their arguments and what each prints are in kCommands below; bw_probe
// without a known command, or with too few arguments, prints them.
//
// Exit code 0 on success, 1 on a failed wait or an unanswered message, 2 on bad usage.
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "probe_font_report.h"

namespace {

// A busy machine can hold the launcher back for many seconds; only a hang should fail.
constexpr UINT kAnswerMs = 120000;
// For polling loops that ask again until their own deadline.
constexpr UINT kPollAnswerMs = 1000;
constexpr DWORD kPollMs = 50;
constexpr int kBadUsage = 2;

// The launcher's control identifiers. Written out here rather than taken from the
// launcher's headers, so that the tests check the numbers on their own.
struct NamedControl {
  const wchar_t* name;
  int id;
};
constexpr NamedControl kControls[] = {
    {L"ID_IPA_PATH", 100},       {L"ID_BROWSE", 101},        {L"ID_PREPARE", 102},      {L"ID_PROGRESS", 103},
    {L"ID_STAGE_TEXT", 104},     {L"ID_LOG", 105},           {L"ID_GAME_STATUS", 106},  {L"ID_FULLSCREEN", 107},
    {L"ID_NOGC", 108},           {L"ID_OPEN_FOLDER", 109},   {L"ID_PLAY", 110},         {L"ID_TITLE", 111},
    {L"ID_GAME_GROUP", 112},     {L"ID_OPTIONS_GROUP", 113}, {L"ID_IPA_LABEL", 114},    {L"ID_ANDROID_GROUP", 115},
    {L"ID_ANDROID_STATUS", 116}, {L"ID_MAKE_APK", 117},      {L"ID_OPEN_ANDROID", 118},
};

void Print(const std::wstring& text, DWORD stream = STD_OUTPUT_HANDLE) {
  int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &utf8[0], bytes, nullptr, nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(stream), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

void PrintFact(const std::wstring& key, const std::wstring& value) { Print(key + L"=" + value + L"\n"); }

// Also on stderr: most tests throw the facts away, and a failure must still show.
int Fail(const std::wstring& why) {
  Print(L"probe-failed=" + why + L"\n");
  Print(L"probe-failed=" + why + L"\n", STD_ERROR_HANDLE);
  return 1;
}

HWND FindLauncher() { return FindWindowW(L"BrindlewickLauncher", nullptr); }

bool Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result, UINT timeoutMs = kAnswerMs) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, timeoutMs, result ? result : &ignored) != 0;
}

bool ReadText(HWND window, std::wstring* text, UINT timeoutMs = kAnswerMs) {
  DWORD_PTR length = 0;
  if (!Ask(window, WM_GETTEXTLENGTH, 0, 0, &length, timeoutMs)) return false;
  std::wstring buffer(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!Ask(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(&buffer[0]), &copied, timeoutMs)) return false;
  buffer.resize(copied);
  *text = buffer;
  return true;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring Hex(unsigned long value) {
  wchar_t text[16];
  wsprintfW(text, L"0x%08lX", value);
  return text;
}

std::wstring Number(long long value) { return std::to_wstring(value); }

// The name of a control identifier; its number when the table does not know it, so that
// an unexpected control still shows in a dump.
std::wstring NameOf(int id) {
  for (const NamedControl& control : kControls)
    if (control.id == id) return control.name;
  return Number(id);
}

// A control argument, a name of the table or a decimal number; 0 for anything else.
int IdOf(const std::wstring& text) {
  for (const NamedControl& control : kControls)
    if (text == control.name) return control.id;
  if (text.empty() || text.size() > 9 || text.find_first_not_of(L"0123456789") != std::wstring::npos) return 0;
  return _wtoi(text.c_str());
}

int LogId() { return IdOf(L"ID_LOG"); }

// Milliseconds since 1601 (UTC), comparable with the stand-in tool's "stamp".
long long NowMs() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return static_cast<long long>(((static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime) /
                                10000);
}

RECT ClientRectOf(HWND control, HWND parent) {
  RECT rect = {};
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::wstring RectText(const RECT& r) {
  return Number(r.left) + L"," + Number(r.top) + L"," + Number(r.right) + L"," + Number(r.bottom);
}

// Facts of one control, keyed by its name: id (the number), class, text (not for the
// log), style, enabled, rect (client coordinates of the window), check (buttons), pos and
// range (progress bar).
bool DumpControl(HWND launcher, HWND control) {
  std::wstring key = NameOf(GetDlgCtrlID(control));
  std::wstring cls = ClassOf(control);
  PrintFact(key + L".id", Number(GetDlgCtrlID(control)));
  PrintFact(key + L".class", cls);
  PrintFact(key + L".style", Hex(static_cast<unsigned long>(GetWindowLongW(control, GWL_STYLE))));
  PrintFact(key + L".exstyle", Hex(static_cast<unsigned long>(GetWindowLongW(control, GWL_EXSTYLE))));
  PrintFact(key + L".enabled", IsWindowEnabled(control) ? L"1" : L"0");
  PrintFact(key + L".rect", RectText(ClientRectOf(control, launcher)));
  DWORD_PTR value = 0;
  if (cls == L"Button") {
    if (!Ask(control, BM_GETCHECK, 0, 0, &value)) return false;
    PrintFact(key + L".check", Number(static_cast<long long>(value)));
  }
  if (cls == L"msctls_progress32") {
    // PBM_GETRANGE fills a structure only within the same process; ask for each end instead.
    DWORD_PTR low = 0, high = 0;
    if (!Ask(control, PBM_GETPOS, 0, 0, &value) || !Ask(control, PBM_GETRANGE, TRUE, 0, &low) ||
        !Ask(control, PBM_GETRANGE, FALSE, 0, &high))
      return false;
    PrintFact(key + L".pos", Number(static_cast<long long>(value)));
    PrintFact(key + L".range", Number(static_cast<long long>(low)) + L"," + Number(static_cast<long long>(high)));
  }
  if (GetDlgCtrlID(control) != LogId()) {
    std::wstring text;
    if (!ReadText(control, &text)) return false;
    PrintFact(key + L".text", text);
  }
  return true;
}

// The window's facts (window.*), then each control's in creation order (order.N is the
// name of the Nth), then the number of controls.
int Dump(HWND launcher) {
  std::wstring title;
  if (!ReadText(launcher, &title)) return Fail(L"window does not answer");
  PrintFact(L"window.title", title);
  PrintFact(L"window.style", Hex(static_cast<unsigned long>(GetWindowLongW(launcher, GWL_STYLE)) &
                                 ~static_cast<unsigned long>(WS_VISIBLE | WS_CLIPSIBLINGS)));
  RECT client = {};
  GetClientRect(launcher, &client);
  PrintFact(L"window.client", Number(client.right) + L"," + Number(client.bottom));
  RECT outer = {};
  GetWindowRect(launcher, &outer);
  PrintFact(L"window.screen", RectText(outer));
  POINT clientOrigin = {0, 0};
  ClientToScreen(launcher, &clientOrigin);
  PrintFact(L"window.client_screen", Number(clientOrigin.x) + L"," + Number(clientOrigin.y));
  HWND focus = nullptr;
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (GetGUIThreadInfo(GetWindowThreadProcessId(launcher, nullptr), &info)) focus = info.hwndFocus;
  PrintFact(L"window.focus", NameOf(focus ? GetDlgCtrlID(focus) : 0));
  int order = 0;
  for (HWND child = GetWindow(launcher, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    PrintFact(L"order." + Number(++order), NameOf(GetDlgCtrlID(child)));
    if (!DumpControl(launcher, child)) return Fail(L"control does not answer");
  }
  PrintFact(L"controls", Number(order));
  return 0;
}

struct BoxSearch {
  HWND owner;               // null for a box with no owner
  bool messageBox;          // a message box has its text in the static 0xFFFF; any dialog otherwise
  std::vector<HWND> boxes;  // top-level windows come in z-order, the topmost first
};

BOOL CALLBACK FindBox(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<BoxSearch*>(context);
  if (ClassOf(window) == L"#32770" && GetWindow(window, GW_OWNER) == search->owner && IsWindowVisible(window) &&
      (!search->messageBox || GetDlgItem(window, 0xFFFF)))
    search->boxes.push_back(window);
  return TRUE;
}

std::vector<HWND> BoxesOf(HWND launcher, bool messageBox = true) {
  BoxSearch search = {launcher, messageBox, {}};
  EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
  return search.boxes;
}

// The topmost box, or null; owner null for a box with no owner.
HWND FindBoxOf(HWND launcher, bool messageBox = true) {
  std::vector<HWND> boxes = BoxesOf(launcher, messageBox);
  return boxes.empty() ? nullptr : boxes.front();
}

std::wstring ResourceId(const wchar_t* id) {
  return IS_INTRESOURCE(id) ? Number(static_cast<long long>(reinterpret_cast<ULONG_PTR>(id))) : std::wstring(id);
}

BOOL CALLBACK PrintResourceName(HMODULE, LPCWSTR type, LPWSTR name, LONG_PTR) {
  PrintFact(L"resource", ResourceId(type) + L":" + ResourceId(name));
  return TRUE;
}

BOOL CALLBACK ListResourceNames(HMODULE module, LPWSTR type, LONG_PTR) {
  EnumResourceNamesW(module, type, PrintResourceName, 0);
  return TRUE;
}

// Polls until `done` holds or the deadline passes.
template <typename Condition>
bool WaitUntil(double seconds, Condition done) {
  ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() >= deadline) return false;
    Sleep(kPollMs);
  }
}

// A message box's caption and text.
int PrintBox(HWND box) {
  std::wstring caption, text;
  if (!ReadText(box, &caption) || !ReadText(GetDlgItem(box, 0xFFFF), &text)) return Fail(L"box does not answer");
  PrintFact(L"box.caption", caption);
  PrintFact(L"box.text", text);
  return 0;
}

int AnswerBox(HWND box, int button) {
  if (!box) return Fail(L"no message box");
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
  return WaitUntil(kAnswerMs / 1000.0, [&] { return !IsWindow(box); }) ? 0 : Fail(L"box still open");
}

// The launcher's control that an argument names; null if there is none.
HWND Control(HWND launcher, const std::wstring& arg) {
  int id = IdOf(arg);
  return id ? GetDlgItem(launcher, id) : nullptr;
}

int NoControl(const std::wstring& arg) { return Fail(L"no control " + arg); }

std::wstring LastLine(const std::wstring& log) {
  std::wstring text = log;
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, L"\r\n") == 0) text.resize(text.size() - 2);
  size_t start = text.rfind(L"\r\n");
  return start == std::wstring::npos ? text : text.substr(start + 2);
}

// A flood keeps the log moving for minutes on a busy machine, so the deadline counts from
// the last change of the log's last line: only a log that stands still fails. The slowest
// answer is a figure for the benchmark, never a condition: how fast the window answers
// depends on the machine.
int WaitLogEnd(HWND launcher, const std::wstring& wanted, double stillSeconds) {
  HWND log = GetDlgItem(launcher, LogId());
  const auto stillMs = static_cast<ULONGLONG>(stillSeconds * 1000);
  ULONGLONG start = GetTickCount64();
  ULONGLONG deadline = start + stillMs;
  ULONGLONG slowest = 0;
  bool answered = true;
  bool found = false;
  std::wstring lastSeen;
  for (;;) {
    ULONGLONG asked = GetTickCount64();
    std::wstring text;
    answered = ReadText(log, &text);
    ULONGLONG now = GetTickCount64();
    if (now - asked > slowest) slowest = now - asked;
    std::wstring line = LastLine(text);
    found = answered && line == wanted;
    if (!answered || found) break;
    if (line != lastSeen) {
      lastSeen = line;
      deadline = now + stillMs;
    }
    if (now >= deadline) break;
    Sleep(kPollMs);
  }
  PrintFact(L"slowest_answer_ms", Number(static_cast<long long>(slowest)));
  PrintFact(L"waited_ms", Number(static_cast<long long>(GetTickCount64() - start)));
  PrintFact(L"found_at_ms", Number(NowMs()));
  if (!answered) return Fail(L"the window does not answer");
  return found ? 0 : Fail(L"the log does not end with the line");
}

// Processes whose program file is named exe (any case), from a Toolhelp snapshot.
int CountProcesses(const std::wstring& exe) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (lstrcmpiW(entry.szExeFile, exe.c_str()) == 0) ++count;
  CloseHandle(snapshot);
  return count;
}

// Threads of the launcher's process, from a Toolhelp snapshot (the handle and resource
// counts of another process read 0 under Wine).
int ThreadCount(HWND launcher) {
  DWORD process = 0;
  GetWindowThreadProcessId(launcher, &process);
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == process) ++count;
  CloseHandle(snapshot);
  return count;
}

int WaitThreads(HWND launcher, int wanted, double seconds) {
  int count = -1;
  bool ok = WaitUntil(seconds, [&] { return (count = ThreadCount(launcher)) == wanted; });
  PrintFact(L"threads", Number(count));
  return ok ? 0 : Fail(L"thread count not reached");
}

// Holds the window's thread still until the run's workers have posted everything and
// ended, so that all of the run's messages wait in the queue at once.
int FreezeUntilThreads(HWND launcher, int wanted, double seconds) {
  HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, GetWindowThreadProcessId(launcher, nullptr));
  if (!thread || SuspendThread(thread) == static_cast<DWORD>(-1)) return Fail(L"cannot suspend");
  PrintFact(L"frozen", L"1");
  int result = WaitThreads(launcher, wanted, seconds);
  ResumeThread(thread);
  CloseHandle(thread);
  return result;
}

// Reads the fonts inside the launcher through bw_probe_hook.dll, which lies beside the
// probe: <name>.font=height,weight,face for each control, and the system's message font
// (the one both fonts derive from) as message_font.face and message_font.weight.
int PrintFonts(HWND launcher) {
  HANDLE mapping =
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(FontReport), kFontReportName);
  void* view = mapping ? MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(FontReport)) : nullptr;
  if (!view) return Fail(L"no shared memory");
  auto* report = static_cast<FontReport*>(view);
  report->done = 0;
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring hookPath = path;
  hookPath = hookPath.substr(0, hookPath.rfind(L'\\') + 1) + L"bw_probe_hook.dll";
  HMODULE module = LoadLibraryW(hookPath.c_str());
  auto proc =
      module ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module, "ReadFontHook"))) : nullptr;
  HHOOK hook =
      proc ? SetWindowsHookExW(WH_GETMESSAGE, proc, module, GetWindowThreadProcessId(launcher, nullptr)) : nullptr;
  bool done = false;
  if (hook) {
    // The hook runs when the launcher's thread takes a message: give it one until it has.
    done = WaitUntil(kAnswerMs / 1000.0, [&] {
      PostMessageW(launcher, WM_NULL, 0, 0);
      return report->done != 0;
    });
    UnhookWindowsHookEx(hook);
  }
  int result = 0;
  if (!hook)
    result = Fail(L"cannot hook the launcher");
  else if (!done)
    result = Fail(L"the hook did not run");
  for (int i = 0; done && i < report->count; ++i) {
    const ControlFont& entry = report->controls[i];
    PrintFact(NameOf(entry.controlId) + L".font",
              entry.found
                  ? Number(entry.font.lfHeight) + L"," + Number(entry.font.lfWeight) + L"," + entry.font.lfFaceName
                  : L"none");
  }
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  PrintFact(L"message_font.face", metrics.lfMessageFont.lfFaceName);
  PrintFact(L"message_font.weight", Number(metrics.lfMessageFont.lfWeight));
  UnmapViewOfFile(view);
  CloseHandle(mapping);
  if (module) FreeLibrary(module);
  return result;
}

// IID_IAccessible, written out: the one of mingw-w64's import libraries gives E_NOINTERFACE.
constexpr IID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

std::wstring Failed(HRESULT hr) { return L"(failed " + Hex(static_cast<unsigned long>(hr)) + L")"; }

// A text property on one line: the text with each CR and LF written as \r and \n, "(none)"
// when there is none, or the failure.
std::wstring AccText(HRESULT hr, BSTR text) {
  std::wstring value;
  if (FAILED(hr)) {
    value = Failed(hr);
  } else if (!text) {
    value = L"(none)";
  } else {
    for (const wchar_t* c = text; c < text + SysStringLen(text); ++c)
      value += *c == L'\r' ? L"\\r" : *c == L'\n' ? L"\\n" : std::wstring(1, *c);
  }
  SysFreeString(text);
  return value;
}

std::wstring AccRole(HRESULT hr, VARIANT* role) {
  if (FAILED(hr)) return Failed(hr);
  if (role->vt != VT_I4) {
    VariantClear(role);
    return L"(not a number)";
  }
  wchar_t text[128] = {};
  GetRoleTextW(static_cast<DWORD>(role->lVal), text, 128);
  return Number(role->lVal) + L" " + text;
}

// What a screen reader gets from another process: <name>.accName, .accRole (the number and
// the system's text for it) and .accValue of each control's client object.
int PrintAccessibility(HWND launcher) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return Fail(L"no COM");
  int result = 0;
  for (HWND child = GetWindow(launcher, GW_CHILD); child && result == 0; child = GetWindow(child, GW_HWNDNEXT)) {
    std::wstring key = NameOf(GetDlgCtrlID(child));
    IAccessible* object = nullptr;
    HRESULT hr = AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                            reinterpret_cast<void**>(&object));
    if (FAILED(hr) || !object) {
      result = Fail(L"no accessible object for " + key + L": " + Failed(hr));
      break;
    }
    VARIANT self = {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr, value = nullptr;
    VARIANT role = {};
    HRESULT nameResult = object->get_accName(self, &name);
    PrintFact(key + L".accName", AccText(nameResult, name));
    HRESULT roleResult = object->get_accRole(self, &role);
    PrintFact(key + L".accRole", AccRole(roleResult, &role));
    HRESULT valueResult = object->get_accValue(self, &value);
    PrintFact(key + L".accValue", AccText(valueResult, value));
    object->Release();
  }
  CoUninitialize();
  return result;
}

// The arguments after the command's name; an argument that is not there reads as "".
class Args {
 public:
  Args(int count, wchar_t** values) : count_(count), values_(values) {}
  int Count() const { return count_; }
  const wchar_t* Text(int i) const { return i < count_ ? values_[i] : L""; }
  int Integer(int i) const { return _wtoi(Text(i)); }
  double Seconds(int i) const { return _wtof(Text(i)); }

 private:
  int count_;
  wchar_t** values_;
};

// Each command finds its own window when it needs none of the launcher's.
using CommandRun = int (*)(const Args& args, HWND launcher);

int WaitWindow(const Args& args, HWND) {
  HWND found = nullptr;
  bool ok = WaitUntil(args.Seconds(0), [&] {
    found = FindLauncher();
    DWORD_PTR ignored = 0;
    return found && IsWindowVisible(found) && Ask(found, WM_NULL, 0, 0, &ignored, kPollAnswerMs);
  });
  if (!ok) return Fail(L"no launcher window");
  PrintFact(L"found_at_ms", Number(NowMs()));
  return 0;
}

int WaitGone(const Args& args, HWND) {
  return WaitUntil(args.Seconds(0), [] { return FindLauncher() == nullptr; }) ? 0 : Fail(L"window still there");
}

int Resources(const Args& args, HWND) {
  HMODULE module = LoadLibraryExW(args.Text(0), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return Fail(L"cannot load");
  EnumResourceTypesW(module, ListResourceNames, 0);
  FreeLibrary(module);
  return 0;
}

int WaitNoProcess(const Args& args, HWND) {
  std::wstring exe = args.Text(0);
  return WaitUntil(args.Seconds(1), [&] { return CountProcesses(exe) == 0; }) ? 0 : Fail(L"still running");
}

int WaitOwnerlessBox(const Args& args, HWND) {
  HWND box = nullptr;
  if (!WaitUntil(args.Seconds(0), [&] { return (box = FindBoxOf(nullptr)) != nullptr; }))
    return Fail(L"no message box without an owner");
  return PrintBox(box);
}

int AnswerOwnerlessBox(const Args& args, HWND) { return AnswerBox(FindBoxOf(nullptr), args.Integer(0)); }

int Text(const Args& args, HWND launcher) {
  HWND control = Control(launcher, args.Text(0));
  if (!control) return NoControl(args.Text(0));
  std::wstring text;
  if (!ReadText(control, &text)) return Fail(L"control does not answer");
  PrintFact(L"text", text);
  return 0;
}

int Log(const Args&, HWND launcher) {
  std::wstring text;
  if (!ReadText(GetDlgItem(launcher, LogId()), &text)) return Fail(L"control does not answer");
  Print(text);
  return 0;
}

int WaitText(const Args& args, HWND launcher) {
  HWND control = Control(launcher, args.Text(0));
  if (!control) return NoControl(args.Text(0));
  std::wstring wanted = args.Text(1), text;
  bool ok = WaitUntil(args.Seconds(2), [&] { return ReadText(control, &text) && text == wanted; });
  if (!ok) PrintFact(L"text", text);
  return ok ? 0 : Fail(L"text not reached");
}

int WaitEnabled(const Args& args, HWND launcher) {
  HWND control = Control(launcher, args.Text(0));
  if (!control) return NoControl(args.Text(0));
  bool wanted = args.Integer(1) != 0;
  return WaitUntil(args.Seconds(2), [&] { return (IsWindowEnabled(control) != FALSE) == wanted; })
             ? 0
             : Fail(L"enabled state not reached");
}

// Waits until a control answers `message` with `wanted`; prints the last answer when it
// never does.
int WaitAnswer(HWND control, UINT message, long long wanted, double seconds, const wchar_t* fact) {
  DWORD_PTR value = 0;
  bool ok = WaitUntil(seconds, [&] {
    return Ask(control, message, 0, 0, &value, kPollAnswerMs) && static_cast<long long>(value) == wanted;
  });
  if (!ok) PrintFact(fact, Number(static_cast<long long>(value)));
  return ok ? 0 : Fail(L"value not reached");
}

int WaitCheck(const Args& args, HWND launcher) {
  HWND control = Control(launcher, args.Text(0));
  if (!control) return NoControl(args.Text(0));
  return WaitAnswer(control, BM_GETCHECK, args.Integer(1), args.Seconds(2), L"check");
}

int WaitPos(const Args& args, HWND launcher) {
  HWND control = Control(launcher, args.Text(0));
  if (!control) return NoControl(args.Text(0));
  return WaitAnswer(control, PBM_GETPOS, args.Integer(1), args.Seconds(2), L"pos");
}

int WaitLogHas(const Args& args, HWND launcher) {
  HWND log = GetDlgItem(launcher, LogId());
  std::wstring wanted = args.Text(0), text;
  return WaitUntil(args.Seconds(1), [&] { return ReadText(log, &text) && text.find(wanted) != std::wstring::npos; })
             ? 0
             : Fail(L"log text not found");
}

int WaitLogEndCommand(const Args& args, HWND launcher) { return WaitLogEnd(launcher, args.Text(0), args.Seconds(1)); }

// Posted: a click may open a modal box, which would hold a sent message until it closes.
int Click(const Args& args, HWND launcher) {
  HWND button = Control(launcher, args.Text(0));
  if (!button) return NoControl(args.Text(0));
  return PostMessageW(button, BM_CLICK, 0, 0) ? 0 : Fail(L"cannot click");
}

// As another program can post them: COUNT button commands back to back, which a click
// cannot give once the button disables itself.
int PostCommand(const Args& args, HWND launcher) {
  HWND button = Control(launcher, args.Text(0));
  if (!button) return NoControl(args.Text(0));
  WPARAM command = MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED);
  for (int i = 0; i < args.Integer(1); ++i)
    if (!PostMessageW(launcher, WM_COMMAND, command, reinterpret_cast<LPARAM>(button))) return Fail(L"cannot post");
  return 0;
}

int SetText(const Args& args, HWND launcher) {
  HWND control = Control(launcher, args.Text(0));
  if (!control) return NoControl(args.Text(0));
  return Ask(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(args.Text(1)), nullptr) ? 0 : Fail(L"cannot set text");
}

int Key(const Args& args, HWND launcher) {
  auto key = static_cast<WPARAM>(args.Integer(0));
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(launcher, nullptr), &info) || !info.hwndFocus)
    return Fail(L"no focus");
  PostMessageW(info.hwndFocus, WM_KEYDOWN, key, 1);
  PostMessageW(info.hwndFocus, WM_KEYUP, key, 0xC0000001);
  return 0;
}

int WaitFocus(const Args& args, HWND launcher) {
  int wanted = IdOf(args.Text(0));
  if (!wanted) return NoControl(args.Text(0));
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  DWORD thread = GetWindowThreadProcessId(launcher, nullptr);
  return WaitUntil(args.Seconds(1),
                   [&] {
                     return GetGUIThreadInfo(thread, &info) && info.hwndFocus && GetDlgCtrlID(info.hwndFocus) == wanted;
                   })
             ? 0
             : Fail(L"focus not reached");
}

int WaitBox(const Args& args, HWND launcher) {
  HWND box = nullptr;
  if (!WaitUntil(args.Seconds(0), [&] { return (box = FindBoxOf(launcher)) != nullptr; }))
    return Fail(L"no message box");
  return PrintBox(box);
}

int WaitBoxes(const Args& args, HWND launcher) {
  auto wanted = static_cast<size_t>(args.Integer(0));
  std::vector<HWND> boxes;
  bool ok = WaitUntil(args.Seconds(1), [&] { return (boxes = BoxesOf(launcher)).size() == wanted; });
  for (size_t i = 0; i < boxes.size(); ++i) {
    std::wstring caption, text, key = L"box." + Number(static_cast<long long>(i + 1));
    if (!ReadText(boxes[i], &caption) || !ReadText(GetDlgItem(boxes[i], 0xFFFF), &text))
      return Fail(L"box does not answer");
    PrintFact(key + L".caption", caption);
    PrintFact(key + L".text", text);
  }
  return ok ? 0 : Fail(L"not that many boxes");
}

int AnswerLauncherBox(const Args& args, HWND launcher) { return AnswerBox(FindBoxOf(launcher), args.Integer(0)); }

int NoBox(const Args&, HWND launcher) { return FindBoxOf(launcher) ? Fail(L"a message box is open") : 0; }

int WaitDialog(const Args& args, HWND launcher) {
  HWND dialog = nullptr;
  if (!WaitUntil(args.Seconds(0), [&] { return (dialog = FindBoxOf(launcher, false)) != nullptr; }))
    return Fail(L"no dialog");
  std::wstring caption;
  if (!ReadText(dialog, &caption)) return Fail(L"dialog does not answer");
  PrintFact(L"dialog.caption", caption);
  return 0;
}

// The control of the window's dialog that number names, waited for: a dialog can be seen
// before it has all of its controls.
HWND DialogControl(HWND launcher, int number) {
  HWND control = nullptr;
  WaitUntil(kAnswerMs / 1000.0, [&] {
    HWND dialog = FindBoxOf(launcher, false);
    return dialog && (control = GetDlgItem(dialog, number)) != nullptr;
  });
  return control;
}

int DialogSetText(const Args& args, HWND launcher) {
  HWND control = DialogControl(launcher, args.Integer(0));
  if (!control) return Fail(L"no dialog with that control");
  return Ask(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(args.Text(1)), nullptr) ? 0 : Fail(L"cannot set text");
}

int DialogPress(const Args& args, HWND launcher) {
  int number = args.Integer(0);
  HWND button = DialogControl(launcher, number);
  if (!button) return Fail(L"no dialog with that button");
  HWND dialog = GetParent(button);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(number, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  return WaitUntil(kAnswerMs / 1000.0, [&] { return !IsWindow(dialog); }) ? 0 : Fail(L"dialog still open");
}

int FreezeUntilThreadsCommand(const Args& args, HWND launcher) {
  return FreezeUntilThreads(launcher, args.Integer(0), args.Seconds(1));
}

int WaitThreadsCommand(const Args& args, HWND launcher) {
  return WaitThreads(launcher, args.Integer(0), args.Seconds(1));
}

int Fonts(const Args&, HWND launcher) { return PrintFonts(launcher); }

int Accessibility(const Args&, HWND launcher) { return PrintAccessibility(launcher); }

int DumpCommand(const Args&, HWND launcher) { return Dump(launcher); }

int Close(const Args&, HWND launcher) { return PostMessageW(launcher, WM_CLOSE, 0, 0) ? 0 : Fail(L"cannot post"); }

struct Command {
  const wchar_t* name;
  const wchar_t* arguments;  // as the usage shows them
  int argumentCount;         // how many it needs
  bool onLauncher;           // runs only when the launcher's window exists, and is given it
  CommandRun run;
  const wchar_t* what;  // what it does and prints
};

constexpr bool kOnLauncher = true;
constexpr bool kOnItsOwn = false;

const Command kCommands[] = {
    {L"wait-window", L"SECONDS", 1, kOnItsOwn, WaitWindow, L"the window exists and answers; prints found_at_ms"},
    {L"wait-gone", L"SECONDS", 1, kOnItsOwn, WaitGone, L"until the window no longer exists"},
    {L"dump", L"", 0, kOnLauncher, DumpCommand, L"window and control facts (see Dump, DumpControl)"},
    {L"text", L"ID", 1, kOnLauncher, Text, L"text=<the control's text>"},
    {L"log", L"", 0, kOnLauncher, Log, L"the log box's text, raw"},
    {L"wait-text", L"ID TEXT SECONDS", 3, kOnLauncher, WaitText, L"until the control's text is TEXT"},
    {L"wait-enabled", L"ID 0|1 SECONDS", 3, kOnLauncher, WaitEnabled, L"until the control is disabled / enabled"},
    {L"wait-check", L"ID STATE SECONDS", 3, kOnLauncher, WaitCheck, L"until the button's check state is STATE"},
    {L"wait-pos", L"ID POS SECONDS", 3, kOnLauncher, WaitPos, L"until the progress bar's position is POS"},
    {L"wait-log-has", L"TEXT SECONDS", 2, kOnLauncher, WaitLogHas, L"until the log contains TEXT"},
    {L"wait-log-end", L"TEXT SECONDS", 2, kOnLauncher, WaitLogEndCommand,
     L"until the log's last line is TEXT, failing once that line has not changed for SECONDS; prints the "
     L"slowest answer of the window while waiting and found_at_ms (ms since 1601, UTC), for the benchmark"},
    {L"click", L"ID", 1, kOnLauncher, Click, L"presses a button as a click does (BM_CLICK)"},
    {L"post-command", L"ID COUNT", 2, kOnLauncher, PostCommand,
     L"posts the button's WM_COMMAND to the window COUNT times back to back"},
    {L"set-text", L"ID TEXT", 2, kOnLauncher, SetText, L"WM_SETTEXT (the edit box then sends EN_CHANGE)"},
    {L"key", L"VK", 1, kOnLauncher, Key, L"posts a key press to the focused control"},
    {L"wait-focus", L"ID SECONDS", 2, kOnLauncher, WaitFocus, L"until the control has the keyboard focus"},
    {L"wait-box", L"SECONDS", 1, kOnLauncher, WaitBox, L"a message box owned by the window: box.caption, box.text"},
    {L"wait-boxes", L"N SECONDS", 2, kOnLauncher, WaitBoxes,
     L"until N message boxes are open: box.<k>.caption and box.<k>.text, k = 1 for the topmost"},
    {L"answer-box", L"BUTTON", 1, kOnLauncher, AnswerLauncherBox,
     L"presses IDOK (1), IDYES (6) or IDNO (7) and waits until the box is gone"},
    {L"no-box", L"", 0, kOnLauncher, NoBox, L"succeeds when no message box is open"},
    {L"wait-ownerless-box", L"SECONDS", 1, kOnItsOwn, WaitOwnerlessBox,
     L"a message box with no owner window (the launcher's refusal at start): box.caption, box.text"},
    {L"answer-ownerless-box", L"BUTTON", 1, kOnItsOwn, AnswerOwnerlessBox,
     L"presses a button of that box and waits until it is gone"},
    {L"wait-dialog", L"SECONDS", 1, kOnLauncher, WaitDialog,
     L"any dialog owned by the window (the file dialog): dialog.caption"},
    {L"dialog-set-text", L"NUMBER TEXT", 2, kOnLauncher, DialogSetText, L"sets the text of a control of that dialog"},
    {L"dialog-press", L"NUMBER", 1, kOnLauncher, DialogPress,
     L"presses a button of that dialog and waits until it is gone"},
    {L"resources", L"FILE", 1, kOnItsOwn, Resources, L"resource=type:name for each resource of a program file"},
    {L"freeze-until-threads", L"N SECONDS", 2, kOnLauncher, FreezeUntilThreadsCommand,
     L"suspends the window's thread until the launcher has N threads (its workers have posted all and ended)"},
    {L"wait-threads", L"N SECONDS", 2, kOnLauncher, WaitThreadsCommand,
     L"until the launcher process has N threads; prints threads"},
    {L"wait-no-process", L"EXE SECONDS", 2, kOnItsOwn, WaitNoProcess,
     L"until no process of that program file name runs (python.exe)"},
    {L"fonts", L"", 0, kOnLauncher, Fonts,
     L"<name>.font=height,weight,face of each control, and the system's message font (see PrintFonts)"},
    {L"accessibility", L"", 0, kOnLauncher, Accessibility,
     L"<name>.accName, <name>.accRole (number and text) and <name>.accValue of each control, as another process "
     L"reads them (MSAA); line breaks in a text are written as \\r and \\n"},
    {L"close", L"", 0, kOnLauncher, Close, L"posts WM_CLOSE"},
};

void PrintUsage() {
  std::wstring usage = L"usage: bw_probe COMMAND ARGS...\n";
  for (const Command& command : kCommands) {
    usage += L"  " + std::wstring(command.name);
    if (command.argumentCount > 0) usage += L" " + std::wstring(command.arguments);
    usage += L"\n      " + std::wstring(command.what) + L"\n";
  }
  Print(usage, STD_ERROR_HANDLE);
}

int Run(int argc, wchar_t** argv) {
  for (const Command& command : kCommands) {
    if (argc < 2 || lstrcmpW(argv[1], command.name) != 0) continue;
    Args args(argc - 2, argv + 2);
    if (args.Count() < command.argumentCount) return kBadUsage;
    if (!command.onLauncher) return command.run(args, nullptr);
    HWND launcher = FindLauncher();
    return launcher ? command.run(args, launcher) : Fail(L"no launcher window");
  }
  return kBadUsage;
}

// Coordinates must be those of the launcher's own, per-monitor aware view; an unaware
// caller would be shown them scaled to 96 DPI.
void BecomeDpiAware() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  auto set = reinterpret_cast<SetContext>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  if (set) set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  BecomeDpiAware();
  int result = Run(argc, argv);
  if (result == kBadUsage) PrintUsage();
  return result;
}
