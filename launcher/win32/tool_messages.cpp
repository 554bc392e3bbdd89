#include "tool_messages.h"

#include <deque>
#include <vector>

#include "launcher_shell.h"
#include "tool_output.h"
#include "tool_output_view.h"
#include "tool_runner.h"

namespace {

// Enough to make a batch worth it, small enough that paint and input wait only briefly.
constexpr size_t kMaxBatch = 512;

struct ToolMessage {
  wchar_t* line;  // WM_TOOL_LINE, or null for WM_TOOL_EXIT
  bool isExit;
  DWORD exitCode;
};

// Taken out of the window's queue but not yet handled. An error line's box runs a nested
// message loop that handles later messages; they queue up behind these, so the order holds.
std::deque<ToolMessage> g_pending;

void TakeWaitingMessages() {
  MSG message;
  while (g_pending.size() < kMaxBatch &&
         PeekMessageW(&message, MainWindow(), WM_TOOL_LINE, WM_TOOL_EXIT, PM_REMOVE)) {
    bool isExit = message.message == WM_TOOL_EXIT;
    g_pending.push_back({isExit ? nullptr : reinterpret_cast<wchar_t*>(message.lParam), isExit,
                         isExit ? static_cast<DWORD>(message.wParam) : 0});
  }
}

// Lines up to and including the first error line, which ends a run so its box shows in turn.
void TakeLineRun(std::vector<wchar_t*>* run) {
  while (!g_pending.empty() && !g_pending.front().isExit) {
    wchar_t* line = g_pending.front().line;
    g_pending.pop_front();
    run->push_back(line);
    if (line && ClassifyToolLine(line) == LineKind::Error) return;
  }
}

void FreeLines(const std::vector<wchar_t*>& lines) {
  for (wchar_t* line : lines)
    if (line) HeapFree(GetProcessHeap(), 0, line);
}

// The messages already taken out of the queue must go on while the box's own loop runs,
// even when no new one arrives to start their handling: a WM_TOOL_LINE without a string
// does that and nothing else.
void KeepPendingMovingDuringBox() {
  if (!g_pending.empty()) PostMessageW(MainWindow(), WM_TOOL_LINE, 0, 0);
}

void HandlePending() {
  std::vector<wchar_t*> run;
  while (!g_pending.empty()) {
    if (g_pending.front().isExit) {
      DWORD exitCode = g_pending.front().exitCode;
      g_pending.pop_front();
      OnToolExit(exitCode);
      continue;
    }
    run.clear();
    TakeLineRun(&run);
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
  if (line) g_pending.push_back({line, false, 0});
  TakeWaitingMessages();
  HandlePending();
}

void OnToolExitMessage(DWORD exitCode) {
  g_pending.push_back({nullptr, true, exitCode});
  TakeWaitingMessages();
  HandlePending();
}

void DiscardPendingToolMessages() {
  for (const ToolMessage& message : g_pending)
    if (message.line) HeapFree(GetProcessHeap(), 0, message.line);
  g_pending.clear();
}
