// The order of events of one window's tool runs. The shell hands in what happens — a run
// started, its lines and exit arrived, a timer turn, an error box closed, a request to
// close the window and the answer to its question, the window destroyed — and gets back
// the actions to carry out, in order. Every rule about what the window shows when, and
// about what closing does to a run, lives here:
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
// - a new run starts with an empty log, the bar at 0 and stage 0, and saves the settings
//   before the controls are refreshed;
// - closing asks only while the tool is at work; Yes stops the tool's tree only if it is
//   still at work when the answer comes: a tool that ended while the question was open,
//   and what it left running, live on;
// - once the window is destroyed, nothing more is handed out: no step, no box.
// A list of actions ends in at most one action that must come last (ModalOrCloseLast): a
// modal box, whose answer comes back as the next event, or the window's close.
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
  ReleaseLines,     // lines and units of the run's backlog were shown: it makes room for more
  ReleaseRun,       // the run's tool has ended: let go of its process, its job and its backlog
  StopTool,         // stop the live run's tool and everything it started, with exit code 1,
                    // and let go of the run
  DropOutput,       // the live run's backlog takes nothing more: the window is gone
  SaveSettings,     // write the settings file
  RefreshControls,  // recompute the control states
  StartRunTimer,    // timer turns are needed
  StopRunTimer,     // no more timer turns are needed
  OpenErrorBox,     // modal: the error box with text; answered by BoxClosed
  AskToStop,        // modal: the question whether to stop the tool; answered by StopAnswered
  CloseWindow,      // save the settings and destroy the window
};

// Whether an action ends its list: a modal box (its own message loop hands further events
// in before it returns) or the window's close.
bool EndsActionList(RunActionKind kind);

struct RunAction {
  RunActionKind kind = RunActionKind::RefreshControls;
  LogStep step;
  std::wstring text;
  int32_t position = 0;
  size_t lines = 0;
  size_t units = 0;
};

using RunActions = std::vector<RunAction>;

// True when no action but the last ends the list (EndsActionList).
bool ModalOrCloseLast(const RunActions& actions);

// What the sequencer asks of the window's world when it needs it.
class RunQueries {
 public:
  virtual ~RunQueries() = default;
  // The units now in the log box.
  virtual size_t LogLength() const = 0;
  // Whether the product of a run of kind is on disk (IsToolProductReady).
  virtual bool ProductReady(ToolKind kind) const = 0;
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

  // A tool of kind was started, with a backlog of its own.
  RunActions StartRun(ToolKind kind);
  // Messages taken from the live run's backlog, in order. What comes after the run's exit
  // is dropped.
  RunActions Arrived(std::deque<ToolMessage> messages);
  RunActions TimerTurn();
  // The error box was closed.
  RunActions BoxClosed();
  // The player asks to close the window; toolProcessEnded when the live run's tool process
  // has ended (its exit may still be on its way).
  RunActions CloseRequested(bool toolProcessEnded);
  // The answer to AskToStop, and whether the tool's process has ended meanwhile.
  RunActions StopAnswered(bool stop, bool toolProcessEnded);
  // The window is destroyed: nothing more is handed out.
  RunActions WindowDestroyed();

  bool Running() const { return running_; }
  ToolKind Kind() const { return kind_; }

 private:
  void Pump(RunActions* out);
  void ShowBatch(RunActions* out);
  void ReplaceStepsLeft(RunActions* out);
  BatchEffect PendingBatch(size_t length, int32_t* stageIndex, int32_t* stageCount) const;
  void ShowBatchEffect(size_t length, const BatchEffect& batch, bool logPlanned, RunActions* out);
  void EndRun(uint32_t exitCode, RunActions* out);
  void CloseAfterAnswer(bool toolProcessEnded, bool stop, RunActions* out);
  void AppendLog(const std::vector<std::wstring>& texts, RunActions* out);
  void OfferError(const std::wstring& message);
  void Finish(RunActions* out);
  void Step(RunActions* out);

  const RunQueries& queries_;
  const bool chineseUi_;
  const size_t maxLogStepUnits_;
  const uint64_t maxLogStepWrapCost_;
  bool running_ = false;
  bool asking_ = false;  // the question whether to stop the tool is open
  bool destroyed_ = false;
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
