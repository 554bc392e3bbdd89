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

int CloseAfterToolExit(const wchar_t* go, double seconds) {
  HWND window = FindWindowW(L"BrindlewickLauncher", nullptr);
  DWORD launcher = LauncherProcessId();
  if (!launcher) return Fail("no launcher window");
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
  else if (!PostMessageW(window, WM_CLOSE, 0, 0))
    result = Fail("cannot post the close");
  ResumeAll(&threads);
  CloseHandle(tool);
  if (result == 0) std::printf("tool_ended=1\n");
  return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring command = argc > 1 ? argv[1] : L"";
  int result = 2;
  if (command == L"handles" && argc == 2)
    result = PrintHandles();
  else if (command == L"close-after-tool-exit" && argc == 4)
    result = CloseAfterToolExit(argv[2], _wtof(argv[3]));
  else
    std::printf("usage: bw_launcher_process handles | close-after-tool-exit GO SECONDS\n");
  std::fflush(stdout);
  return result;
}
