#include "log_steps.h"

#include "log_buffer.h"

namespace {

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The length of the next piece of text from start: whole lines while they fit both
// limits; else the first line, cut where the piece is full when it is longer than that.
size_t PieceLength(const std::wstring& text, size_t start, size_t maxUnits, uint64_t maxWrapCost) {
  size_t end = start;
  uint64_t cost = 0;
  while (end < text.size()) {
    size_t lineFeed = text.find(L'\n', end);
    size_t lineEnd = lineFeed == std::wstring::npos ? text.size() : lineFeed + 1;
    uint64_t length = lineEnd - end;
    if (lineEnd - start > maxUnits || (end > start && cost + length * length > maxWrapCost)) break;
    cost += length * length;
    end = lineEnd;
  }
  if (end > start) return end - start;
  size_t length = maxUnits;
  if (length > 1 && IsHighSurrogate(text[start + length - 1])) --length;
  return length;
}

}  // namespace

void LogSteps::Plan(size_t boxLength, const wchar_t* const* texts, size_t count, size_t maxStepUnits,
                    uint64_t maxWrapCost) {
  PlanLogAppend(boxLength, texts, count, &deleteFromFront_, &append_);
  appended_ = 0;
  maxStepUnits_ = maxStepUnits > 0 ? maxStepUnits : 1;
  maxWrapCost_ = maxWrapCost;
}

bool LogSteps::OneStepLeft() const {
  size_t rest = append_.size() - appended_;
  if (deleteFromFront_ > 0) return rest == 0;
  return rest > 0 && PieceLength(append_, appended_, maxStepUnits_, maxWrapCost_) == rest;
}

LogStep LogSteps::TakeNext() {
  LogStep step;
  if (deleteFromFront_ > 0) {
    step.deleteFromFront = deleteFromFront_;
    deleteFromFront_ = 0;
    return step;
  }
  size_t length = PieceLength(append_, appended_, maxStepUnits_, maxWrapCost_);
  step.append.assign(append_, appended_, length);
  appended_ += length;
  if (appended_ == append_.size()) Clear();  // gives the memory back
  return step;
}

void LogSteps::Clear() {
  deleteFromFront_ = 0;
  std::wstring().swap(append_);
  appended_ = 0;
}
