// Updates of the log box, cut into steps that each cost the box little. The box wraps its
// lines, and under Wine laying out a line costs time quadratic in its length (about 4 ms
// per million squared units on this machine: 0.26 s for a line of 8191 units), plus a
// fixed cost per line and per change. Appending the 60000 units the log keeps in one go
// could hold the window for seconds; the window does one step per turn and answers in
// between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kMaxLogStepUnits = size_t{16} * 1024;
// A step's cost in squared units: each line it lays out costs its length squared plus
// kLogLineWrapCost. The limit keeps a step near 50 ms on a busy machine; a line too long
// for it goes in pieces of about 3580 units.
constexpr uint64_t kLogLineWrapCost = 144ull * 144ull;
constexpr uint64_t kMaxLogStepWrapCost = 3584ull * 3584ull;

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
  // maxStepUnits units and maxWrapCost in all; a line too long for either alone is cut
  // where the piece is full, never between the two halves of a surrogate pair. Only while
  // Empty(): the plan needs the box's length after the steps before it.
  //
  // A deletion that ends inside a line makes the box lay out the rest of that line anew.
  // When that rest is too long for one step and the box's text is known (it has changed
  // only by these steps since it was empty), the whole box is deleted and the rest of its
  // text appended again in pieces instead: the same final text, in cheap steps.
  void Plan(size_t boxLength, const wchar_t* const* texts, size_t count, size_t maxStepUnits = kMaxLogStepUnits,
            uint64_t maxWrapCost = kMaxLogStepWrapCost);

  // While steps are left, for texts that would come after them: when appending the texts
  // would delete everything the box holds once those steps are done, the steps are not
  // worth taking. They are replaced by a plan from the box as it is now (boxLength units,
  // every step handed out applied): delete it all, then append what the texts leave, in
  // pieces. The final text is the one the steps and then Plan would leave. Otherwise
  // nothing changes and the result is false.
  bool PlanOver(size_t boxLength, const wchar_t* const* texts, size_t count);

  bool Empty() const { return deleteFromFront_ == 0 && appended_ == append_.size(); }
  // True when exactly one step is left.
  bool OneStepLeft() const;
  // The next step; only when !Empty(). The caller applies every step it takes.
  LogStep TakeNext();
  // Drops the steps left; the box's text is unknown until it is seen empty again.
  void Clear();

 private:
  size_t deleteFromFront_ = 0;
  std::wstring append_;
  size_t appended_ = 0;  // units of append_ already taken
  size_t maxStepUnits_ = kMaxLogStepUnits;
  uint64_t maxWrapCost_ = kMaxLogStepWrapCost;
  // The box's text once every planned step is applied, while boxKnown_.
  std::wstring box_;
  bool boxKnown_ = false;
};
