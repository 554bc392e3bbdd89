#include "tool_runner.h"

#include <commctrl.h>

#include "app_state.h"
#include "line_splitter.h"
#include "message_boxes.h"
#include "readiness.h"
#include "refresh_controls.h"
#include "settings.h"
#include "tool_command.h"
#include "tool_messages.h"
#include "tool_outcome.h"
#include "tool_output_view.h"
#include "utf8_to_utf16.h"
#include "win32_file_access.h"

namespace {

constexpr DWORD kReadSize = 4096;
constexpr DWORD kRetryPostMs = 2;

// A window's queue holds at most 10,000 posted messages, and a post to a full queue fails.
// Trying again after a moment slows a flooding tool down instead of losing its output or
// its end. Gives up only when the window is gone.
bool PostUntilTaken(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  for (;;) {
    if (PostMessageW(window, message, wParam, lParam)) return true;
    if (!IsWindow(window)) return false;
    Sleep(kRetryPostMs);
  }
}

struct ReaderContext {
  HWND window;
  bool windowGone;
};

// Converts one finished line to UTF-16 on the heap and hands it to the window, which frees it.
void PostLine(void* context, const SplitLine& line) {
  auto* reader = static_cast<ReaderContext*>(context);
  if (reader->windowGone) return;
  size_t units = Utf8ToUtf16(line.bytes, line.length, nullptr);
  auto* text = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), 0, (units + 1) * sizeof(wchar_t)));
  if (!text) return;
  Utf8ToUtf16(line.bytes, line.length, text);
  if (!PostUntilTaken(reader->window, WM_TOOL_LINE, 0, reinterpret_cast<LPARAM>(text))) {
    HeapFree(GetProcessHeap(), 0, text);
    reader->windowGone = true;
  }
}

DWORD WINAPI PipeReaderThread(void* cell) {
  HANDLE pipe = *static_cast<HANDLE*>(cell);
  HeapFree(GetProcessHeap(), 0, cell);
  ReaderContext reader = {g_app.mainWindow, false};
  LineSplitter splitter;  // its 8 KB line buffer lives on this thread's stack
  char chunk[kReadSize];
  DWORD got = 0;
  // Reading ends when every write end is closed (the tool and whatever inherited its
  // output have ended). Bytes after the last line feed are never shown.
  while (!reader.windowGone && ReadFile(pipe, chunk, kReadSize, &got, nullptr) && got > 0)
    splitter.Feed(chunk, got, PostLine, &reader);
  CloseHandle(pipe);
  return 0;
}

DWORD WINAPI ExitWatcherThread(void* process) {
  WaitForSingleObject(process, INFINITE);
  DWORD exitCode = 1;
  if (!GetExitCodeProcess(process, &exitCode)) exitCode = 1;
  PostUntilTaken(g_app.mainWindow, WM_TOOL_EXIT, exitCode, 0);
  return 0;
}

bool StartWorker(LPTHREAD_START_ROUTINE entry, void* argument) {
  HANDLE thread = CreateThread(nullptr, 0, entry, argument, 0, nullptr);
  if (!thread) return false;
  CloseHandle(thread);
  return true;
}

bool IpaExists() {
  wchar_t ipaPath[kPathCapacity] = {};
  GetDlgItemTextW(g_app.mainWindow, ID_IPA_PATH, ipaPath, kPathCapacity);
  return GetFileAttributesW(ipaPath) != INVALID_FILE_ATTRIBUTES;
}

bool BuildCommandLine(ToolKind kind) {
  wchar_t ipaPath[kPathCapacity] = {};
  GetDlgItemTextW(g_app.mainWindow, ID_IPA_PATH, ipaPath, kPathCapacity);
  return BuildToolCommandLine(LauncherFiles(), g_app.launcherDir, kind, ipaPath, g_app.toolCommandLine);
}

// The child gets the pipe's write end as its output and error; the read end stays ours.
bool StartProcess(HANDLE writeEnd, PROCESS_INFORMATION* process) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  SetEnvironmentVariableW(L"PYTHONIOENCODING", L"utf-8");
  return CreateProcessW(nullptr, g_app.toolCommandLine, nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | BELOW_NORMAL_PRIORITY_CLASS, nullptr, g_app.launcherDir, &startup,
                        process) != FALSE;
}

void BeginRun(ToolKind kind, HANDLE process, HANDLE readEnd) {
  g_app.toolProcess = process;
  g_app.toolRunning = true;
  g_app.toolKind = kind;
  g_app.stageIndex = 0;
  SetDlgItemTextW(g_app.mainWindow, ID_LOG, L"");
  SendDlgItemMessageW(g_app.mainWindow, ID_PROGRESS, PBM_SETPOS, 0, 0);
  // Without a reader the read end must not stay open: the tool would block on a full pipe
  // and never end. Closed, its writes fail and it ends, and its exit is reported as usual.
  auto* cell = static_cast<HANDLE*>(HeapAlloc(GetProcessHeap(), 0, sizeof(HANDLE)));
  if (cell) *cell = readEnd;
  if (!cell || !StartWorker(PipeReaderThread, cell)) {
    if (cell) HeapFree(GetProcessHeap(), 0, cell);
    CloseHandle(readEnd);
  }
  StartWorker(ExitWatcherThread, process);
}

// The run's closing lines. The disk is asked only after a clean exit, the one case they depend on it.
void LogOutcome(DWORD exitCode) {
  bool ready = exitCode == 0 && IsToolProductReady(LauncherFiles(), g_app.launcherDir, g_app.toolKind);
  ClosingRows closing = ClosingLogRows(g_app.toolKind, exitCode, ready);
  for (int i = 0; i < closing.count; ++i) AppendLog(UiText(closing.rows[i]));
}

}  // namespace

void StartTool(ToolKind kind) {
  if (!IpaExists()) {
    ShowLauncherBox(TextId::IpaNotFound, MB_OK | MB_ICONWARNING);
    return;
  }
  // A cut path would start the tool on the wrong files; refuse instead.
  if (!BuildCommandLine(kind)) {
    ShowLauncherBox(TextId::ToolPathsTooLong, MB_OK | MB_ICONERROR);
    return;
  }
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  PROCESS_INFORMATION process = {};
  if (!StartProcess(writeEnd, &process)) {
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
    ShowLauncherBox(TextId::PythonNotStarted, MB_OK | MB_ICONERROR);
    return;
  }
  // Our copy of the write end must go, or the reader would never see the pipe's end.
  CloseHandle(writeEnd);
  CloseHandle(process.hThread);
  BeginRun(kind, process.hProcess, readEnd);
  SaveSettings();
  RefreshControls();
}

void OnToolExit(DWORD exitCode) {
  CloseHandle(g_app.toolProcess);
  g_app.toolProcess = nullptr;
  g_app.toolRunning = false;
  LogOutcome(exitCode);
  RefreshControls();
}

void StopToolOnClose() {
  if (g_app.toolProcess) TerminateProcess(g_app.toolProcess, 1);
}
