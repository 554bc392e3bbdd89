/*
 * Checks how the tool's pending output is taken in batches. LineBatchLength tells how many
 * messages from the front of the queue may go together, and ApplyLineBatch folds their lines into
 * one combined effect: the last stage text and bar position, all log texts and the error messages.
 * The stage index and count are passed in and updated, so progress lines in a later batch still
 * know their stage.
 */
#include "line_batch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace {

wchar_t kPlain[] = L"copied level_1.bundle";
wchar_t kProgress[] = L"@progress 1 2";
wchar_t kError[] = L"@error The IPA is damaged";
wchar_t kErrorWithoutBlank[] = L"@error";  // a plain line

// Pending messages written as letters: p plain, g progress, e error, E "@error" without its
// blank, _ an empty line, x an exit.
std::deque<ToolMessage> Pending(const char* letters) {
  std::deque<ToolMessage> pending;
  for (const char* c = letters; *c != '\0'; ++c) {
    // '_' matches none of the letters below, so its message goes in as constructed, which serves
    // as the empty line.
    ToolMessage message;
    if (*c == 'x') {
      message.isExit = true;
      message.exitCode = 3;
    }
    if (*c == 'p') message.line = kPlain;
    if (*c == 'g') message.line = kProgress;
    if (*c == 'e') message.line = kError;
    if (*c == 'E') message.line = kErrorWithoutBlank;
    pending.push_back(message);
  }
  return pending;
}

// An error line is the last one of its batch, an exit is never part of one: "pep" gives 2, the
// plain line and the error, and "ppxp" gives 2, the lines before the exit. 0 means that the queue
// is empty or has an exit at its front.
TEST(LineBatchLength, EndsAtTheFirstErrorLineOrBeforeAnExit) {
  struct Case {
    const char* pending;
    size_t length;
  } cases[] = {
      {"", 0},    {"x", 0},   {"xp", 0},  {"p", 1},   {"pgp", 3}, {"ppxp", 2}, {"e", 1},   {"pep", 2}, {"pee", 2},
      {"eep", 1}, {"__p", 3}, {"_ep", 2}, {"pEp", 3}, {"pEe", 3}, {"p_x", 2},  {"gex", 2}, {"pxe", 1}, {"ppppe", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(LineBatchLength(Pending(c.pending)), c.length) << c.pending;
}

// With false as the second argument an error no longer ends the batch, but an exit still does:
// "eexp" gives 2.
TEST(LineBatchLength, ErrorLinesGoOnWhileABoxIsOpen) {
  struct Case {
    const char* pending;
    size_t length;
  } cases[] = {{"pep", 3}, {"eee", 3}, {"eexp", 2}, {"x", 0}};
  for (const Case& c : cases) EXPECT_EQ(LineBatchLength(Pending(c.pending), false), c.length) << c.pending;
}

// kPlain is 21 units long.
TEST(LineBatchLength, StopsAtItsLimitsButTakesAtLeastOneLine) {
  // Two lines of 21 units just fit into 42; with 41 the second is left for later. Empty lines cost
  // no units, so "__ppp" with 21 gives 3. The first line is taken even with a limit of 0, since
  // otherwise the queue would never get shorter.
  struct Case {
    const char* pending;
    size_t maxLines, maxUnits;
    size_t length;
  } cases[] = {
      {"ppppp", 3, 1000, 3}, {"ppppp", 5, 1000, 5}, {"ppppp", 100, 42, 2}, {"ppppp", 100, 41, 1},
      {"ppppp", 100, 0, 1},  {"ppppp", 1, 0, 1},    {"__ppp", 100, 21, 3}, {"pep", 100, 1000, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineBatchLength(Pending(c.pending), true, c.maxLines, c.maxUnits), c.length)
        << c.pending << " " << c.maxLines << " " << c.maxUnits;
}

// The bar runs from 0 to 1000, shared equally among the stages, with fractions cut off. Progress 1
// of 4 in stage 2 of 4 gives (1 + 1/4) / 4 * 1000 = 312.5, so 312. A later line overrides an
// earlier one: a stage after "@done" sets the bar back to 0. Progress and done lines are not
// logged, and "@done" leaves the stage index as it was.
TEST(ApplyLineBatch, CombinesTheRunsEffects) {
  // clang-format off
  struct Case {
    const char* what;
    std::vector<const wchar_t*> lines;
    bool chineseUi;
    int32_t stageIndexBefore, stageCountBefore;
    const wchar_t* stageText;  // null: not set
    bool setsPosition;
    int32_t position;
    std::vector<std::wstring> logTexts;
    // An empty text differs from null: "@error " with nothing after its blank still counts as an
    // error.
    const wchar_t* errorText;  // null: none
    int32_t stageIndex, stageCount;
  } cases[] = {
      {"nothing", {}, false, 0, 1, nullptr, false, 0, {}, nullptr, 0, 1},
      {"only line messages without text", {nullptr, nullptr}, false, 2, 3, nullptr, false, 0, {}, nullptr, 2, 3},
      {"two stages: the last text and bar show, both stage texts are logged",
       {L"@stage 1 4 check", L"@progress 1 2", L"copied a.bundle", L"@stage 2 4 extract", L"@progress 1 4"},
       false, 0, 1, L"2/4  Extracting the game data", true, 312,
       {L"1/4  Checking the IPA", L"copied a.bundle", L"2/4  Extracting the game data"}, nullptr, 2, 4},
      {"plain lines after a stage keep its bar",
       {L"@stage 3 4 image", L"a", nullptr, L"b"}, false, 0, 1, L"3/4  Preparing the game code's data", true, 500,
       {L"3/4  Preparing the game code's data", L"a", L"b"}, nullptr, 3, 4},
      {"progress only moves the bar", {L"@progress 1 4", L"@progress 3 4"}, false, 2, 4, nullptr, true, 437, {},
       nullptr, 2, 4},
      {"done last", {L"@stage 4 4 icon", L"@progress 1 1", L"@done"}, false, 0, 1, L"Done", true, 1000,
       {L"4/4  Setting the icon"}, nullptr, 4, 4},
      {"a stage after done", {L"@done", L"@stage 1 2 x"}, false, 0, 1, L"1/2  x", true, 0, {L"1/2  x"}, nullptr, 1, 2},
      {"in Chinese", {L"@stage 1 2 apk", L"@done"}, true, 0, 1, L"完成", true, 1000, {L"1/2  製作並簽署 APK"},
       nullptr, 1, 2},
      {"an error line last", {L"x", L"@error The IPA is damaged"}, false, 0, 1, nullptr, false, 0,
       {L"x", L"The IPA is damaged"}, L"The IPA is damaged", 0, 1},
      {"an empty error message", {L"@error "}, false, 0, 1, nullptr, false, 0, {L""}, L"", 0, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Copies, because the call updates them through references while the row is const.
    int32_t stageIndex = c.stageIndexBefore;
    int32_t stageCount = c.stageCountBefore;
    BatchEffect run = ApplyLineBatch(c.lines.data(), c.lines.size(), stageIndex, stageCount, c.chineseUi);
    EXPECT_EQ(run.setStageText, c.stageText != nullptr) << c.what;
    if (c.stageText != nullptr) {
      EXPECT_STREQ(run.stageText, c.stageText) << c.what;
    }
    EXPECT_EQ(run.setPosition, c.setsPosition) << c.what;
    if (c.setsPosition) {
      EXPECT_EQ(run.position, c.position) << c.what;
    }
    EXPECT_EQ(run.logTexts, c.logTexts) << c.what;
    // An ASSERT, because errorTexts[0] below would read past the end of an empty list. A failure
    // here ends the whole test, so the later rows do not run.
    ASSERT_EQ(run.errorTexts.size(), c.errorText != nullptr ? 1u : 0u) << c.what;
    if (c.errorText != nullptr) {
      EXPECT_STREQ(run.errorTexts[0], c.errorText) << c.what;
    }
    EXPECT_EQ(stageIndex, c.stageIndex) << c.what;
    EXPECT_EQ(stageCount, c.stageCount) << c.what;
  }
}

// The error messages point into their lines, in order: the shell keeps the lines until
// it has taken the messages for their boxes.
TEST(ApplyLineBatch, EveryErrorMessageStaysInItsLine) {
  const wchar_t* lines[] = {kError, kPlain, kError};
  int32_t stageIndex = 0, stageCount = 1;
  BatchEffect run = ApplyLineBatch(lines, 3, stageIndex, stageCount, false);
  ASSERT_EQ(run.errorTexts.size(), 2u);
  // "@error " is 7 units long, so the message starts there. Comparing the pointers shows that the
  // text was not copied. The plain line and second error also show that ApplyLineBatch handles all
  // the lines it is given and does not stop at an error itself.
  EXPECT_EQ(run.errorTexts[0], lines[0] + 7);
  EXPECT_EQ(run.errorTexts[1], lines[2] + 7);
}

// Every stage line's text is logged as it was, though each line's effect is worked out in
// the same place.
TEST(ApplyLineBatch, ManyStageLinesLogTheirOwnTexts) {
  std::vector<std::wstring> texts;
  std::vector<const wchar_t*> lines;
  std::vector<std::wstring> expected;
  // All texts are in place before the first c_str() is taken below: a growing vector moves its
  // strings, which can leave pointers to short ones dangling.
  for (int i = 1; i <= 300; ++i) texts.push_back(L"@stage " + std::to_wstring(i) + L" 300 key");
  lines.reserve(texts.size());
  for (const std::wstring& text : texts) lines.push_back(text.c_str());
  for (int i = 1; i <= 300; ++i) expected.push_back(std::to_wstring(i) + L"/300  key");
  int32_t stageIndex = 0, stageCount = 1;
  BatchEffect run = ApplyLineBatch(lines.data(), lines.size(), stageIndex, stageCount, false);
  EXPECT_EQ(run.logTexts, expected);
  EXPECT_STREQ(run.stageText, L"300/300  key");
}

}  // namespace
