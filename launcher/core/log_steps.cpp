#include "log_steps.h"

#include <utility>

#include "log_buffer.h"

namespace {

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

uint64_t LineCost(uint64_t length) { return length * length + kLogLineWrapCost; }

// The longest piece of a single line that fits maxWrapCost, at least one unit.
size_t LongestPiece(size_t maxUnits, uint64_t maxWrapCost) {
  uint64_t room = maxWrapCost > kLogLineWrapCost ? maxWrapCost - kLogLineWrapCost : 0;
  uint64_t root = 0;
  while ((root + 1) * (root + 1) <= room && root < maxUnits) ++root;
  return root > 0 ? static_cast<size_t>(root) : 1;
}

// The length of the next piece of text from start: whole lines while they fit both
// limits; else the first line, cut where the piece is full.
size_t PieceLength(const std::wstring& text, size_t start, size_t maxUnits, uint64_t maxWrapCost) {
  size_t end = start;
  uint64_t cost = 0;
  while (end < text.size()) {
    size_t lineFeed = text.find(L'\n', end);
    size_t lineEnd = lineFeed == std::wstring::npos ? text.size() : lineFeed + 1;
    uint64_t lineCost = LineCost(lineEnd - end);
    if (lineEnd - start > maxUnits || cost + lineCost > maxWrapCost) break;
    cost += lineCost;
    end = lineEnd;
  }
  if (end > start) return end - start;
  size_t length = LongestPiece(maxUnits, maxWrapCost);
  if (length >= text.size() - start) return text.size() - start;
  // Neither half of a surrogate pair nor of a line break goes alone.
  wchar_t last = text[start + length - 1];
  if (length > 1 && (IsHighSurrogate(last) || (last == L'\r' && text[start + length] == L'\n'))) --length;
  return length;
}

// Whether deleting the first `count` units of text leaves a line start that the box can
// lay out within maxWrapCost: the rest of the line the deletion ends in.
bool CheapDeletion(const std::wstring& text, size_t count, uint64_t maxWrapCost) {
  if (count == 0 || count >= text.size() || text[count - 1] == L'\n') return true;
  size_t lineFeed = text.find(L'\n', count);
  size_t rest = (lineFeed == std::wstring::npos ? text.size() : lineFeed + 1) - count;
  return LineCost(rest) <= maxWrapCost;
}

}  // namespace

void LogSteps::Plan(size_t boxLength, const wchar_t* const* texts, size_t count, size_t maxStepUnits,
                    uint64_t maxWrapCost) {
  maxStepUnits_ = maxStepUnits > 0 ? maxStepUnits : 1;
  maxWrapCost_ = maxWrapCost;
  appended_ = 0;
  PlanLogAppend(boxLength, texts, count, &deleteFromFront_, &append_);
  if (boxLength == 0) {
    box_.clear();
    boxKnown_ = true;
  } else if (box_.size() != boxLength) {
    boxKnown_ = false;
  }
  if (!boxKnown_) box_.clear();
  if (boxKnown_ && !CheapDeletion(box_, deleteFromFront_, maxWrapCost_)) {
    append_.insert(0, box_, deleteFromFront_, std::wstring::npos);
    deleteFromFront_ = boxLength;
  }
  if (deleteFromFront_ >= boxLength) {
    box_ = append_;
    boxKnown_ = true;
  } else if (boxKnown_) {
    box_.erase(0, deleteFromFront_);
    box_ += append_;
  }
}

bool LogSteps::PlanOver(size_t boxLength, const wchar_t* const* texts, size_t count) {
  if (Empty()) return false;
  size_t kept = deleteFromFront_ < boxLength ? boxLength - deleteFromFront_ : 0;
  size_t planned = kept + (append_.size() - appended_);
  size_t deleteFromFront = 0;
  std::wstring append;
  PlanLogAppend(planned, texts, count, &deleteFromFront, &append);
  if (deleteFromFront < planned) return false;
  deleteFromFront_ = boxLength;
  append_ = std::move(append);
  appended_ = 0;
  box_ = append_;
  boxKnown_ = true;
  return true;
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
  if (appended_ == append_.size()) {  // gives the memory back
    std::wstring().swap(append_);
    appended_ = 0;
  }
  return step;
}

void LogSteps::Clear() {
  if (!Empty()) boxKnown_ = false;
  deleteFromFront_ = 0;
  std::wstring().swap(append_);
  appended_ = 0;
  if (!boxKnown_) std::wstring().swap(box_);
}
