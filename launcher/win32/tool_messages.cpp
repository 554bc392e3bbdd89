#include "tool_messages.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app_state.h"
#include "line_run.h"
#include "refresh_controls.h"
#include "tool_output_view.h"
#include "tool_runner.h"

namespace {

std::deque<ToolMessage>& Pending() { return g_app.pendingToolMessages; }

uint32_t LiveRun() { return g_app.toolRunning ? g_app.runNumber : 0; }

void TakePacket(std::unique_ptr<ToolLinePacket> packet) {
  if (packet->run != LiveRun()) return;  // a run that has ended shows nothing more
  for (std::wstring& line : packet->lines) {
    ToolMessage message;
    message.run = packet->run;
    message.line = std::move(line);
    Pending().push_back(std::move(message));
  }
}

void TakeExit(DWORD exitCode, uint32_t run) {
  ToolMessage message;
  message.run = run;
  message.isExit = true;
  message.exitCode = exitCode;
  Pending().push_back(std::move(message));
}

// Takes what waits in the queue until a run's worth of lines is at hand.
void TakeWaitingMessages() {
  size_t lines = 0, units = 0;
  for (const ToolMessage& message : Pending()) {
    lines += message.isExit ? 0 : 1;
    units += message.line.size();
  }
  MSG message;
  while (lines < kMaxRunLines && units < kMaxRunUnits &&
         PeekMessageW(&message, g_app.mainWindow, WM_TOOL_LINES, WM_TOOL_EXIT, PM_REMOVE)) {
    if (message.message == WM_TOOL_EXIT) {
      TakeExit(static_cast<DWORD>(message.wParam), static_cast<uint32_t>(message.lParam));
    } else if (auto* packet = reinterpret_cast<ToolLinePacket*>(message.lParam)) {
      lines += packet->lines.size();
      units += packet->units;
      TakePacket(std::unique_ptr<ToolLinePacket>(packet));
    }
  }
}

// The run leaves the pending queue before it is shown, so that a nested loop goes on
// with the messages behind it.
std::vector<std::wstring> TakeLineRun(bool errorEndsRun) {
  size_t length = LineRunLength(Pending(), errorEndsRun);
  std::vector<std::wstring> run;
  run.reserve(length);
  for (size_t i = 0; i < length; ++i) run.push_back(std::move(Pending()[i].line));
  Pending().erase(Pending().begin(), Pending().begin() + static_cast<std::ptrdiff_t>(length));
  return run;
}

// The messages already taken out of the queue must go on while a box's own loop runs,
// even when no new one arrives to start their handling: a WM_TOOL_LINES without a packet
// does that and nothing else.
void KeepPendingMovingDuringBox() {
  if (!Pending().empty()) PostMessageW(g_app.mainWindow, WM_TOOL_LINES, 0, 0);
}

// One box at a time: an error line that comes while a box is open waits for it (or, past
// a few, is only logged). Lines and the exit go on being handled in the box's loop.
void ShowErrorBoxes(const wchar_t* error) {
  std::wstring message = error;
  if (!g_app.errorBoxes.Offer(message)) return;
  do {
    KeepPendingMovingDuringBox();
    ShowErrorBox(message.c_str());
  } while (g_app.errorBoxes.NextAfterClose(&message));
}

void ShowLineRun() {
  bool boxOpen = g_app.errorBoxes.BoxOpen();
  std::vector<std::wstring> run = TakeLineRun(!boxOpen);
  std::vector<const wchar_t*> lines;
  lines.reserve(run.size());
  size_t units = 0;
  for (const std::wstring& line : run) {
    lines.push_back(line.c_str());
    units += line.size();
  }
  std::vector<const wchar_t*> errors = ShowToolLines(lines.data(), lines.size());
  if (g_app.toolBacklog) g_app.toolBacklog->Remove(run.size(), units);
  if (errors.empty()) return;
  if (boxOpen) {
    for (const wchar_t* error : errors) g_app.errorBoxes.Offer(error);  // they wait, or are only logged
    return;
  }
  // No box is open, so the error line ended the run. Its box comes after its line is in
  // the log box.
  if (!LogBusy()) {
    ShowErrorBoxes(errors.back());
    return;
  }
  g_app.errorBoxDue = true;
  g_app.dueErrorMessage = errors.back();
}

// Nothing more is handled while a run's text is on its way into the log box or its box
// is due: the order in which the window shows things is the order of the tool's lines.
void HandlePending() {
  while (!LogBusy() && !g_app.errorBoxDue && !Pending().empty()) {
    if (!Pending().front().isExit) {
      ShowLineRun();
      continue;
    }
    ToolMessage exit = std::move(Pending().front());
    Pending().pop_front();
    if (exit.run != LiveRun()) continue;
    OnToolExit(exit.exitCode);
    DropEndedRunMessages(Pending(), LiveRun());
  }
}

}  // namespace

void OnLogStepTimer() {
  if (DoLogStep()) return;
  if (g_app.refreshAfterLog) {
    g_app.refreshAfterLog = false;
    RefreshControls();
  }
  if (g_app.errorBoxDue) {
    g_app.errorBoxDue = false;
    std::wstring message = std::move(g_app.dueErrorMessage);
    ShowErrorBoxes(message.c_str());
  }
  HandlePending();
}

void OnToolLinesMessage(ToolLinePacket* packet) {
  if (packet) TakePacket(std::unique_ptr<ToolLinePacket>(packet));
  TakeWaitingMessages();
  HandlePending();
}

void OnToolExitMessage(DWORD exitCode, uint32_t run) {
  TakeExit(exitCode, run);
  TakeWaitingMessages();
  HandlePending();
}

void DiscardPendingToolMessages() {
  Pending().clear();
  g_app.errorBoxDue = false;
  if (g_app.toolBacklog) g_app.toolBacklog->EndRun();
}
