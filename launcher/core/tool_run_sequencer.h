// The order of events of one window's tool runs. The shell hands in what happens — a run
// started, its lines and exit arrived, a timer turn, an error box closed, the window is
// closing — and gets back the actions to carry out, in order. Every rule about what the
// window shows when lives here:
// - a run's lines are handled in batches (line_batch.h), each drawn once, and text enters
//   the log box in steps (log_steps.h), one per timer turn when there are several;
//   nothing else is handled while the log catches up, so the window shows things in the
//   order the tool wrote them; only a whole batch waiting behind the steps left, whose text
//   would push everything they leave out of the box, replaces them: under a flood the
//   window draws no text that would be gone before anyone could read it;
// - an error line ends its batch, and its box opens once its text is in the log; one box
//   at a time (ErrorBoxQueue): while one is open, lines go on being handled, further error
//   lines wait or are only logged;
// - a run's exit comes after its lines; it ends the run, logs the outcome, and the
//   controls follow once the outcome is in the log box; whatever of that run still comes
//   is dropped;
// - a new run starts with an empty log, the bar at 0 and stage 0.
// A new rule goes here, with a table test in tool_run_sequencer_test.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "error_box_queue.h"
#include "line_batch.h"
#include "log_steps.h"
#include "tool_kind.h"
#include "tool_message.h"

enum class RunActionKind {
  ClearLog,         // empty the log box
  LogStep,          // apply step to the log box
  SetStageText,     // text
  SetBar,           // position
  LinesShown,       // lines and units of the run's output were shown (the backlog makes room)
  RunEnded,         // the run's tool has ended with exitCode: release what the run held
  RefreshControls,  // recompute the control states
  StartStepTimer,   // timer turns are needed
  StopStepTimer,    // no more timer turns are needed
  OpenErrorBox,     // open the error box with text; always the last action of a list, since
                    // the box's own message loop hands further events in before it returns
};

struct RunAction {
  RunActionKind kind = RunActionKind::RefreshControls;
  LogStep step;
  std::wstring text;
  int32_t position = 0;
  size_t lines = 0;
  size_t units = 0;
  uint32_t exitCode = 0;
};

using RunActions = std::vector<RunAction>;

// What the sequencer asks of the window's world when it needs it.
class RunQueries {
 public:
  virtual ~RunQueries() = default;
  // The units now in the log box.
  virtual size_t LogLength() const = 0;
  // Whether the product of a run of kind is on disk (IsToolProductReady).
  virtual bool ProductReady(ToolKind kind) const = 0;
};

// What a request to close the window does to the run.
enum class CloseChoice {
  Close,            // no run is live
  EndRunThenClose,  // the tool has ended and its exit is on its way: nothing to ask
  AskFirst,         // the tool is at work: ask before stopping it
};

class ToolRunSequencer {
 public:
  // The log's steps are cut to the limits of LogSteps::Plan.
  ToolRunSequencer(const RunQueries& queries, bool chineseUi, size_t maxLogStepUnits = kMaxLogStepUnits,
                   uint64_t maxLogStepWrapCost = kMaxLogStepWrapCost)
      : queries_(queries),
        chineseUi_(chineseUi),
        maxLogStepUnits_(maxLogStepUnits),
        maxLogStepWrapCost_(maxLogStepWrapCost) {}

  // A tool of kind was started; returns the new run's number (the first run is 1).
  uint32_t StartRun(ToolKind kind, RunActions* actions);
  // Messages taken from a run's output, in order. Those of a run that is not live are
  // dropped.
  RunActions Arrived(std::deque<ToolMessage> messages);
  RunActions TimerTurn();
  RunActions BoxClosed();
  // The window is going: nothing more is shown.
  RunActions WindowClosing();

  CloseChoice ChooseOnClose(bool toolProcessEnded) const;

  bool Running() const { return running_; }
  ToolKind Kind() const { return kind_; }

 private:
  void Pump(RunActions* out);
  void ShowBatch(RunActions* out);
  void ReplaceStepsLeft(RunActions* out);
  BatchEffect PendingBatch(size_t length, int32_t* stageIndex, int32_t* stageCount) const;
  void ShowBatchEffect(size_t length, const BatchEffect& batch, bool logPlanned, RunActions* out);
  void EndRun(uint32_t exitCode, RunActions* out);
  void AppendLog(const std::vector<std::wstring>& texts, RunActions* out);
  void OfferError(const std::wstring& message);
  void Finish(RunActions* out);
  void Step(RunActions* out);

  const RunQueries& queries_;
  const bool chineseUi_;
  const size_t maxLogStepUnits_;
  const uint64_t maxLogStepWrapCost_;
  uint32_t run_ = 0;  // of the running or the last run
  bool running_ = false;
  ToolKind kind_ = ToolKind::PrepareWindows;
  int32_t stageIndex_ = 0;
  int32_t stageCount_ = 1;  // never below 1, kept from run to run
  std::deque<ToolMessage> pending_;
  ErrorBoxQueue errorBoxes_;
  LogSteps logSteps_;
  // The log box's length once the actions handed out so far are done: read from the box at
  // each event, when the shell has done them all, and kept up with every step handed out.
  size_t logLength_ = 0;
  bool boxDue_ = false;  // an error line's box opens once its text is in the log box
  std::wstring dueBoxText_;
  bool refreshDue_ = false;  // a run has ended: the controls follow once the log has caught up
  bool boxToOpen_ = false;   // within one event: the box to open last
  std::wstring boxText_;
  bool timerOn_ = false;
  bool replaceRefused_ = false;  // the full batch behind the steps left cannot replace them
};
