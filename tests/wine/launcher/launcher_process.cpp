// bw_launcher_process: looks at the launcher's process from outside, for what the probe
// reads from its window. The launcher is the process of the window of class
// "BrindlewickLauncher"; its tool is its child process named python.exe.
//
//   bw_launcher_process handles
//       handles=<the launcher's open handles>, counted in the system's handle list: under
//       Wine, GetProcessHandleCount answers 0 and the process list gives the size of the
//       handle table, which grows in steps of many handles.
//   bw_launcher_process close-after-tool-exit GO SECONDS
//       Holds every thread of the launcher still, creates the file GO (which lets the tool
//       end), waits until the tool's process has ended, posts WM_CLOSE and lets the threads
//       go again. The launcher thus takes the close with the tool's process ended and
//       nothing of its end handled yet, however busy the machine. Prints tool_ended=1.
//   bw_launcher_process yes-after-tool-exit GO SECONDS
//       The same, with the launcher's question open: instead of the close, presses its Yes.
//       The launcher thus takes the answer with the tool's process ended and nothing of its
//       end handled yet. Prints tool_ended=1.
//   bw_launcher_process end-mid-flood LAUNCHER COUNT SECONDS
//       COUNT times: starts LAUNCHER in its folder (its settings name the IPA, its tool
//       floods its output), presses Prepare, waits until the log shows the flood, and ends
//       the window while both of the run's workers are live: every odd time by Close and
//       Yes, every even time by Play posted during the run (as another program can do).
//       Each launcher must end with exit code 0 within SECONDS. Prints ends=N and exit_0=N.
//
// Exit code 0 on success, 1 on a failure (printed as failed=<why>), 2 on bad usage.
#include <windows.h>

#include <tlhelp32.h>
#include <winternl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int Fail(const char* why) {
  std::printf("failed=%s\n", why);
  return 1;
}

DWORD LauncherProcessId() {
  HWND window = FindWindowW(L"BrindlewickLauncher", nullptr);
  DWORD process = 0;
  if (window) GetWindowThreadProcessId(window, &process);
  return process;
}

// One entry of the system's handle list (SystemHandleInformation, class 16).
struct SystemHandle {
  ULONG ownerProcess;
  BYTE objectType;
  BYTE flags;
  USHORT value;
  PVOID object;
  ACCESS_MASK access;
};
struct SystemHandles {
  ULONG count;
  SystemHandle handles[1];
};
constexpr SYSTEM_INFORMATION_CLASS kSystemHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(16);
constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);

// The handles that the process holds open; -1 if the list cannot be read.
long HandleCount(DWORD process) {
  std::vector<unsigned char> buffer(1 << 16);
  NTSTATUS status;
  ULONG needed = 0;
  while ((status = NtQuerySystemInformation(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                                            &needed)) == kInfoLengthMismatch &&
         buffer.size() < (64u << 20))
    buffer.resize(buffer.size() * 2);
  if (status != 0) return -1;
  const auto* list = reinterpret_cast<const SystemHandles*>(buffer.data());
  long count = 0;
  for (ULONG i = 0; i < list->count; ++i)
    if (list->handles[i].ownerProcess == process) ++count;
  return count;
}

int PrintHandles() {
  DWORD launcher = LauncherProcessId();
  if (!launcher) return Fail("no launcher window");
  long handles = HandleCount(launcher);
  if (handles < 0) return Fail("the system's handle list cannot be read");
  std::printf("handles=%ld\n", handles);
  return 0;
}

// The launcher's child named python.exe: its running tool.
DWORD ToolProcessId(DWORD launcher) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  DWORD tool = 0;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && !tool; more = Process32NextW(snapshot, &entry))
    if (entry.th32ParentProcessID == launcher && lstrcmpiW(entry.szExeFile, L"python.exe") == 0)
      tool = entry.th32ProcessID;
  CloseHandle(snapshot);
  return tool;
}

// Suspends (or resumes) every thread of the process; the opened threads stay in `threads`.
void SuspendAll(DWORD process, std::vector<HANDLE>* threads) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != process) continue;
    HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
    if (!thread) continue;
    if (SuspendThread(thread) == static_cast<DWORD>(-1)) {
      CloseHandle(thread);
      continue;
    }
    threads->push_back(thread);
  }
  CloseHandle(snapshot);
}

void ResumeAll(std::vector<HANDLE>* threads) {
  for (HANDLE thread : *threads) {
    ResumeThread(thread);
    CloseHandle(thread);
  }
  threads->clear();
}

bool CreateEmptyFile(const wchar_t* path) {
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// The message box that the launcher's window owns, or null.
HWND LauncherBox(HWND launcher) {
  struct Search {
    HWND owner;
    HWND box;
  } search = {launcher, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* found = reinterpret_cast<Search*>(data);
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wstring(name) != L"#32770" || GetWindow(window, GW_OWNER) != found->owner) return TRUE;
        found->box = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.box;
}

// Holds every thread of the launcher still, creates GO (which lets the tool end), waits
// until the tool's process has ended, posts the message and lets the threads go again.
int PostAfterToolExit(const wchar_t* go, double seconds, HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD launcher = LauncherProcessId();
  if (!launcher) return Fail("no launcher window");
  if (!target) return Fail("nothing to post to");
  DWORD toolId = ToolProcessId(launcher);
  HANDLE tool = toolId ? OpenProcess(SYNCHRONIZE, FALSE, toolId) : nullptr;
  if (!tool) return Fail("no running tool");
  std::vector<HANDLE> threads;
  SuspendAll(launcher, &threads);
  if (threads.empty()) {
    CloseHandle(tool);
    return Fail("cannot hold the launcher's threads");
  }
  int result = 0;
  if (!CreateEmptyFile(go))
    result = Fail("cannot create the file that lets the tool end");
  else if (WaitForSingleObject(tool, static_cast<DWORD>(seconds * 1000)) != WAIT_OBJECT_0)
    result = Fail("the tool did not end");
  else if (!PostMessageW(target, message, wParam, lParam))
    result = Fail("cannot post the message");
  ResumeAll(&threads);
  CloseHandle(tool);
  if (result == 0) std::printf("tool_ended=1\n");
  return result;
}

int CloseAfterToolExit(const wchar_t* go, double seconds) {
  HWND window = FindWindowW(L"BrindlewickLauncher", nullptr);
  return PostAfterToolExit(go, seconds, window, WM_CLOSE, 0, 0);
}

int YesAfterToolExit(const wchar_t* go, double seconds) {
  HWND box = LauncherBox(FindWindowW(L"BrindlewickLauncher", nullptr));
  if (!box) return Fail("no question open");
  return PostAfterToolExit(go, seconds, box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                           reinterpret_cast<LPARAM>(GetDlgItem(box, IDYES)));
}

constexpr int kPrepare = 102;  // the launcher's control ids
constexpr int kLog = 105;
constexpr int kPlay = 110;

template <typename Condition>
bool WaitUntil(double seconds, Condition condition) {
  ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() > deadline) return false;
    Sleep(20);
  }
}

HWND LauncherWindowOf(DWORD process) {
  struct Search {
    DWORD process;
    HWND window;
  } search = {process, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* found = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[32] = {};
        GetClassNameW(window, name, 32);
        if (owner != found->process || std::wstring(name) != L"BrindlewickLauncher") return TRUE;
        found->window = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.window;
}

LRESULT LogLength(HWND window) {
  DWORD_PTR length = 0;
  HWND log = GetDlgItem(window, kLog);
  if (!log || !SendMessageTimeoutW(log, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &length)) return 0;
  return static_cast<LRESULT>(length);
}

void PostCommand(HWND window, int id) {
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

// One launcher from start to end; false with why on a failure.
bool EndOneMidFlood(const std::wstring& launcher, bool byClose, double seconds, const char** why) {
  std::wstring folder = launcher.substr(0, launcher.find_last_of(L'\\'));
  std::wstring commandLine = L"\"" + launcher + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(launcher.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &process)) {
    *why = "cannot start the launcher";
    return false;
  }
  CloseHandle(process.hThread);
  HWND window = nullptr;
  bool ok = false;
  DWORD exitCode = 1;
  if (!WaitUntil(seconds, [&] { return (window = LauncherWindowOf(process.dwProcessId)) != nullptr; })) {
    *why = "no launcher window";
  } else {
    PostCommand(window, kPrepare);
    if (!WaitUntil(seconds, [&] { return LogLength(window) > 0; })) {
      *why = "the flood did not reach the log";
    } else if (byClose) {
      PostMessageW(window, WM_CLOSE, 0, 0);
      HWND box = nullptr;
      if (!WaitUntil(seconds, [&] { return (box = LauncherBox(window)) != nullptr; }))
        *why = "no close question";
      else
        ok = PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                          reinterpret_cast<LPARAM>(GetDlgItem(box, IDYES))) != FALSE;
    } else {
      PostCommand(window, kPlay);
      ok = true;
    }
  }
  if (ok && WaitForSingleObject(process.hProcess, static_cast<DWORD>(seconds * 1000)) != WAIT_OBJECT_0) {
    *why = "the launcher did not end";
    ok = false;
  }
  if (ok && (!GetExitCodeProcess(process.hProcess, &exitCode) || exitCode != 0)) {
    std::printf("exit_code=%lu\n", exitCode);
    *why = "the launcher ended with another exit code than 0";
    ok = false;
  }
  if (!ok) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hProcess);
  return ok;
}

int EndMidFlood(const wchar_t* launcher, int count, double seconds) {
  int ends = 0;
  for (int i = 1; i <= count; ++i) {
    const char* why = "";
    if (!EndOneMidFlood(launcher, i % 2 == 1, seconds, &why)) {
      std::printf("ends=%d\nexit_0=%d\n", i, ends);
      return Fail(why);
    }
    ++ends;
  }
  std::printf("ends=%d\nexit_0=%d\n", count, ends);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring command = argc > 1 ? argv[1] : L"";
  int result = 2;
  if (command == L"handles" && argc == 2)
    result = PrintHandles();
  else if (command == L"close-after-tool-exit" && argc == 4)
    result = CloseAfterToolExit(argv[2], _wtof(argv[3]));
  else if (command == L"end-mid-flood" && argc == 5)
    result = EndMidFlood(argv[2], _wtoi(argv[3]), _wtof(argv[4]));
  else if (command == L"yes-after-tool-exit" && argc == 4)
    result = YesAfterToolExit(argv[2], _wtof(argv[3]));
  else
    std::printf(
        "usage: bw_launcher_process handles | close-after-tool-exit GO SECONDS | yes-after-tool-exit GO SECONDS | "
        "end-mid-flood LAUNCHER COUNT SECONDS\n");
  std::fflush(stdout);
  return result;
}
