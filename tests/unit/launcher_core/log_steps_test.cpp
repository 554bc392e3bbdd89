#include "log_steps.h"

#include <gtest/gtest.h>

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

// Lines of 4, 2, 12, 4 and 2 units with their line breaks, under a cost limit of 20.
TEST(LogSteps, PiecesKeepTheSumOfTheirLinesSquaredLengthsUnderTheLimit) {
  const wchar_t* texts[] = {L"aa", L"", L"bbbbbbbbbb", L"cc", L""};
  LogSteps steps;
  steps.Plan(0, texts, 5, 1000, 20);
  std::vector<std::wstring> pieces;
  for (const LogStep& step : AllSteps(steps)) pieces.push_back(step.append);
  // 16 + 4 = 20 fits; "bbbbbbbbbb\r\n" (144) alone is over but goes alone; 16 + 4 again.
  std::vector<std::wstring> expected = {L"aa\r\n\r\n", L"bbbbbbbbbb\r\n", L"cc\r\n\r\n"};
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
    std::vector<const wchar_t*> texts;
    texts.reserve(lines.size());
    for (const std::wstring& line : lines) texts.push_back(line.c_str());
    LogSteps steps;
    steps.Plan(box.size(), texts.data(), texts.size());
    std::vector<LogStep> all = AllSteps(steps);
    for (size_t i = 0; i < all.size(); ++i) {
      if (i > 0) {
        EXPECT_EQ(all[i].deleteFromFront, 0u) << "only the first step deletes";
      }
      EXPECT_LE(all[i].append.size(), kMaxLogStepUnits);
    }
    EXPECT_EQ(Applied(box, all), expected) << c.boxLength << " " << c.lineCount << "x" << c.lineLength;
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
