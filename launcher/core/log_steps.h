// Updates of the log box, cut into steps that each cost the box little. The box wraps its
// lines, and its cost grows with the square of a line's length: under Wine a line of 8191
// units without blanks costs it a quarter of a second, so appending the 60000 units the
// log keeps in one go could hold the window for two. The window does one step per turn and
// answers in between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kMaxLogStepUnits = size_t{16} * 1024;
// A step's lines together cost the box at most what one of the longest lines does (8191
// units and its line break): the sum of their squared lengths.
constexpr uint64_t kMaxLogStepWrapCost = 8193ull * 8193ull;

// One step: delete units from the front, or append text at the end.
struct LogStep {
  size_t deleteFromFront = 0;
  std::wstring append;
};

class LogSteps {
 public:
  // Plans appending the texts, each followed by CR LF, to a box of boxLength units, with
  // PlanLogAppend: a deletion from the front (when there is one) first, then the text in
  // pieces. A piece holds whole lines (ending after their line break) of at most
  // maxStepUnits units and maxWrapCost in all; a line longer than maxStepUnits alone is cut
  // where the piece is full, never between the two halves of a surrogate pair. Only while
  // Empty(): the plan needs the box's length after the steps before it.
  void Plan(size_t boxLength, const wchar_t* const* texts, size_t count, size_t maxStepUnits = kMaxLogStepUnits,
            uint64_t maxWrapCost = kMaxLogStepWrapCost);

  bool Empty() const { return deleteFromFront_ == 0 && appended_ == append_.size(); }
  // True when exactly one step is left.
  bool OneStepLeft() const;
  // The next step; only when !Empty().
  LogStep TakeNext();
  void Clear();

 private:
  size_t deleteFromFront_ = 0;
  std::wstring append_;
  size_t appended_ = 0;  // units of append_ already taken
  size_t maxStepUnits_ = kMaxLogStepUnits;
  uint64_t maxWrapCost_ = kMaxLogStepWrapCost;
};
