/*
 * Feeds tool output lines to ClassifyToolLine and ApplyToolLine and checks the resulting
 * LineEffect: kind, stage text, bar position, error text and what LoggedText returns. ToolRun
 * carries the stage index and count from one line to the next, because a progress line is placed
 * within the stage set before it. The expected bars follow (index - 1 + fraction) * 1000 / count,
 * cut toward zero and held within int32_t. Error and plain texts are compared by address: they
 * point into the caller's line, which must therefore outlive the effect.
 */
#include "tool_line_protocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <string>

namespace {

// One effect is reused for every Apply on a run, so a flag or pointer left over from the previous
// line would show in the next check.
struct ToolRun {
  int32_t stageIndex = 0;
  int32_t stageCount = 1;
  bool chineseUi = false;
  LineEffect effect;
  void Apply(const wchar_t* line) { ApplyToolLine(line, stageIndex, stageCount, chineseUi, &effect); }
};

// Words that take arguments match only with their trailing blank, while "@done" must be the whole
// line. Case and a leading blank count as well.
TEST(ClassifyToolLine, PrefixesDecideInOrder) {
  struct Case {
    const wchar_t* line;
    LineKind kind;
  } cases[] = {
      {L"@progress 1 2", LineKind::Progress},
      {L"@progress ", LineKind::Progress},
      {L"@progress", LineKind::Plain},
      {L"@progressx 1", LineKind::Plain},
      {L"@stage 1 7 check", LineKind::Stage},
      {L"@stage ", LineKind::Stage},
      {L"@stage", LineKind::Plain},
      {L"@done", LineKind::Done},
      {L"@done ", LineKind::Plain},
      {L" @done", LineKind::Plain},
      {L"@DONE", LineKind::Plain},
      {L"@error boom", LineKind::Error},
      {L"@error ", LineKind::Error},
      {L"@error", LineKind::Plain},
      {L"@Error x", LineKind::Plain},
      {L"", LineKind::Plain},
      {L"plain text", LineKind::Plain},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyToolLine(c.line), c.kind) << c.line;
}

// The steps depend on their order: "@progress 50 100" names no stage and gets 357 from the 3 of 7
// stored just before, (2 + 0.5) * 1000 / 7.
TEST(ApplyToolLine, WorkedExampleOfSevenStages) {
  struct Step {
    const wchar_t* line;
    const wchar_t* stageText;  // null: unchanged
    int32_t bar;
  } steps[] = {
      {L"@stage 1 7 check", L"1/7  Checking the IPA", 0},
      {L"@stage 3 7 player data", L"3/7  Converting the player data", 285},
      {L"@progress 50 100", nullptr, 357},
      {L"@stage 7 7 icon", L"7/7  Setting the icon", 857},
      {L"@progress 1 1", nullptr, 1000},
      {L"@done", L"Done", 1000},
  };
  ToolRun run;
  for (const Step& s : steps) {
    run.Apply(s.line);
    EXPECT_TRUE(run.effect.setPosition) << s.line;
    EXPECT_EQ(run.effect.position, s.bar) << s.line;
    EXPECT_EQ(run.effect.setStageText, s.stageText != nullptr) << s.line;
    if (s.stageText != nullptr) {
      EXPECT_STREQ(run.effect.stageText, s.stageText) << s.line;
    }
  }
  EXPECT_EQ(run.stageIndex, 7);
  EXPECT_EQ(run.stageCount, 7);
}

// With fewer than two leading integers the whole rest serves as the stage word, so "3 x" shows
// "3/1  3 x". Blanks before the word are skipped, but blanks inside or after it stay and make the
// lookup miss.
TEST(ApplyToolLine, StageLines) {
  struct Case {
    const wchar_t* line;
    bool chinese;
    const wchar_t* text;
    // The stored count can differ from the one shown: "2 0 check" reads "2/0" but stores 1, which
    // keeps the division valid and gives (2 - 1) * 1000 / 1 = 1000.
    int32_t index, count, bar;
  } cases[] = {
      {L"@stage 3 7", false, L"3/7  ", 3, 7, 285},
      {L"@stage 3 7 ", false, L"3/7  ", 3, 7, 285},
      {L"@stage check", false, L"0/1  Checking the IPA", 0, 1, -1000},
      {L"@stage 3 x", false, L"3/1  3 x", 3, 1, 2000},
      {L"@stage 2 0 check", false, L"2/0  Checking the IPA", 2, 1, 1000},
      {L"@stage 2 -5 check", false, L"2/-5  Checking the IPA", 2, 1, 1000},
      {L"@stage 4 7 Icon", false, L"4/7  Icon", 4, 7, 428},
      {L"@stage 4 7 icon ", false, L"4/7  icon ", 4, 7, 428},
      {L"@stage 4 7   asset bundles", false, L"4/7  Converting shaders and textures (the longest step)", 4, 7, 428},
      {L"@stage 4 7 player  data", false, L"4/7  player  data", 4, 7, 428},
      {L"@stage +4\t7\tapk", true, L"4/7  製作並簽署 APK", 4, 7, 428},
      {L"@stage 1 2 icon", true, L"1/2  設定圖示", 1, 2, 0},
      {L"@stage -3 4 image", false, L"-3/4  Preparing the game code's data", -3, 4, -1000},
      {L"@stage 99999999999 2 x", false, L"2147483647/2  x", INT32_MAX, 2, INT32_MAX},
      {L"@stage -99999999999 -99999999999 x", false, L"-2147483648/-2147483648  x", INT32_MIN, 1, INT32_MIN},
      {L"@stage 1 99999999999 check", false, L"1/2147483647  Checking the IPA", 1, INT32_MAX, 0},
      {L"@stage ", false, L"0/1  ", 0, 1, -1000},
  };
  for (const Case& c : cases) {
    ToolRun run;
    run.chineseUi = c.chinese;
    // A count of 4 from an earlier line shows that "@stage check" resets it to 1 instead of
    // keeping it.
    run.stageCount = 4;
    run.Apply(c.line);
    EXPECT_EQ(run.effect.kind, LineKind::Stage) << c.line;
    EXPECT_STREQ(run.effect.stageText, c.text) << c.line;
    EXPECT_STREQ(LoggedText(run.effect), c.text) << c.line;
    EXPECT_EQ(run.effect.errorText, nullptr) << c.line;
    EXPECT_EQ(run.stageIndex, c.index) << c.line;
    EXPECT_EQ(run.stageCount, c.count) << c.line;
    EXPECT_EQ(run.effect.position, c.bar) << c.line;
  }
}

TEST(ApplyToolLine, LongStageTextIsCutTo255) {
  // The prefix "1/2  " takes 5 of the 255 units, which leaves room for 250 of the 400 letters.
  std::wstring line = L"@stage 1 2 " + std::wstring(400, L'k');
  ToolRun run;
  run.Apply(line.c_str());
  EXPECT_EQ(std::wcslen(run.effect.stageText), 255u);
  EXPECT_EQ(std::wstring(run.effect.stageText), (L"1/2  " + std::wstring(250, L'k')));
}

// A missing second number counts as 1, and a total that is zero, negative or NaN gives fraction 0.
// The bar is not clamped to 0..1000: 150 of 100 gives 1500, and half of stage 0 of 4 gives -125.
TEST(ApplyToolLine, ProgressLines) {
  struct Case {
    int32_t stageIndex, stageCount;
    const wchar_t* line;
    int32_t bar;
  } cases[] = {
      {1, 1, L"@progress 0.25", 250},
      {1, 1, L"@progress 3 0", 0},
      {1, 1, L"@progress 3 -1", 0},
      {1, 1, L"@progress 3 nan", 0},
      {1, 1, L"@progress 150 100", 1500},
      {0, 4, L"@progress 1 2", -125},
      {0, 4, L"@progress 1 1", 0},
      {2, 4, L"@progress ", 250},
      {2, 4, L"@progress x 5", 250},
      {2, 4, L"@progress 1 x", 500},
      {1, 1, L"@progress -0.5", -500},
      {1, 1, L"@progress 0.9999", 999},
      {1, 1, L"@progress 1e300", INT32_MAX},
      {1, 1, L"@progress -1e300", INT32_MIN},
      {1, 1, L"@progress inf", INT32_MAX},
      {1, 1, L"@progress -infinity 1", INT32_MIN},
      {1, 1, L"@progress nan", 0},
      {1, 1, L"@progress inf inf", 0},
      {1, 1, L"@progress 0x1p-1", 500},
      {1, 1, L"@progress 1e400 1e400", 0},
      {1, 1, L"@progress 2147483.6475", 2147483647},
      {1, 1, L"@progress 2147483.6485", INT32_MAX},
      {1, 1, L"@progress -2147483.6475", -2147483647},
      {1, 1, L"@progress -2147483.6495", INT32_MIN},
      {INT32_MIN, 1, L"@progress 0", INT32_MIN},
      {INT32_MAX, 2, L"@progress 1", INT32_MAX},
  };
  for (const Case& c : cases) {
    ToolRun run;
    run.stageIndex = c.stageIndex;
    run.stageCount = c.stageCount;
    run.Apply(c.line);
    EXPECT_EQ(run.effect.kind, LineKind::Progress) << c.line;
    EXPECT_TRUE(run.effect.setPosition) << c.line;
    EXPECT_EQ(run.effect.position, c.bar) << c.line;
    EXPECT_FALSE(run.effect.setStageText) << c.line;
    // Null means that nothing is logged, unlike an empty plain line, which gives a pointer to an
    // empty text.
    EXPECT_EQ(LoggedText(run.effect), nullptr) << c.line;
    EXPECT_EQ(run.stageIndex, c.stageIndex) << c.line;
    EXPECT_EQ(run.stageCount, c.stageCount) << c.line;
  }
}

TEST(ApplyToolLine, DoneErrorAndPlainLines) {
  ToolRun run;
  run.stageIndex = 3;
  run.stageCount = 5;
  run.chineseUi = true;
  // Done fills the bar whatever the stage: 3 of 5 stays stored, yet the position is 1000.
  run.Apply(L"@done");
  EXPECT_STREQ(run.effect.stageText, L"完成");
  EXPECT_EQ(run.effect.position, 1000);
  EXPECT_EQ(LoggedText(run.effect), nullptr);
  EXPECT_EQ(run.stageIndex, 3);
  EXPECT_EQ(run.stageCount, 5);

  const wchar_t* error = L"@error The IPA is not version 2.3.1";
  run.Apply(error);
  EXPECT_EQ(run.effect.kind, LineKind::Error);
  // The prefix "@error " is 7 units long, so the message starts at that offset in the same buffer.
  EXPECT_EQ(LoggedText(run.effect), error + 7);
  EXPECT_EQ(run.effect.errorText, error + 7);
  EXPECT_FALSE(run.effect.setPosition);
  EXPECT_FALSE(run.effect.setStageText);

  const wchar_t* emptyError = L"@error ";
  run.Apply(emptyError);
  EXPECT_STREQ(run.effect.errorText, L"");
  EXPECT_STREQ(LoggedText(run.effect), L"");

  for (const wchar_t* plain : {L"@done ", L"@progress", L"@error", L"@DONE", L""}) {
    run.Apply(plain);
    EXPECT_EQ(run.effect.kind, LineKind::Plain);
    EXPECT_EQ(LoggedText(run.effect), plain);
    EXPECT_EQ(run.effect.errorText, nullptr);
    EXPECT_FALSE(run.effect.setPosition);
    EXPECT_FALSE(run.effect.setStageText);
  }
  EXPECT_EQ(run.stageIndex, 3);
  EXPECT_EQ(run.stageCount, 5);
}

// The effect's pointers never point into the effect, so a copy outlives the original and
// the next line: a stage line's logged text is the copy's own stage text.
TEST(ApplyToolLine, EffectsCanBeCopied) {
  ToolRun run;
  run.Apply(L"@stage 2 7 extract");
  LineEffect copy = run.effect;
  run.Apply(L"@stage 3 7 check");
  // Compares addresses: the text must come from the copy's own buffer, as the run's effect now
  // holds stage 3.
  EXPECT_EQ(LoggedText(copy), copy.stageText);
  EXPECT_STREQ(LoggedText(copy), L"2/7  Extracting the game data");

  // A plain line's text stays in the caller's buffer, so reusing the run's effect leaves the
  // copy's pointer valid.
  const wchar_t* plain = L"copied level_1.bundle";
  run.Apply(plain);
  copy = run.effect;
  run.Apply(L"@progress 1 2");
  EXPECT_EQ(LoggedText(copy), plain);
}

}  // namespace
