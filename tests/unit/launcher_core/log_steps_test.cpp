#include "log_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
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

TEST(LogSteps, NothingToDoForNoTexts) {
  LogSteps steps;
  EXPECT_TRUE(steps.Empty());
  steps.Plan(100, nullptr, 0);
  EXPECT_TRUE(steps.Empty());
}

TEST(LogSteps, PiecesEndAfterALineBreakWhenThePieceHoldsOne) {
  const wchar_t* texts[] = {L"aaaa", L"bb", L"cccccccccc", L""};
  LogSteps steps;
  steps.Plan(0, texts, 4, 9);
  std::vector<std::wstring> pieces;
  for (const LogStep& step : AllSteps(steps)) {
    EXPECT_EQ(step.deleteFromFront, 0u);
    pieces.push_back(step.append);
  }
  // "aaaa\r\nbb\r\n" is 10 units: the first piece stops after "aaaa\r\n"; a line longer
  // than a piece is cut where the piece is full.
  std::vector<std::wstring> expected = {L"aaaa\r\n", L"bb\r\n", L"ccccccccc", L"c\r\n\r\n"};
  EXPECT_EQ(pieces, expected);
}

// Lines of 4, 2, 12, 4 and 2 units with their line breaks; each line costs its length
// squared plus the fixed cost of a line, and a piece at most 20 plus two fixed costs.
TEST(LogSteps, PiecesKeepTheSumOfTheirLinesCostsUnderTheLimit) {
  const wchar_t* texts[] = {L"aa", L"", L"bbbbbbbbbb", L"cc", L""};
  LogSteps steps;
  steps.Plan(0, texts, 5, 1000, 20 + 2 * kLogLineWrapCost);
  std::vector<std::wstring> pieces;
  for (const LogStep& step : AllSteps(steps)) pieces.push_back(step.append);
  // 16 + 4 = 20 fits; "bbbbbbbbbb\r\n" (144) fits alone; 16 + 4 again.
  std::vector<std::wstring> expected = {L"aa\r\n\r\n", L"bbbbbbbbbb\r\n", L"cc\r\n\r\n"};
  EXPECT_EQ(pieces, expected);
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
// lines one by one (simulated here on a plain string).
TEST(LogSteps, TheStepsLeaveWhatLineByLineAppendingLeaves) {
  struct Case {
    size_t boxLength;
    size_t lineCount, lineLength;
  } cases[] = {{0, 3, 10}, {59990, 1, 5}, {60001, 1, 5}, {50000, 40, 8191}, {0, 20000, 11}, {61000, 1, 0}};
  for (const Case& c : cases) {
    std::wstring box(c.boxLength, L'o');
    std::vector<std::wstring> lines;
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

// When the box was changed by other means than the steps (or a plan was dropped half
// done), its text is no longer known: the steps still leave what line-by-line appending
// leaves, from the box as it is.
TEST(LogSteps, ABoxChangedOtherwiseStillGetsTheExactText) {
  std::vector<std::wstring> lines(12, std::wstring(8000, L'x'));
  for (size_t i = 0; i < lines.size(); ++i) lines[i][i] = L'y';
  std::vector<const wchar_t*> texts = Pointers(lines);
  LogSteps steps;
  std::wstring box;
  steps.Plan(0, texts.data(), 8);
  box = Applied(box, AllSteps(steps));
  struct Change {
    const char* what;
    size_t keepFrom;  // the box loses its first units
    bool dropHalfDone;
  } changes[] = {{"front deleted", 3, false}, {"plan dropped", 0, true}};
  for (const Change& change : changes) {
    box.erase(0, change.keepFrom);
    std::wstring start = box;
    steps.Plan(box.size(), texts.data() + 8, 4);
    if (change.dropHalfDone) {
      box = Applied(box, {steps.TakeNext(), steps.TakeNext()});
      steps.Clear();
      start = box;
      steps.Plan(box.size(), texts.data() + 8, 4);
    }
    box = Applied(box, AllSteps(steps));
    EXPECT_EQ(box, LineByLine(start, {lines.begin() + 8, lines.end()})) << change.what;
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
