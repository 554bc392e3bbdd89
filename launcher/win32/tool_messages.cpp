/*
 * Turns window events into calls on the sequencer and its answers into changes of the controls,
 * the timer and the run's backlog. Each event goes in through ToolRuns(), and the actions that
 * come back pass through ApplyRunActions. While an error box is open this nests, as the box's loop
 * dispatches messages to the same window.
 */
#include "tool_messages.h"

#include <commctrl.h>

#include <utility>

#include "app_state.h"
#include "readiness.h"
#include "refresh_controls.h"
#include "tool_output_view.h"
#include "tool_runner.h"
#include "win32_file_access.h"

namespace {

class WindowQueries : public RunQueries {
 public:
  size_t LogLength() const override { return static_cast<size_t>(GetWindowTextLengthW(ControlOf(ID_LOG))); }
  bool ProductReady(ToolKind kind) const override {
    return IsToolProductReady(LauncherFiles(), g_app.launcherDir, kind);
  }
};

void ApplyRunAction(const RunAction& action) {
  switch (action.kind) {
    case RunActionKind::ClearLog: ClearLogBox(); break;
    case RunActionKind::LogStep: ApplyLogStep(action.step); break;
    case RunActionKind::SetStageText: SetDlgItemTextW(g_app.mainWindow, ID_STAGE_TEXT, action.text.c_str()); break;
    case RunActionKind::SetBar:
      // The position lies on the bar's 0 to 1000 range, set when the control is made.
      SendDlgItemMessageW(g_app.mainWindow, ID_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(action.position), 0);
      break;
    case RunActionKind::LinesShown:
      // The backlog is null between runs, so lines shown then have nothing to be taken off.
      if (g_app.toolOutput) g_app.toolOutput->Remove(action.lines, action.units);
      break;
    case RunActionKind::RunEnded: EndToolRun(); break;
    case RunActionKind::RefreshControls: RefreshControls(); break;
    // Setting the timer again under the same identifier replaces it, so there is never a second
    // one.
    case RunActionKind::StartStepTimer: SetTimer(g_app.mainWindow, kLogStepTimer, USER_TIMER_MINIMUM, nullptr); break;
    case RunActionKind::StopStepTimer: KillTimer(g_app.mainWindow, kLogStepTimer); break;
    case RunActionKind::OpenErrorBox:
      // The box's own loop hands further events to the sequencer until it returns.
      ShowErrorBox(action.text.c_str());
      // Applied before the rest of the list that opened the box, which waits in the outer loop.
      ApplyRunActions(ToolRuns().BoxClosed());
      break;
  }
}

}  // namespace

// Both objects are made at the first call, so chineseUi must be set by then; wWinMain does that
// before creating the window. The queries come first because the sequencer is given them.
ToolRunSequencer& ToolRuns() {
  static WindowQueries queries;
  static ToolRunSequencer runs(queries, g_app.chineseUi);
  return runs;
}

void ApplyRunActions(const RunActions& actions) {
  for (const RunAction& action : actions) ApplyRunAction(action);
}

void OnToolOutput(uint32_t run) {
  if (!g_app.toolOutput || g_app.toolOutput->Run() != run) return;  // an ended run's wake-up
  ApplyRunActions(ToolRuns().Arrived(g_app.toolOutput->TakeAll()));
}

void OnLogStepTimer() { ApplyRunActions(ToolRuns().TimerTurn()); }

void OnWindowClosingForRuns() {
  ApplyRunActions(ToolRuns().WindowClosing());
  if (g_app.toolOutput) g_app.toolOutput->EndRun();  // the reader adds nothing more
}
