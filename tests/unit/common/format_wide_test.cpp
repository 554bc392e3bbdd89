/*
 * Pins down what callers may rely on: the result is the character count when the text fits and -1
 * when it is cut, and any capacity above zero leaves a terminated string.
 */
#include "format_wide.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  size_t capacity;
  int expectedResult;
  const wchar_t* expectedText;
};

TEST(FormatWide, FitsOrCutsWithTerminator) {
  // "%ls\%ls" of "C:\G" and "bin" is 8 characters.
  const Case cases[] = {
      {260, 8, L"C:\\G\\bin"}, {9, 8, L"C:\\G\\bin"},  // exactly room for the text and the terminator
      {8, -1, L"C:\\G\\bi"},                           // one short: first N - 1 characters, result -1
      {2, -1, L"C"},           {1, -1, L""},
  };
  for (const Case& c : cases) {
    wchar_t buffer[300];
    // The filler reveals a write past the capacity; the buffer is larger than the biggest
    // capacity, 260, so the cell checked after it exists.
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    int result = FormatWide(buffer, c.capacity, L"%ls\\%ls", L"C:\\G", L"bin");
    EXPECT_EQ(result, c.expectedResult) << c.capacity;
    EXPECT_EQ(std::wstring(buffer), c.expectedText) << c.capacity;
    EXPECT_EQ(buffer[c.capacity], L'#') << "wrote past the capacity " << c.capacity;
  }
}

// With no room even for a terminator, the buffer must stay untouched.
TEST(FormatWide, ZeroCapacityWritesNothing) {
  wchar_t buffer[1] = {L'#'};
  EXPECT_EQ(FormatWide(buffer, 0, L"abc"), -1);
  EXPECT_EQ(buffer[0], L'#');
}

TEST(FormatWide, Conversions) {
  wchar_t buffer[64];
  EXPECT_EQ(FormatWide(buffer, 64, L"%d/%d  %ls", 3, -7, L"Setting the icon"), 22);
  EXPECT_EQ(std::wstring(buffer), L"3/-7  Setting the icon");
  // The smallest int is written as a subtraction because 2147483648 does not fit an int.
  FormatWide(buffer, 64, L"%d %d %u 100%%", -2147483647 - 1, 2147483647, 4294967295u);
  EXPECT_EQ(std::wstring(buffer), L"-2147483648 2147483647 4294967295 100%");
  // A null string prints as (null), and an unknown conversion is copied as it stands.
  FormatWide(buffer, 64, L"[%ls] %q", static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(std::wstring(buffer), L"[(null)] %q");
  FormatWide(buffer, 64, L"\u555f\u52d5 %ls", L"\u6e96\u5099");
  EXPECT_EQ(std::wstring(buffer), L"\u555f\u52d5 \u6e96\u5099");
}

// Three digits and the terminator fill the four places.
TEST(FormatWide, NumberCutInTheMiddle) {
  wchar_t buffer[4];
  EXPECT_EQ(FormatWide(buffer, 4, L"%d", 123456), -1);
  EXPECT_EQ(std::wstring(buffer), L"123");
}

}  // namespace
