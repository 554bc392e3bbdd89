/*
 * Runs two number scanners over tables of wide strings and checks the count they return, the
 * values they store and, for integers, how far they read. Plain inputs go through the scanner and
 * swscanf side by side, so the library supplies the expected result. Inputs on which libraries may
 * differ, such as numbers cut short or out of range, have fixed expected results instead. Outputs
 * compared with swscanf start at -7, so a slot the scan must leave alone is checked too.
 */
#include "number_scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

// Ordinary numbers against the C library's own wide scanf in the "C" locale.
TEST(ScanTwoDoubles, AgreesWithSwscanfOnWholeNumbers) {
  // clang-format off
  const wchar_t* inputs[] = {
      L"", L" ", L"1", L"1 2", L"  1\t\n2", L"\v\f\r3 4", L"+1 -2", L"-0 +0", L".5 5.", L"1.25e2 -3E-1",
      L"0x1p3 0X.8P1", L"0x1.8", L"inf -INF", L"infinity 2", L"nan", L"x 1", L"1 x", L"1,5 2", L"1.2.3",
      L"--1", L"+ 1", L"1e400 1e-400", L"0.000000000000000000000000000000000001e40",
      L"123456789012345678901234567890", L"4.9e-324 2.2250738585072014e-308", L"1e-99999999999999",
      L"0x1p99999 0x1p-99999", L"00012 0e0", L". 1", L"e5", L"0.e1 1", L"0x1P+4 -0x1p-4",
  };
  // clang-format on
  for (const wchar_t* input : inputs) {
    double a1 = -7, a2 = -7, b1 = -7, b2 = -7;
    int mine = ScanTwoDoubles(input, &a1, &a2);
    int libc = std::swscanf(input, L"%lf %lf", &b1, &b2);
    // swscanf returns EOF when the input ends before the first number, as for "" and " ". The
    // scanner reports 0 there.
    if (libc == EOF) libc = 0;
    EXPECT_EQ(mine, libc) << input;
    // NaN is unequal to itself, so two NaNs need their own test. Since -0 == 0, the sign of a zero
    // is not compared.
    auto same = [](double x, double y) { return (std::isnan(x) && std::isnan(y)) || x == y; };
    EXPECT_TRUE(same(a1, b1)) << input << " " << a1 << " " << b1;
    EXPECT_TRUE(same(a2, b2)) << input << " " << a2 << " " << b2;
  }
}

// A number cut short ends the scan; the C library on Linux reads some of these leniently.
TEST(ScanTwoDoubles, NumbersCutShortEndTheScan) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // clang-format off
  struct Case {
    const wchar_t* input;
    int count;
    // A -7 marks a slot that must stay unwritten: "1 2e" stores 1, then fails on the unfinished
    // exponent and leaves the second alone.
    double first, second;
  } cases[] = {
      {L"1e+ 2", 0, -7, -7},       {L"1ex", 0, -7, -7},         {L"1 2e", 1, 1, -7},
      {L"0x", 0, -7, -7},          {L"0xg", 0, -7, -7},         {L"0x1p", 0, -7, -7},
      {L"infin 1", 0, -7, -7},     {L"inf 1", 2, INFINITY, 1},  {L"INFINITY", 1, INFINITY, -7},
      {L"NaN(123) 4", 2, nan, 4},  {L"nan( 4", 0, -7, -7},      {L"nan() -1", 2, nan, -1},
      {L"-.e5", 0, -7, -7},        {L"-", 0, -7, -7},           {L"1\x3000" L"2", 1, 1, -7},
  };
  // clang-format on
  for (const Case& c : cases) {
    double a = -7, b = -7;
    EXPECT_EQ(ScanTwoDoubles(c.input, &a, &b), c.count) << c.input;
    auto same = [](double x, double y) { return (std::isnan(x) && std::isnan(y)) || x == y; };
    EXPECT_TRUE(same(a, c.first)) << c.input << " " << a;
    EXPECT_TRUE(same(b, c.second)) << c.input << " " << b;
  }
}

TEST(ScanTwoInts, AgreesWithSwscanf) {
  // clang-format off
  const wchar_t* inputs[] = {
      L"", L" ", L"1", L"1 2", L"1 2 ", L"1 2   key", L"\t-1\n+2\r x", L"+ 1", L"1 +", L"a 1", L"1 a",
      L"007 08", L"1.5 2", L"1 2.5", L"-0 -0", L"2147483647 -2147483648", L"12key", L"1 2\v\f\r\n\tkey",
  };
  // clang-format on
  for (const wchar_t* input : inputs) {
    int32_t a1 = -7, a2 = -7;
    int b1 = -7, b2 = -7;
    // %n is reached only after both numbers, so "1 a" leaves -7 here. The blank before %n skips
    // spaces, so "1 2   key" gives 6.
    int mineConsumed = -7, libcConsumed = -7;
    int mine = ScanTwoInts(input, &a1, &a2, &mineConsumed);
    int libc = std::swscanf(input, L"%d %d %n", &b1, &b2, &libcConsumed);
    if (libc == EOF) libc = 0;
    EXPECT_EQ(mine, libc) << input;
    EXPECT_EQ(a1, b1) << input;
    EXPECT_EQ(a2, b2) << input;
    EXPECT_EQ(mineConsumed, libcConsumed) << input;
  }
}

// The C standard leaves an overflowing %d undefined, so these rows do not ask swscanf.
TEST(ScanTwoInts, OverflowClampsLikeStrtol) {
  struct Case {
    const wchar_t* input;
    int32_t first, second;
    // Counts all digits of a clamped number and the blanks after the second one: 23 nines, a
    // space, "1" and a space make 26, with "k" left over.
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
