#include "tool_messages.h"

#include <cstddef>
#include <vector>

#include "app_state.h"
#include "line_run.h"
#include "tool_output_view.h"
#include "tool_runner.h"

namespace {

// Enough to make a batch worth it, small enough that paint and input wait only briefly.
constexpr size_t kMaxBatch = 512;

// An error line's box runs a nested message loop that handles later messages; they queue
// up behind the pending ones, so the order holds.
std::deque<ToolMessage>& Pending() { return g_app.pendingToolMessages; }

void TakeWaitingMessages() {
  MSG message;
  while (Pending().size() < kMaxBatch &&
         PeekMessageW(&message, g_app.mainWindow, WM_TOOL_LINE, WM_TOOL_EXIT, PM_REMOVE)) {
    ToolMessage taken;
    taken.isExit = message.message == WM_TOOL_EXIT;
    if (taken.isExit)
      taken.exitCode = static_cast<uint32_t>(message.wParam);
    else
      taken.line = reinterpret_cast<wchar_t*>(message.lParam);
    Pending().push_back(taken);
  }
}

// The run leaves the pending queue before it is shown, so that a nested loop goes on
// with the messages behind it.
std::vector<wchar_t*> TakeLineRun() {
  size_t length = LineRunLength(Pending());
  std::vector<wchar_t*> run;
  run.reserve(length);
  for (size_t i = 0; i < length; ++i) run.push_back(Pending()[i].line);
  Pending().erase(Pending().begin(), Pending().begin() + static_cast<std::ptrdiff_t>(length));
  return run;
}

void FreeLines(const std::vector<wchar_t*>& lines) {
  for (wchar_t* line : lines)
    if (line) HeapFree(GetProcessHeap(), 0, line);
}

// The messages already taken out of the queue must go on while the box's own loop runs,
// even when no new one arrives to start their handling: a WM_TOOL_LINE without a string
// does that and nothing else.
void KeepPendingMovingDuringBox() {
  if (!Pending().empty()) PostMessageW(g_app.mainWindow, WM_TOOL_LINE, 0, 0);
}

void HandlePending() {
  while (!Pending().empty()) {
    if (Pending().front().isExit) {
      DWORD exitCode = Pending().front().exitCode;
      Pending().pop_front();
      OnToolExit(exitCode);
      continue;
    }
    std::vector<wchar_t*> run = TakeLineRun();
    const wchar_t* error = ShowToolLines(run.data(), run.size());
    if (error) {
      KeepPendingMovingDuringBox();
      ShowErrorBox(error);  // the message lives in the line: free it only after the box
    }
    FreeLines(run);
  }
}

}  // namespace

void OnToolLineMessage(wchar_t* line) {
  if (line) {
    ToolMessage message;
    message.line = line;
    Pending().push_back(message);
  }
  TakeWaitingMessages();
  HandlePending();
}

void OnToolExitMessage(DWORD exitCode) {
  ToolMessage message;
  message.isExit = true;
  message.exitCode = exitCode;
  Pending().push_back(message);
  TakeWaitingMessages();
  HandlePending();
}

void DiscardPendingToolMessages() {
  for (const ToolMessage& message : Pending())
    if (message.line) HeapFree(GetProcessHeap(), 0, message.line);
  Pending().clear();
}
