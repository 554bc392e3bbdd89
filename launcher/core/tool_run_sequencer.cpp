#include "tool_run_sequencer.h"

#include <cassert>
#include <cstddef>
#include <utility>

#include "texts.h"
#include "tool_outcome.h"

namespace {

RunAction Action(RunActionKind kind) {
  RunAction action;
  action.kind = kind;
  return action;
}

RunAction TextAction(RunActionKind kind, std::wstring text) {
  RunAction action = Action(kind);
  action.text = std::move(text);
  return action;
}

}  // namespace

bool EndsActionList(RunActionKind kind) {
  return kind == RunActionKind::OpenErrorBox || kind == RunActionKind::AskToStop || kind == RunActionKind::CloseWindow;
}

bool ModalOrCloseLast(const RunActions& actions) {
  for (size_t i = 0; i + 1 < actions.size(); ++i) {
    if (EndsActionList(actions[i].kind)) return false;
  }
  return true;
}

RunActions ToolRunSequencer::StartRun(ToolKind kind) {
  RunActions out;
  if (destroyed_) return out;
  running_ = true;
  kind_ = kind;
  stageIndex_ = 0;
  pending_.clear();
  logSteps_.Clear();
  logLength_ = 0;
  boxDue_ = false;
  refreshDue_ = false;
  out.push_back(Action(RunActionKind::ClearLog));
  RunAction bar = Action(RunActionKind::SetBar);
  bar.position = 0;
  out.push_back(bar);
  out.push_back(Action(RunActionKind::SaveSettings));
  out.push_back(Action(RunActionKind::RefreshControls));
  Finish(&out);
  return out;
}

RunActions ToolRunSequencer::Arrived(std::deque<ToolMessage> messages) {
  RunActions out;
  if (destroyed_ || !running_) return out;
  logLength_ = queries_.LogLength();
  for (ToolMessage& message : messages) pending_.push_back(std::move(message));
  Pump(&out);
  Finish(&out);
  return out;
}

RunActions ToolRunSequencer::TimerTurn() {
  RunActions out;
  if (destroyed_) return out;
  logLength_ = queries_.LogLength();
  if (!logSteps_.Empty()) {
    ReplaceStepsLeft(&out);
    if (!logSteps_.Empty()) Step(&out);
  }
  if (logSteps_.Empty()) {
    // The log has caught up: what waited for it comes now, in the order it was due.
    if (refreshDue_) {
      refreshDue_ = false;
      out.push_back(Action(RunActionKind::RefreshControls));
    }
    if (boxDue_) {
      boxDue_ = false;
      OfferError(dueBoxText_);
      dueBoxText_.clear();
    }
    Pump(&out);
  }
  Finish(&out);
  return out;
}

RunActions ToolRunSequencer::BoxClosed() {
  RunActions out;
  if (destroyed_) return out;
  logLength_ = queries_.LogLength();
  std::wstring next;
  if (errorBoxes_.NextAfterClose(&next)) {
    boxToOpen_ = true;
    boxText_ = std::move(next);
  } else {
    Pump(&out);
  }
  Finish(&out);
  return out;
}

RunActions ToolRunSequencer::CloseRequested(bool toolProcessEnded) {
  RunActions out;
  if (destroyed_ || asking_) return out;  // a second request while the question is open waits for its answer
  if (running_ && !toolProcessEnded) {
    asking_ = true;
    out.push_back(Action(RunActionKind::AskToStop));
    return out;
  }
  CloseAfterAnswer(toolProcessEnded, false, &out);
  return out;
}

RunActions ToolRunSequencer::StopAnswered(bool stop, bool toolProcessEnded) {
  RunActions out;
  if (destroyed_ || !asking_) return out;
  asking_ = false;
  if (stop) CloseAfterAnswer(toolProcessEnded, true, &out);
  return out;
}

// The window closes. A run whose tool has ended is let go (what the tool left running lives
// on); one whose tool is still at work is stopped, which only the player's Yes asks for.
// The question's own loop may have ended the run meanwhile: then nothing is stopped.
void ToolRunSequencer::CloseAfterAnswer(bool toolProcessEnded, bool stop, RunActions* out) {
  if (running_) {
    running_ = false;
    pending_.clear();
    out->push_back(Action(toolProcessEnded || !stop ? RunActionKind::ReleaseRun : RunActionKind::StopTool));
  }
  out->push_back(Action(RunActionKind::CloseWindow));
}

RunActions ToolRunSequencer::WindowDestroyed() {
  RunActions out;
  if (destroyed_) return out;
  // A run still live (the window went another way than by closing) keeps its tool: the
  // launcher's end ends its job.
  if (running_) out.push_back(Action(RunActionKind::DropOutput));
  running_ = false;
  destroyed_ = true;
  pending_.clear();
  logSteps_.Clear();
  errorBoxes_ = ErrorBoxQueue();
  boxDue_ = false;
  boxToOpen_ = false;
  refreshDue_ = false;
  asking_ = false;
  if (timerOn_) {
    timerOn_ = false;
    out.push_back(Action(RunActionKind::StopRunTimer));
  }
  return out;
}

// Nothing more is handled while a batch's text is on its way into the log box or its box
// is due or about to open: the window shows things in the order of the tool's lines.
void ToolRunSequencer::Pump(RunActions* out) {
  while (logSteps_.Empty() && !boxDue_ && !boxToOpen_ && !pending_.empty()) {
    if (!pending_.front().isExit) {
      ShowBatch(out);
      continue;
    }
    uint32_t exitCode = pending_.front().exitCode;
    pending_.pop_front();
    EndRun(exitCode, out);
  }
}

void ToolRunSequencer::ShowBatch(RunActions* out) {
  size_t length = LineBatchLength(pending_, !errorBoxes_.BoxOpen());
  BatchEffect batch = PendingBatch(length, &stageIndex_, &stageCount_);
  ShowBatchEffect(length, batch, false, out);
}

// While the log catches up: a batch that is full (it has lines behind it) and whose text
// would push everything the steps left leave out of the box replaces them. A full batch
// stays as it is until it is taken, so one that cannot is not tried again for these steps.
void ToolRunSequencer::ReplaceStepsLeft(RunActions* out) {
  if (replaceRefused_ || boxDue_ || boxToOpen_ || refreshDue_ || pending_.empty() || pending_.front().isExit) return;
  size_t length = LineBatchLength(pending_, !errorBoxes_.BoxOpen());
  if (length == pending_.size() || pending_[length].isExit) return;
  int32_t stageIndex = stageIndex_;
  int32_t stageCount = stageCount_;
  BatchEffect batch = PendingBatch(length, &stageIndex, &stageCount);
  std::vector<const wchar_t*> texts;
  texts.reserve(batch.logTexts.size());
  for (const std::wstring& text : batch.logTexts) texts.push_back(text.c_str());
  if (!logSteps_.PlanOver(logLength_, texts.data(), texts.size())) {
    replaceRefused_ = true;
    return;
  }
  stageIndex_ = stageIndex;
  stageCount_ = stageCount;
  ShowBatchEffect(length, batch, true, out);
}

// The effect of the first length pending lines; its error texts point into them.
BatchEffect ToolRunSequencer::PendingBatch(size_t length, int32_t* stageIndex, int32_t* stageCount) const {
  std::vector<const wchar_t*> lines;
  lines.reserve(length);
  for (size_t i = 0; i < length; ++i) lines.push_back(pending_[i].line.c_str());
  return ApplyLineBatch(lines.data(), lines.size(), *stageIndex, *stageCount, chineseUi_);
}

// Shows the batch of the first length pending lines (its log text already planned when
// logPlanned), then lets its lines go; a box it opens comes last, so that the box's loop
// goes on with the messages behind them.
void ToolRunSequencer::ShowBatchEffect(size_t length, const BatchEffect& batch, bool logPlanned, RunActions* out) {
  bool boxOpen = errorBoxes_.BoxOpen();
  size_t units = 0;
  for (size_t i = 0; i < length; ++i) units += pending_[i].line.size();
  if (batch.setStageText) out->push_back(TextAction(RunActionKind::SetStageText, batch.stageText));
  if (!logPlanned) AppendLog(batch.logTexts, out);
  if (batch.setPosition) {
    RunAction bar = Action(RunActionKind::SetBar);
    bar.position = batch.position;
    out->push_back(bar);
  }
  RunAction shown = Action(RunActionKind::ReleaseLines);
  shown.lines = length;
  shown.units = units;
  out->push_back(shown);
  if (boxOpen) {
    for (const wchar_t* error : batch.errorTexts) errorBoxes_.Offer(error);  // they wait, or are only logged
  } else if (!batch.errorTexts.empty()) {
    // No box is open, so the error line ended the batch. Its box comes after its line is
    // in the log box.
    if (logSteps_.Empty()) {
      OfferError(batch.errorTexts.back());
    } else {
      boxDue_ = true;
      dueBoxText_ = batch.errorTexts.back();
    }
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(length));
}

void ToolRunSequencer::EndRun(uint32_t exitCode, RunActions* out) {
  running_ = false;
  out->push_back(Action(RunActionKind::ReleaseRun));
  // The disk is asked only after a clean exit, the one case the closing lines depend on it.
  bool ready = exitCode == 0 && queries_.ProductReady(kind_);
  ClosingRows closing = ClosingLogRows(kind_, exitCode, ready);
  std::vector<std::wstring> rows;
  rows.reserve(static_cast<size_t>(closing.count));
  for (int i = 0; i < closing.count; ++i) rows.emplace_back(Text(closing.rows[i], chineseUi_));
  AppendLog(rows, out);
  if (logSteps_.Empty())
    out->push_back(Action(RunActionKind::RefreshControls));
  else
    refreshDue_ = true;
  pending_.clear();  // a child that still prints after the tool's exit shows nothing more
}

// One deletion from the front and one text to append leave the box exactly as appending
// the texts one by one would; the text goes in in steps. A plan of one step is done at
// once; a longer one is done a step per timer turn.
void ToolRunSequencer::AppendLog(const std::vector<std::wstring>& texts, RunActions* out) {
  if (texts.empty()) return;
  std::vector<const wchar_t*> pointers;
  pointers.reserve(texts.size());
  for (const std::wstring& text : texts) pointers.push_back(text.c_str());
  logSteps_.Plan(logLength_, pointers.data(), pointers.size(), maxLogStepUnits_, maxLogStepWrapCost_);
  replaceRefused_ = false;
  if (logSteps_.OneStepLeft()) Step(out);
}

void ToolRunSequencer::Step(RunActions* out) {
  RunAction action = Action(RunActionKind::LogStep);
  action.step = logSteps_.TakeNext();
  logLength_ -= action.step.deleteFromFront < logLength_ ? action.step.deleteFromFront : logLength_;
  logLength_ += action.step.append.size();
  out->push_back(std::move(action));
}

void ToolRunSequencer::OfferError(const std::wstring& message) {
  if (!errorBoxes_.Offer(message)) return;  // it waits for the open box, or is only logged
  boxToOpen_ = true;
  boxText_ = message;
}

// Timer turns are needed while the log catches up, and while messages wait behind a box
// that is about to open: its own loop goes on with them.
void ToolRunSequencer::Finish(RunActions* out) {
  bool timerNeeded = !logSteps_.Empty() || !pending_.empty();
  if (timerNeeded != timerOn_) {
    timerOn_ = timerNeeded;
    out->push_back(Action(timerNeeded ? RunActionKind::StartRunTimer : RunActionKind::StopRunTimer));
  }
  if (boxToOpen_) {
    boxToOpen_ = false;
    out->push_back(TextAction(RunActionKind::OpenErrorBox, std::move(boxText_)));
    boxText_.clear();
  }
  assert(ModalOrCloseLast(*out));
}
