/*
 * Checks how tool output lines become a LineEffect, and how ScanTwoInts and ScanTwoDoubles read
 * pairs of numbers from wide text. The line tests drive ApplyToolLine through ToolRun, whose stage
 * index and count persist between lines and decide where a progress fraction lands on the bar. The
 * scanner tests use swscanf as the reference for ordinary input, and tables of fixed results for
 * numbers cut short and for integers out of range. Outputs are preset before a scan, so a value
 * written for a number that was not read is noticed.
 */
#include "tool_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <string>

namespace {

// Starts at stage 0 of 1, the state before a stage line has arrived. ApplyToolLine updates the
// index and count in place, so several Apply calls on one object act as one run.
struct ToolRun {
  int32_t stageIndex = 0;
  int32_t stageCount = 1;
  bool chineseUi = false;
  LineEffect effect;
  void Apply(const wchar_t* line) { ApplyToolLine(line, stageIndex, stageCount, chineseUi, &effect); }
};

// The blank after "@progress", "@stage" and "@error" is part of the prefix: without it the line is
// plain text. "@done" takes no arguments, so even one trailing blank makes it plain.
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

// Stage 3 of 7 starts at 2 * 1000 / 7 = 285 after truncation, and half of its work moves the bar
// to 2500 / 7 = 357. The full progress of stage 7 already reaches 1000, where "@done" keeps it.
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
    // A progress line leaves the flag off, so the label of the current stage stays as it was.
    EXPECT_EQ(run.effect.setStageText, s.stageText != nullptr) << s.line;
    if (s.stageText != nullptr) {
      EXPECT_STREQ(run.effect.stageText, s.stageText) << s.line;
    }
  }
  EXPECT_EQ(run.stageIndex, 7);
  EXPECT_EQ(run.stageCount, 7);
}

// Covers missing, non-positive and overflowing numbers as well as exact word lookup. An unknown
// word such as "Icon" is shown as it came. Numbers beyond int32_t clamp to its limits in both the
// text and the stored index.
TEST(ApplyToolLine, StageLines) {
  struct Case {
    const wchar_t* line;
    bool chinese;
    const wchar_t* text;
    // These are the values after the line: a count below 1 is stored as 1, although the text keeps
    // the number sent, as in "2/-5".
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
    // Differs from the default of 1, so the rows without a usable count prove that the old one is
    // replaced.
    run.stageCount = 4;
    run.Apply(c.line);
    EXPECT_EQ(run.effect.kind, LineKind::Stage) << c.line;
    EXPECT_STREQ(run.effect.stageText, c.text) << c.line;
    // Compares addresses, not letters: a stage line logs the very buffer that holds its stage
    // text.
    EXPECT_EQ(run.effect.logText, run.effect.stageText) << c.line;
    EXPECT_EQ(run.effect.errorText, nullptr) << c.line;
    EXPECT_EQ(run.stageIndex, c.index) << c.line;
    EXPECT_EQ(run.stageCount, c.count) << c.line;
    EXPECT_EQ(run.effect.position, c.bar) << c.line;
  }
}

TEST(ApplyToolLine, LongStageTextIsCutTo255) {
  // Long enough to overrun the limit: the 5 units of "1/2  " and 250 letters fill the 255 that are
  // kept.
  std::wstring line = L"@stage 1 2 " + std::wstring(400, L'k');
  ToolRun run;
  run.Apply(line.c_str());
  EXPECT_EQ(std::wcslen(run.effect.stageText), 255u);
  EXPECT_EQ(std::wstring(run.effect.stageText), (L"1/2  " + std::wstring(250, L'k')));
}

// Truncation is toward zero, so 0.9999 gives 999. At the int32_t edge 2147483.6475 scales to
// 2147483647.5 and still truncates to the maximum, while 2147483.6485 goes past it and saturates.
// Infinity saturates too, but infinity over infinity is NaN and gives 0.
TEST(ApplyToolLine, ProgressLines) {
  struct Case {
    // The extreme indexes check the arithmetic before the division: INT32_MIN - 1 does not fit in
    // int32_t, yet the bar must come out as INT32_MIN.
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
    EXPECT_EQ(run.effect.logText, nullptr) << c.line;
    // Progress only reads the stage, so a later progress line still counts from the same start.
    EXPECT_EQ(run.stageIndex, c.stageIndex) << c.line;
    EXPECT_EQ(run.stageCount, c.stageCount) << c.line;
  }
}

// All lines share one run, so each must clear what the one before it set: the error line drops the
// position set by "@done", and the plain lines drop the error text.
TEST(ApplyToolLine, DoneErrorAndPlainLines) {
  ToolRun run;
  run.stageIndex = 3;
  run.stageCount = 5;
  run.chineseUi = true;
  run.Apply(L"@done");
  EXPECT_STREQ(run.effect.stageText, L"完成");
  EXPECT_EQ(run.effect.position, 1000);
  EXPECT_EQ(run.effect.logText, nullptr);
  EXPECT_EQ(run.stageIndex, 3);
  EXPECT_EQ(run.stageCount, 5);

  const wchar_t* error = L"@error The IPA is not version 2.3.1";
  run.Apply(error);
  EXPECT_EQ(run.effect.kind, LineKind::Error);
  // Skips the 7 units of "@error " within the caller's own line; no copy is made.
  EXPECT_EQ(run.effect.logText, error + 7);
  EXPECT_EQ(run.effect.errorText, error + 7);
  EXPECT_FALSE(run.effect.setPosition);
  EXPECT_FALSE(run.effect.setStageText);

  const wchar_t* emptyError = L"@error ";
  run.Apply(emptyError);
  EXPECT_STREQ(run.effect.errorText, L"");
  EXPECT_STREQ(run.effect.logText, L"");

  for (const wchar_t* plain : {L"@done ", L"@progress", L"@error", L"@DONE", L""}) {
    run.Apply(plain);
    EXPECT_EQ(run.effect.kind, LineKind::Plain);
    EXPECT_EQ(run.effect.logText, plain);
    EXPECT_EQ(run.effect.errorText, nullptr);
    EXPECT_FALSE(run.effect.setPosition);
    EXPECT_FALSE(run.effect.setStageText);
  }
  EXPECT_EQ(run.stageIndex, 3);
  EXPECT_EQ(run.stageCount, 5);
}

// Ordinary numbers against the C library's own wide scanf in the "C" locale.
TEST(ScanTwoDoubles, AgreesWithSwscanfOnWholeNumbers) {
  const wchar_t* inputs[] = {
      L"", L" ", L"1", L"1 2", L"  1\t\n2", L"\v\f\r3 4", L"+1 -2", L"-0 +0", L".5 5.", L"1.25e2 -3E-1",
      L"0x1p3 0X.8P1", L"0x1.8", L"inf -INF", L"infinity 2", L"nan", L"x 1", L"1 x", L"1,5 2", L"1.2.3",
      L"--1", L"+ 1", L"1e400 1e-400", L"0.000000000000000000000000000000000001e40",
      L"123456789012345678901234567890", L"4.9e-324 2.2250738585072014e-308", L"1e-99999999999999",
      L"0x1p99999 0x1p-99999", L"00012 0e0", L". 1", L"e5", L"0.e1 1", L"0x1P+4 -0x1p-4",
  };
  for (const wchar_t* input : inputs) {
    // The same preset on both sides lets unread outputs be compared too: for "1" both second
    // values must still be -7.
    double a1 = -7, a2 = -7, b1 = -7, b2 = -7;
    int mine = ScanTwoDoubles(input, &a1, &a2);
    int libc = std::swscanf(input, L"%lf %lf", &b1, &b2);
    // swscanf returns EOF when the input ends before the first number, as with "" or " ", where
    // ScanTwoDoubles returns 0.
    if (libc == EOF) libc = 0;
    EXPECT_EQ(mine, libc) << input;
    // NaN is unequal to itself, so two NaNs need their own case. Since -0 == 0, the sign of a zero
    // is not checked.
    auto same = [](double x, double y) { return (std::isnan(x) && std::isnan(y)) || x == y; };
    EXPECT_TRUE(same(a1, b1)) << input << " " << a1 << " " << b1;
    EXPECT_TRUE(same(a2, b2)) << input << " " << a2 << " " << b2;
  }
}

// A number cut short ends the scan; the C library on Linux reads some of these leniently.
TEST(ScanTwoDoubles, NumbersCutShortEndTheScan) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A broken number is not shortened to its valid start: "1ex" reads nothing rather than 1, and "1
  // 2e" keeps only the first number. U+3000 does not count as a blank here. Its literal is split
  // in two because the hex escape would otherwise take in the digit 2.
  struct Case {
    const wchar_t* input;
    int count;
    double first, second;
  } cases[] = {
      {L"1e+ 2", 0, -7, -7},       {L"1ex", 0, -7, -7},         {L"1 2e", 1, 1, -7},
      {L"0x", 0, -7, -7},          {L"0xg", 0, -7, -7},         {L"0x1p", 0, -7, -7},
      {L"infin 1", 0, -7, -7},     {L"inf 1", 2, INFINITY, 1},  {L"INFINITY", 1, INFINITY, -7},
      {L"NaN(123) 4", 2, nan, 4},  {L"nan( 4", 0, -7, -7},      {L"nan() -1", 2, nan, -1},
      {L"-.e5", 0, -7, -7},        {L"-", 0, -7, -7},           {L"1\x3000" L"2", 1, 1, -7},
  };
  for (const Case& c : cases) {
    double a = -7, b = -7;
    EXPECT_EQ(ScanTwoDoubles(c.input, &a, &b), c.count) << c.input;
    auto same = [](double x, double y) { return (std::isnan(x) && std::isnan(y)) || x == y; };
    EXPECT_TRUE(same(a, c.first)) << c.input << " " << a;
    EXPECT_TRUE(same(b, c.second)) << c.input << " " << b;
  }
}

// The consumed count matters as much as the numbers, since it tells where the text after them
// begins.
TEST(ScanTwoInts, AgreesWithSwscanf) {
  const wchar_t* inputs[] = {
      L"", L" ", L"1", L"1 2", L"1 2 ", L"1 2   key", L"\t-1\n+2\r x", L"+ 1", L"1 +", L"a 1", L"1 a",
      L"007 08", L"1.5 2", L"1 2.5", L"-0 -0", L"2147483647 -2147483648", L"12key", L"1 2\v\f\r\n\tkey",
  };
  for (const wchar_t* input : inputs) {
    int32_t a1 = -7, a2 = -7;
    int b1 = -7, b2 = -7;
    int mineConsumed = -7, libcConsumed = -7;
    int mine = ScanTwoInts(input, &a1, &a2, &mineConsumed);
    // The blank before %n skips trailing white space, so "1 2   key" gives 6, the offset of "key".
    // %n does not add to the result, and it is not reached when a number is missing, which leaves
    // the preset -7.
    int libc = std::swscanf(input, L"%d %d %n", &b1, &b2, &libcConsumed);
    if (libc == EOF) libc = 0;
    EXPECT_EQ(mine, libc) << input;
    EXPECT_EQ(a1, b1) << input;
    EXPECT_EQ(a2, b2) << input;
    EXPECT_EQ(mineConsumed, libcConsumed) << input;
  }
}

// Expects fixed values because the C standard leaves an overflowing %d undefined. The digits
// beyond the limit are still consumed: in the second row 23 digits, a blank, the 1 and another
// blank make 26.
TEST(ScanTwoInts, OverflowClampsLikeStrtol) {
  struct Case {
    const wchar_t* input;
    int32_t first, second;
    int consumed;
  } cases[] = {
      {L"2147483648 -2147483649", INT32_MAX, INT32_MIN, 22},
      {L"99999999999999999999999 1 k", INT32_MAX, 1, 26},
      {L"-99999999999999999999999 -1", INT32_MIN, -1, 27},
  };
  for (const Case& c : cases) {
    int32_t a = 0, b = 0;
    int consumed = 0;
    EXPECT_EQ(ScanTwoInts(c.input, &a, &b, &consumed), 2) << c.input;
    EXPECT_EQ(a, c.first) << c.input;
    EXPECT_EQ(b, c.second) << c.input;
    EXPECT_EQ(consumed, c.consumed) << c.input;
  }
}

}  // namespace
