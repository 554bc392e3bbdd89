#include "tool_runner.h"

#include <string>
#include <utility>

#include "app_state.h"
#include "full_path.h"
#include "interpreter_search.h"
#include "message_boxes.h"
#include "tool_job.h"
#include "tool_run.h"
#include "tool_run_workers.h"
#include "tool_start.h"
#include "win32_file_access.h"

namespace {

// The whole text of the IPA box, however long: a path cut to a buffer could name another
// file that exists.
std::wstring IpaPathText() {
  HWND box = ControlOf(ID_IPA_PATH);
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(box, &text[0], static_cast<int>(text.size()))));
  return text;
}

// The tool's working folder is the launcher's, not ours: a relative path is made full
// against our current folder (and drive), where the player meant it, before anything uses
// it. Any other text is used exactly as typed, so that a tool that resumes by comparing its
// arguments sees what the player typed.
std::wstring ToolIpaPath(const std::wstring& path) {
  if (path.empty() || IsFullPath(path.c_str())) return path;
  DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  DWORD length = GetFullPathNameW(path.c_str(), size, &full[0], nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

std::wstring EnvironmentValue(const wchar_t* name) {
  DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return std::wstring();
  std::wstring value(size, L'\0');
  DWORD length = GetEnvironmentVariableW(name, &value[0], size);
  value.resize(length < size ? length : 0);
  return value;
}

InterpreterChoice Interpreter() {
  wchar_t systemDir[MAX_PATH] = {}, windowsDir[MAX_PATH] = {};
  if (GetSystemDirectoryW(systemDir, MAX_PATH) >= MAX_PATH) systemDir[0] = L'\0';
  if (GetWindowsDirectoryW(windowsDir, MAX_PATH) >= MAX_PATH) windowsDir[0] = L'\0';
  std::wstring path = EnvironmentValue(L"PATH");
  return FindInterpreter(LauncherFiles(), g_app.launcherDir, systemDir, windowsDir, path.c_str());
}

void SetToolEnvironment() {
  EnvironmentChange changes[kToolEnvironmentSize];
  ToolEnvironment(changes);
  for (const EnvironmentChange& change : changes) SetEnvironmentVariableW(change.name, change.value);
}

// The child gets the pipe's write end as its output and error; the read end stays ours.
// Suspended until it is in its job, so that nothing it starts escapes the job.
bool StartProcess(const std::wstring& interpreter, HANDLE writeEnd, PROCESS_INFORMATION* process) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  return CreateProcessW(interpreter.c_str(), g_app.toolCommandLine, nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | BELOW_NORMAL_PRIORITY_CLASS | CREATE_SUSPENDED, nullptr, g_app.launcherDir,
                        &startup, process) != FALSE;
}

// What follows a successful start. The usual order is: close the thread handle at once;
// clear the log, bar at 0; start the workers; save the settings; refresh the controls.
// Where this differs, it is because the tool starts suspended:
// - it joins its job before it runs, so that nothing it starts escapes the job; its thread
//   handle is kept to resume it and closed after that;
// - the window shows the new run in one list of the sequencer's (log cleared, bar at 0,
//   settings saved, then the controls refreshed) before the workers start rather than
//   around them: the suspended tool has printed nothing, and the window takes the workers'
//   wake-ups only after this handler returns, so either order shows the same;
// - the workers start before the tool is resumed, so that a tool that cannot be resumed is
//   stopped and its exit reported like any other.
void BeginRun(ToolKind kind, const PROCESS_INFORMATION& process, UniqueHandle readEnd) {
  UniqueHandle thread(process.hThread);
  LiveRun run;
  run.process.reset(process.hProcess);
  run.job = PutInKillOnCloseJob(process.hProcess);
  run.backlog = std::make_shared<OutputBacklog>();
  HANDLE job = run.job.get();  // the run owns it until its exit is handled
  std::shared_ptr<OutputBacklog> backlog = run.backlog;
  BeginToolRun(kind, std::move(run));
  StartRunWorkers(g_app.mainWindow, process.hProcess, job, std::move(readEnd), backlog);
  if (ResumeThread(thread.get()) == static_cast<DWORD>(-1)) StopToolTree(job, process.hProcess);
}

}  // namespace

void StartTool(ToolKind kind) {
  std::wstring ipaPath = ToolIpaPath(IpaPathText());
  ToolStartDecision decision = DecideToolStart(LauncherFiles(), g_app.launcherDir, kind, ipaPath.c_str(),
                                               g_app.runs->Running(), g_app.toolCommandLine);
  if (decision.refused) {
    if (decision.quiet) return;
    UINT icon = decision.warningIcon ? MB_ICONWARNING : MB_ICONERROR;
    ShowLauncherBox(decision.box, MB_OK | icon);
    return;
  }
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inheritable, 0)) return;
  UniqueHandle readEnd(read), writeEnd(write);
  SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);

  // Set before the search, and kept when it finds nothing: whatever the launcher starts
  // afterwards, the game included, inherits it either way.
  SetToolEnvironment();
  InterpreterChoice interpreter = Interpreter();
  if (interpreter.path.empty()) {
    ShowLauncherBox(TextId::PythonNotStarted, MB_OK | MB_ICONERROR);
    return;
  }
  PROCESS_INFORMATION process = {};
  if (!StartProcess(interpreter.path, writeEnd.get(), &process)) {
    // A bundled interpreter that is there but will not start is not "missing".
    ShowLauncherBox(interpreter.bundled ? TextId::PythonFileNotStarted : TextId::PythonNotStarted,
                    MB_OK | MB_ICONERROR);
    return;
  }
  // Our copy of the write end must go, or the reader would never see the pipe's end.
  writeEnd.reset();
  BeginRun(kind, process, std::move(readEnd));
}
