#include "tool_runner.h"

#include <commctrl.h>

#include <memory>
#include <string>

#include "app_state.h"
#include "message_boxes.h"
#include "readiness.h"
#include "refresh_controls.h"
#include "settings.h"
#include "tool_command.h"
#include "tool_job.h"
#include "tool_messages.h"
#include "tool_outcome.h"
#include "tool_output_view.h"
#include "tool_run_workers.h"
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

// The child gets the pipe's write end as its output and error; the read end stays ours.
bool StartProcess(HANDLE writeEnd, PROCESS_INFORMATION* process) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  SetEnvironmentVariableW(L"PYTHONIOENCODING", L"utf-8");
  // The bare "python.exe" must not be found in our current folder, where anyone may have
  // put a program of that name; the search keeps our own folder, the system's and PATH.
  // Like PYTHONIOENCODING, it stays set and every later child inherits it.
  SetEnvironmentVariableW(L"NoDefaultCurrentDirectoryInExePath", L"1");
  // Suspended until it is in its job, so that nothing it starts escapes the job.
  return CreateProcessW(nullptr, g_app.toolCommandLine, nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | BELOW_NORMAL_PRIORITY_CLASS | CREATE_SUSPENDED, nullptr, g_app.launcherDir,
                        &startup, process) != FALSE;
}

// The job of an earlier run stays open: closing it would end what that tool left running
// while the player may still be waiting for it.
void KeepEarlierJob() {
  if (g_app.toolJob) g_app.earlierToolJobs.push_back(g_app.toolJob);
  g_app.toolJob = nullptr;
}

void BeginRun(ToolKind kind, const PROCESS_INFORMATION& process, HANDLE readEnd) {
  KeepEarlierJob();
  g_app.toolJob = PutInKillOnCloseJob(process.hProcess);
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  g_app.toolProcess = process.hProcess;
  g_app.toolRunning = true;
  g_app.runNumber += 1;
  g_app.toolBacklog = std::make_shared<OutputBacklog>();
  g_app.toolKind = kind;
  g_app.stageIndex = 0;
  DropEndedRunMessages(g_app.pendingToolMessages, g_app.runNumber);
  ClearLog();
  g_app.errorBoxDue = false;
  g_app.refreshAfterLog = false;
  SendDlgItemMessageW(g_app.mainWindow, ID_PROGRESS, PBM_SETPOS, 0, 0);
  StartRunWorkers(g_app.runNumber, process.hProcess, readEnd, g_app.toolBacklog);
}

// The run's closing lines. The disk is asked only after a clean exit, the one case they depend on it.
void LogOutcome(DWORD exitCode) {
  bool ready = exitCode == 0 && IsToolProductReady(LauncherFiles(), g_app.launcherDir, g_app.toolKind);
  ClosingRows closing = ClosingLogRows(g_app.toolKind, exitCode, ready);
  const wchar_t* rows[kMaxClosingRows];
  for (int i = 0; i < closing.count; ++i) rows[i] = UiText(closing.rows[i]);
  AppendLog(rows, static_cast<size_t>(closing.count));
}

}  // namespace

void StartTool(ToolKind kind) {
  std::wstring ipaPath = IpaPathText();
  // Before the disk is asked: the box then names the real fault, whether or not a file
  // has that name.
  if (!IpaPathFits(ipaPath.c_str())) {
    ShowLauncherBox(TextId::ToolPathsTooLong, MB_OK | MB_ICONERROR);
    return;
  }
  if (GetFileAttributesW(ipaPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
    ShowLauncherBox(TextId::IpaNotFound, MB_OK | MB_ICONWARNING);
    return;
  }
  // A cut path would start the tool on the wrong files; refuse instead.
  if (!BuildToolCommandLine(LauncherFiles(), g_app.launcherDir, kind, ipaPath.c_str(), g_app.toolCommandLine)) {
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
  BeginRun(kind, process, readEnd);
  SaveSettings();
  RefreshControls();
}

void OnToolExit(DWORD exitCode) {
  CloseHandle(g_app.toolProcess);
  g_app.toolProcess = nullptr;
  g_app.toolRunning = false;
  g_app.toolBacklog->EndRun();  // the reader posts nothing more
  g_app.toolBacklog.reset();
  LogOutcome(exitCode);
  // The controls show the run's end once its outcome is in the log box.
  if (LogBusy())
    g_app.refreshAfterLog = true;
  else
    RefreshControls();
}

void StopToolOnClose() {
  if (g_app.toolJob && g_app.toolRunning)
    TerminateJobObject(g_app.toolJob, 1);
  else if (g_app.toolProcess)
    TerminateProcess(g_app.toolProcess, 1);
}
