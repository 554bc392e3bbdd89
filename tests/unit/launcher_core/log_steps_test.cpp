#include "log_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Takes every step, checking on the way that OneStepLeft holds exactly before the last.
std::vector<LogStep> AllSteps(LogSteps& steps) {
  std::vector<LogStep> all;
  while (!steps.Empty()) {
    bool oneLeft = steps.OneStepLeft();
    all.push_back(steps.TakeNext());
    EXPECT_EQ(oneLeft, steps.Empty()) << "before step " << all.size();
  }
  EXPECT_FALSE(steps.OneStepLeft());
  return all;
}

// The steps applied to a plain string, as the window applies them to the box.
std::wstring Applied(std::wstring box, const std::vector<LogStep>& steps) {
  for (const LogStep& step : steps) {
    if (step.deleteFromFront > 0)
      box.erase(0, step.deleteFromFront);
    else
      box += step.append;
  }
  return box;
}

// The log box's rule, line by line.
std::wstring LineByLine(std::wstring box, const std::vector<std::wstring>& lines) {
  for (const std::wstring& line : lines) {
    if (box.size() > 60000) box.erase(0, 20000);
    box += line + L"\r\n";
  }
  return box;
}

uint64_t LineCost(size_t length) { return uint64_t{length} * length + kLogLineWrapCost; }

// What a step costs the box it is applied to: the lines it lays out, each its length
// squared plus the fixed cost. An append lays out its own lines (a piece that goes on a
// line counts from where it starts); a deletion, the rest of the line it ends in, unless
// it ends at a line start or deletes everything.
uint64_t StepCost(const std::wstring& box, const LogStep& step) {
  uint64_t cost = 0;
  if (step.deleteFromFront > 0) {
    size_t end = step.deleteFromFront;
    if (end >= box.size() || box[end - 1] == L'\n') return 0;
    size_t lineFeed = box.find(L'\n', end);
    return LineCost((lineFeed == std::wstring::npos ? box.size() : lineFeed + 1) - end);
  }
  for (size_t start = 0; start < step.append.size();) {
    size_t lineFeed = step.append.find(L'\n', start);
    size_t end = lineFeed == std::wstring::npos ? step.append.size() : lineFeed + 1;
    cost += LineCost(end - start);
    start = end;
  }
  return cost;
}

std::vector<const wchar_t*> Pointers(const std::vector<std::wstring>& lines) {
  std::vector<const wchar_t*> texts;
  texts.reserve(lines.size());
  for (const std::wstring& line : lines) texts.push_back(line.c_str());
  return texts;
}

// Lines of the given lengths whose units differ from line to line and along each line, so
// that text taken from the wrong place shows. *serial numbers the lines across batches.
std::vector<std::wstring> NumberedLines(const std::vector<size_t>& lengths, size_t* serial) {
  std::vector<std::wstring> lines;
  for (size_t length : lengths) {
    std::wstring line(length, L' ');
    for (size_t i = 0; i < length; ++i) line[i] = static_cast<wchar_t>(L'A' + (*serial * 7 + i) % 58);
    ++*serial;
    lines.push_back(std::move(line));
  }
  return lines;
}

TEST(LogSteps, NothingToDoForNoTexts) {
  LogSteps steps;
  EXPECT_TRUE(steps.Empty());
  steps.Plan(100, nullptr, 0);
  EXPECT_TRUE(steps.Empty());
}

// A piece holds whole lines (with their line breaks) while both limits allow: up to
// maxStepUnits units, and a sum of line costs (length squared plus the fixed cost of a
// line) up to maxWrapCost. Exactly at either limit the line still goes in.
TEST(LogSteps, PiecesHoldWholeLinesUpToBothLimits) {
  const uint64_t k = kLogLineWrapCost;
  struct Case {
    const char* what;
    std::vector<const wchar_t*> texts;
    size_t maxUnits;
    uint64_t maxWrapCost;
    std::vector<std::wstring> pieces;
  } cases[] = {
      // "aaaa\r\nbb\r\n" is 10 units; a line longer than a piece is cut where it is full.
      {"one unit over the units",
       {L"aaaa", L"bb", L"cccccccccc", L""},
       9,
       kMaxLogStepWrapCost,
       {L"aaaa\r\n", L"bb\r\n", L"ccccccccc", L"c\r\n\r\n"}},
      {"exactly the units", {L"aaaa", L"bb", L"c"}, 10, kMaxLogStepWrapCost, {L"aaaa\r\nbb\r\n", L"c\r\n"}},
      // Lines of 4, 2, 12, 4 and 2 units: 16 + 4 fit 20 with two fixed costs, 144 alone.
      {"exactly the cost",
       {L"aa", L"", L"bbbbbbbbbb", L"cc", L""},
       1000,
       20 + 2 * k,
       {L"aa\r\n\r\n", L"bbbbbbbbbb\r\n", L"cc\r\n\r\n"}},
      {"one over the cost",
       {L"aa", L"", L"bbbbbbbbbb", L"cc", L""},
       1000,
       19 + 2 * k,
       {L"aa\r\n", L"\r\n", L"bbbbbbbbbb\r\n", L"cc\r\n", L"\r\n"}},
  };
  for (const Case& c : cases) {
    LogSteps steps;
    steps.Plan(0, c.texts.data(), c.texts.size(), c.maxUnits, c.maxWrapCost);
    std::vector<std::wstring> pieces;
    for (const LogStep& step : AllSteps(steps)) {
      EXPECT_EQ(step.deleteFromFront, 0u) << c.what;
      pieces.push_back(step.append);
    }
    EXPECT_EQ(pieces, c.pieces) << c.what;
  }
}

// A line whose cost alone is over the limit goes in pieces as long as the limit allows:
// here 10 units (100 plus the fixed cost of a line).
TEST(LogSteps, ALineTooCostlyForOneStepGoesInPieces) {
  const wchar_t* texts[] = {L"abcdefghijklmnopqrstuvwxy", L"z"};
  LogSteps steps;
  steps.Plan(0, texts, 2, 1000, 100 + kLogLineWrapCost);
  std::vector<std::wstring> pieces;
  for (const LogStep& step : AllSteps(steps)) pieces.push_back(step.append);
  std::vector<std::wstring> expected = {L"abcdefghij", L"klmnopqrst", L"uvwxy\r\n", L"z\r\n"};
  EXPECT_EQ(pieces, expected);
}

// Nor does a piece end between the CR and the LF of a line break.
TEST(LogSteps, NeverCutsALineBreak) {
  const wchar_t* texts[] = {L"abcdefghi"};
  LogSteps steps;
  steps.Plan(0, texts, 1, 10);
  std::vector<std::wstring> pieces;
  for (const LogStep& step : AllSteps(steps)) pieces.push_back(step.append);
  std::vector<std::wstring> expected = {L"abcdefghi", L"\r\n"};
  EXPECT_EQ(pieces, expected);
}

TEST(LogSteps, NeverCutsASurrogatePair) {
  std::wstring line = L"ab";
  for (int i = 0; i < 6; ++i) line += L"\xD83D\xDE00";
  const wchar_t* texts[] = {line.c_str()};
  LogSteps steps;
  steps.Plan(0, texts, 1, 5);
  std::wstring joined;
  for (const LogStep& step : AllSteps(steps)) {
    ASSERT_FALSE(step.append.empty());
    EXPECT_LE(step.append.size(), 5u);
    wchar_t last = step.append.back();
    EXPECT_FALSE(last >= 0xD800 && last <= 0xDBFF) << "a piece ends inside a pair";
    joined += step.append;
  }
  EXPECT_EQ(joined, line + L"\r\n");
}

// The box's text after the steps is what the trimming rule leaves after appending the
// lines one by one (simulated here on a plain string). Around the threshold, a box of
// exactly 60000 units is not trimmed and one of 60001 is.
TEST(LogSteps, TheStepsLeaveWhatLineByLineAppendingLeaves) {
  struct Case {
    size_t boxLength;
    size_t lineCount, lineLength;
  } cases[] = {{0, 3, 10},    {59990, 1, 5},     {60000, 1, 5},  {60001, 1, 5}, {59999, 2, 0},
               {59998, 2, 0}, {50000, 40, 8191}, {0, 20000, 11}, {61000, 1, 0}};
  for (const Case& c : cases) {
    std::wstring box(c.boxLength, L'o');
    std::vector<std::wstring> lines;
    lines.reserve(c.lineCount);
    for (size_t i = 0; i < c.lineCount; ++i)
      lines.push_back(std::wstring(c.lineLength, static_cast<wchar_t>(L'a' + i % 26)));
    std::wstring expected = box;
    for (const std::wstring& line : lines) {
      if (expected.size() > 60000) expected.erase(0, 20000);
      expected += line + L"\r\n";
    }
    std::vector<const wchar_t*> texts = Pointers(lines);
    LogSteps steps;
    steps.Plan(box.size(), texts.data(), texts.size());
    std::vector<LogStep> all = AllSteps(steps);
    for (size_t i = 0; i < all.size(); ++i) {
      if (i > 0) {
        EXPECT_EQ(all[i].deleteFromFront, 0u) << "only the first step deletes";
        EXPECT_LE(StepCost(L"", all[i]), kMaxLogStepWrapCost);
      }
      EXPECT_LE(all[i].append.size(), kMaxLogStepUnits);
    }
    EXPECT_EQ(Applied(box, all), expected) << c.boxLength << " " << c.lineCount << "x" << c.lineLength;
  }
}

// Batch after batch on one box that started empty, as the window feeds it: long lines
// without blanks (a flood of long lines), short ones and mixes. The box holds exactly what
// line-by-line appending leaves, and no step costs more than a step may, the deletions
// included: a deletion that would end inside a long line deletes the whole box instead,
// and the rest of its text goes in again in pieces.
TEST(LogSteps, BatchAfterBatchEveryStepStaysCheap) {
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % below;
  };
  std::wstring box;
  LogSteps steps;
  size_t partDeletions = 0, wholeDeletions = 0;
  for (int batch = 0; batch < 300; ++batch) {
    std::vector<std::wstring> lines(1 + next(batch % 7 == 0 ? 400 : 5));
    for (std::wstring& line : lines) {
      size_t length = batch % 7 == 0 ? next(40) : next(8192);
      for (size_t i = 0; i < length; ++i) line += static_cast<wchar_t>(L'a' + (i + static_cast<size_t>(batch)) % 26);
      if (batch % 3 == 0 && length > 20) line[length / 2] = L' ';
    }
    std::wstring expected = LineByLine(box, lines);
    std::vector<const wchar_t*> texts = Pointers(lines);
    steps.Plan(box.size(), texts.data(), texts.size());
    while (!steps.Empty()) {
      LogStep step = steps.TakeNext();
      ASSERT_LE(StepCost(box, step), kMaxLogStepWrapCost) << "batch " << batch;
      if (step.deleteFromFront > 0) ++(step.deleteFromFront < box.size() ? partDeletions : wholeDeletions);
      box = Applied(box, {step});
    }
    ASSERT_EQ(box, expected) << "batch " << batch;
  }
  EXPECT_GT(partDeletions, 0u);
  EXPECT_GT(wholeDeletions, 0u);
}

// A trim (here of the first 20000 units) that ends inside a line makes the box lay out the
// rest of that line anew. When that rest costs more than a step may (here a line of 100
// units), the whole box is deleted and its rest appended again in pieces; otherwise only
// the trim is deleted. The box holds two lines that put the trim's end, then a long one.
TEST(LogSteps, ATrimEndingInsideALineTooCostlyForAStepRewritesTheBox) {
  const uint64_t maxWrapCost = LineCost(100);
  struct Case {
    const char* what;
    size_t first, second;  // units of the first two lines, without their line breaks
    bool whole;
  } cases[] = {
      {"at a line break, before a long line", 19998, 8000, false},
      {"between the CR and the LF", 19999, 8000, false},
      {"one unit into a long line", 19997, 8000, true},
      {"the line's rest costs exactly a step", 19000, 1096, false},  // it ends at 20100
      {"the line's rest one unit longer", 19000, 1097, true},
  };
  for (const Case& c : cases) {
    size_t serial = 0;
    std::vector<std::wstring> lines = NumberedLines({c.first, c.second, 40000}, &serial);
    std::vector<const wchar_t*> texts = Pointers(lines);
    LogSteps steps;
    steps.Plan(0, texts.data(), texts.size());
    const std::wstring box = Applied(L"", AllSteps(steps));
    const wchar_t* next[] = {L"z"};
    steps.Plan(box.size(), next, 1, kMaxLogStepUnits, maxWrapCost);
    std::vector<LogStep> all = AllSteps(steps);
    ASSERT_FALSE(all.empty()) << c.what;
    EXPECT_EQ(all[0].deleteFromFront, c.whole ? box.size() : 20000u) << c.what;
    if (!c.whole) {
      EXPECT_EQ(all.size(), 2u) << c.what << ": the trim, then the new line";
    }
    std::wstring applied = box;
    for (const LogStep& step : all) {
      EXPECT_LE(StepCost(applied, step), maxWrapCost) << c.what;
      applied = Applied(applied, {step});
    }
    EXPECT_EQ(applied, LineByLine(box, {L"z"})) << c.what;
  }
}

// The rewrite appends the box's own text again, so it must be the text the box holds: the
// steps follow it from an empty box and forget it when the box changes by other means (it
// lost its front, or a plan was dropped before all its steps were taken) until the box is
// deleted whole. Each history ends with a batch whose trim ends inside a line too long for
// a step: rewritten when the text is known, else only the trim is deleted. Where the steps
// could go on assuming a text, the lengths make it as long as the box's, so only its
// content tells it apart.
TEST(LogSteps, TheRewriteTakesTheTextTheBoxHolds) {
  enum Kind { kBatch, kPending, kReplace, kDrop, kCut };
  enum First { kAppend, kFront, kWhole };
  struct Event {
    Kind kind;
    std::vector<size_t> lines;  // the batch's line lengths
    size_t count;               // kPending: steps taken; kCut: units the box loses
    First first;                // kBatch: what its first step does
  };
  auto batch = [](std::vector<size_t> lines, First first) { return Event{kBatch, std::move(lines), 0, first}; };
  // Planned, and `taken` of its steps taken: the rest is left for kReplace or kDrop.
  auto pending = [](std::vector<size_t> lines, size_t taken) {
    return Event{kPending, std::move(lines), taken, kAppend};
  };
  auto replace = [](std::vector<size_t> lines) { return Event{kReplace, std::move(lines), 0, kWhole}; };
  const Event drop{kDrop, {}, 0, kAppend};
  auto cut = [](size_t units) { return Event{kCut, {}, units, kAppend}; };
  // 61004 units; a trim of 20000 ends 998 units into the 30000-unit line.
  const std::vector<size_t> longMiddle = {19000, 30000, 11998};
  // On 60001 units they trim four times, 80000 units in all: the box is deleted whole and
  // ends as long as it was, a trim of 20000 then ending inside the 29998-unit line.
  const std::vector<size_t> pushOut = {19998, 29998, 19998, 9998};
  struct Case {
    const char* what;
    std::vector<Event> events;
  } cases[] = {
      {"a rewrite that appends as much as it trims",
       {batch(longMiddle, kAppend), batch({19998}, kWhole), batch({10}, kWhole)}},
      {"the box lost a unit at its front", {batch(longMiddle, kAppend), cut(1), batch({10}, kFront)}},
      {"a rewrite dropped before its first step",
       {batch(longMiddle, kAppend), pending({19998}, 0), drop, batch({10}, kFront)}},
      {"a rewrite dropped half done", {batch(longMiddle, kAppend), pending({19998}, 2), drop, batch({10}, kAppend)}},
      {"steps replaced by a text as long as theirs",
       {batch({59999}, kAppend), pending({19998}, 0), replace(pushOut), batch({10}, kWhole)}},
      {"steps replaced on a box that lost its front",
       {batch({59999}, kAppend), cut(3), pending({1}, 0), replace(pushOut), batch({10}, kWhole)}},
      {"a batch that deletes the whole of a box that lost its front",
       {batch({59999}, kAppend), cut(3), batch({1}, kAppend), batch(pushOut, kWhole), batch({10}, kWhole)}},
  };
  for (const Case& c : cases) {
    LogSteps steps;
    std::wstring box;
    std::wstring expected;  // what the box holds once the steps planned are taken
    size_t serial = 0;
    for (size_t e = 0; e < c.events.size(); ++e) {
      const Event& event = c.events[e];
      std::vector<std::wstring> lines = NumberedLines(event.lines, &serial);
      std::vector<const wchar_t*> texts = Pointers(lines);
      switch (event.kind) {
        case kBatch:
        case kPending:
          ASSERT_TRUE(steps.Empty()) << c.what << ", event " << e;
          expected = LineByLine(box, lines);
          steps.Plan(box.size(), texts.data(), texts.size());
          break;
        case kReplace:
          expected = LineByLine(expected, lines);
          ASSERT_TRUE(steps.PlanOver(box.size(), texts.data(), texts.size())) << c.what << ", event " << e;
          break;
        case kDrop:
          steps.Clear();
          expected = box;
          break;
        case kCut:
          box.erase(0, event.count);
          expected = box;
          break;
      }
      if (event.kind == kPending) {
        for (size_t i = 0; i < event.count; ++i) box = Applied(box, {steps.TakeNext()});
        continue;
      }
      if (event.kind != kBatch && event.kind != kReplace) continue;
      std::vector<LogStep> all = AllSteps(steps);
      ASSERT_FALSE(all.empty()) << c.what << ", event " << e;
      First first = all[0].deleteFromFront == 0 ? kAppend : all[0].deleteFromFront < box.size() ? kFront : kWhole;
      EXPECT_EQ(first, event.first) << c.what << ", event " << e;
      box = Applied(box, all);
      ASSERT_EQ(box, expected) << c.what << ", event " << e;
    }
  }
}

// A batch whose text would push everything out of the box replaces the steps left of the
// one before: the box is deleted whole and the batch's kept text goes in, in cheap steps.
// A batch that would keep some of what the steps leave does not; its text follows them.
// Either way the box ends with what line-by-line appending leaves.
TEST(LogSteps, TextThatPushesEverythingOutReplacesTheStepsLeft) {
  struct Case {
    const char* what;
    size_t boxLength;  // of letters o, before the first batch
    size_t firstCount, firstLength;
    size_t stepsTaken;  // of the first batch's steps, before the second batch comes
    size_t secondCount, secondLength;
    bool replaced;
  } cases[] = {
      {"long lines after long lines", 0, 10, 8000, 2, 10, 8000, true},
      {"the first step, a deletion, not yet taken", 70000, 2, 8000, 0, 12, 8000, true},
      {"short lines keep most of the box", 0, 10, 8000, 2, 3, 10, false},
      {"one long line is not enough", 0, 10, 8000, 5, 1, 8000, false},
      {"nothing left to replace", 0, 1, 10, 1, 12, 8000, false},
      // 60000 units planned: no trim before the first line, then three of 20000.
      {"the steps' text pushed out exactly", 0, 1, 59998, 0, 4, 19998, true},
      // 60001 units planned: three trims keep its last unit.
      {"one unit of the steps' text kept", 0, 1, 59999, 0, 3, 19998, false},
  };
  for (const Case& c : cases) {
    std::wstring box(c.boxLength, L'o');
    std::vector<std::wstring> first(c.firstCount, std::wstring(c.firstLength, L'a'));
    std::vector<std::wstring> second(c.secondCount, std::wstring(c.secondLength, L'b'));
    for (size_t i = 0; i < first.size(); ++i) first[i][i] = L'A';
    for (size_t i = 0; i < second.size(); ++i) second[i][i] = L'B';
    std::wstring expected = LineByLine(LineByLine(box, first), second);
    std::vector<const wchar_t*> firstTexts = Pointers(first);
    std::vector<const wchar_t*> secondTexts = Pointers(second);
    LogSteps steps;
    steps.Plan(box.size(), firstTexts.data(), firstTexts.size());
    for (size_t i = 0; i < c.stepsTaken; ++i) box = Applied(box, {steps.TakeNext()});
    bool replaced = steps.PlanOver(box.size(), secondTexts.data(), secondTexts.size());
    EXPECT_EQ(replaced, c.replaced) << c.what;
    if (replaced) {
      ASSERT_FALSE(steps.Empty()) << c.what;
      if (!box.empty()) {
        LogStep deletion = steps.TakeNext();
        EXPECT_EQ(deletion.deleteFromFront, box.size()) << c.what;
        box = Applied(box, {deletion});
      }
    } else {
      box = Applied(box, AllSteps(steps));
      steps.Plan(box.size(), secondTexts.data(), secondTexts.size());
    }
    while (!steps.Empty()) {
      LogStep step = steps.TakeNext();
      EXPECT_LE(StepCost(box, step), kMaxLogStepWrapCost) << c.what;
      box = Applied(box, {step});
    }
    EXPECT_EQ(box, expected) << c.what;
  }
}

TEST(LogSteps, ClearDropsWhatIsLeft) {
  const wchar_t* texts[] = {L"x"};
  LogSteps steps;
  steps.Plan(70000, texts, 1);
  ASSERT_FALSE(steps.Empty());
  steps.Clear();
  EXPECT_TRUE(steps.Empty());
}

}  // namespace
