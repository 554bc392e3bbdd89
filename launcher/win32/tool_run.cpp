#include "tool_run.h"

#include <commctrl.h>

#include <cassert>
#include <utility>

#include "message_boxes.h"
#include "readiness.h"
#include "refresh_controls.h"
#include "run_view.h"
#include "settings.h"
#include "tool_job.h"
#include "win32_file_access.h"
#include "window_messages.h"

namespace {

class WindowQueries : public RunQueries {
 public:
  size_t LogLength() const override { return static_cast<size_t>(GetWindowTextLengthW(ControlOf(ID_LOG))); }
  bool ProductReady(ToolKind kind) const override {
    return IsToolProductReady(LauncherFiles(), g_app.launcherDir, kind);
  }
};

WindowQueries g_windowQueries;

ToolRunSequencer& Runs() { return *g_app.runs; }

// Whether the live run's tool process has ended; its exit may still be on its way.
bool ToolProcessEnded() {
  return g_app.liveRun && WaitForSingleObject(g_app.liveRun->process.get(), 0) == WAIT_OBJECT_0;
}

// The run's tool has ended: its process and backlog go, and its job lets go of what the
// tool left running.
void ReleaseRun() {
  if (!g_app.liveRun) return;
  std::unique_ptr<LiveRun> run = std::move(g_app.liveRun);
  run->backlog->Close();  // the reader adds nothing more
  LetJobGo(std::move(run->job));
}

// Stopped with exit code 1, without waiting; closing the job ends whatever is left.
void StopRun() {
  if (!g_app.liveRun) return;
  std::unique_ptr<LiveRun> run = std::move(g_app.liveRun);
  StopToolTree(run->job.get(), run->process.get());
  run->backlog->Close();
}

void ApplyRunAction(const RunAction& action) {
  switch (action.kind) {
    case RunActionKind::ClearLog: ClearLogBox(); break;
    case RunActionKind::LogStep: ApplyLogStep(action.step); break;
    case RunActionKind::SetStageText: SetDlgItemTextW(g_app.mainWindow, ID_STAGE_TEXT, action.text.c_str()); break;
    case RunActionKind::SetBar:
      SendDlgItemMessageW(g_app.mainWindow, ID_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(action.position), 0);
      break;
    case RunActionKind::ReleaseLines:
      if (g_app.liveRun) g_app.liveRun->backlog->Remove(action.lines, action.units);
      break;
    case RunActionKind::ReleaseRun: ReleaseRun(); break;
    case RunActionKind::StopTool: StopRun(); break;
    case RunActionKind::DropOutput:
      if (g_app.liveRun) g_app.liveRun->backlog->Close();
      break;
    case RunActionKind::SaveSettings: SaveSettings(); break;
    case RunActionKind::RefreshControls: RefreshControls(); break;
    case RunActionKind::StartRunTimer: SetTimer(g_app.mainWindow, kRunTimer, USER_TIMER_MINIMUM, nullptr); break;
    case RunActionKind::StopRunTimer: KillTimer(g_app.mainWindow, kRunTimer); break;
    case RunActionKind::CloseWindow:
      SaveSettings();
      DestroyWindow(g_app.mainWindow);
      break;
    case RunActionKind::OpenErrorBox:
    case RunActionKind::AskToStop: break;  // shown by ApplyRunActions
  }
}

// Carries out the actions in order. A modal box comes last: it is shown, its answer goes
// back to the sequencer, and what that returns is carried out in turn. While a box is open
// its own message loop hands further events in, each with its own actions.
void ApplyRunActions(RunActions actions) {
  for (;;) {
    assert(ModalOrCloseLast(actions));
    for (const RunAction& action : actions) ApplyRunAction(action);
    if (actions.empty()) return;
    const RunAction& last = actions.back();
    if (last.kind == RunActionKind::OpenErrorBox) {
      ShowErrorBox(last.text.c_str());
      actions = Runs().BoxClosed();
    } else if (last.kind == RunActionKind::AskToStop) {
      bool stop = ShowLauncherBox(TextId::CloseQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
      actions = Runs().StopAnswered(stop, ToolProcessEnded());
    } else {
      return;
    }
  }
}

}  // namespace

void CreateToolRuns() { g_app.runs = std::make_unique<ToolRunSequencer>(g_windowQueries, g_app.chineseUi); }

void BeginToolRun(ToolKind kind, LiveRun run) {
  g_app.liveRun = std::make_unique<LiveRun>(std::move(run));
  ApplyRunActions(Runs().StartRun(kind));
}

void OnToolWake() {
  if (!g_app.liveRun) return;  // a wake-up of a run that has ended
  ApplyRunActions(Runs().Arrived(g_app.liveRun->backlog->TakeAll()));
}

void OnRunTimer() { ApplyRunActions(Runs().TimerTurn()); }

void OnCloseRequested() { ApplyRunActions(Runs().CloseRequested(ToolProcessEnded())); }

void OnWindowDestroyed() { ApplyRunActions(Runs().WindowDestroyed()); }
