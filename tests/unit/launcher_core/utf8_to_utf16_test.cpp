/*
 * Tests the UTF-8 to UTF-16 converter through one helper, which converts into a buffer, then calls
 * again with a null output and expects the same count. The tests cover valid text up to the edges
 * of the two-, three- and four-byte forms, malformed bytes, and input with a NUL inside.
 */
#include "utf8_to_utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Convert(const std::string& bytes) {
  // One unit per byte is enough: four bytes give at most two units as valid text. The extra slot
  // takes the terminator, and the '?' fill exposes a missing one.
  std::wstring out(bytes.size() + 1, L'?');
  size_t count = Utf8ToUtf16(bytes.data(), bytes.size(), &out[0]);
  EXPECT_EQ(out[count], L'\0');
  EXPECT_EQ(Utf8ToUtf16(bytes.data(), bytes.size(), nullptr), count);
  out.resize(count);
  return out;
}

TEST(Utf8ToUtf16, ValidText) {
  EXPECT_EQ(Convert(""), L"");
  EXPECT_EQ(Convert("@stage 1 7 check"), L"@stage 1 7 check");
  EXPECT_EQ(Convert("\xE6\xBA\x96\xE5\x82\x99"), L"準備");
  EXPECT_EQ(Convert("\xC2\x80\xDF\xBF"), std::wstring({0x80, 0x7FF}));
  EXPECT_EQ(Convert("\xE0\xA0\x80\xEF\xBF\xBF"), std::wstring({0x800, 0xFFFF}));
  EXPECT_EQ(Convert("\xF0\x90\x80\x80"), std::wstring({0xD800, 0xDC00}));  // U+10000, the first pair
  EXPECT_EQ(Convert("\xF0\x9F\x98\x80"), std::wstring({0xD83D, 0xDE00}));
  EXPECT_EQ(Convert("\xF4\x8F\xBF\xBF"), std::wstring({0xDBFF, 0xDFFF}));
}

TEST(Utf8ToUtf16, InvalidInputBecomesOneReplacementPerMaximalSubpart) {
  // Bytes that could still begin a valid sequence share one R, as E6 BA does. In E0 80 80 the
  // first 80 cannot follow E0, so each byte gets its own.
  const wchar_t R = 0xFFFD;
  struct Case {
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {"\x80", {R}},
      {"a\xBF"
       "b",
       {L'a', R, L'b'}},
      {"\xC0\x80", {R, R}},  // overlong NUL
      {"\xC1\xBF", {R, R}},
      {"\xE0\x80\x80", {R, R, R}},         // overlong three-byte form
      {"\xF0\x8F\xBF\xBF", {R, R, R, R}},  // U+FFFF in an overlong four-byte form
      {"\xED\xA0\x80", {R, R, R}},         // encoded surrogate
      {"\xF4\x90\x80\x80", {R, R, R, R}},  // above U+10FFFF
      {"\xF5\x80", {R, R}},
      {"\xFF\xFE", {R, R}},
      {"\xE6\xBA", {R}},  // cut short at the end
      {"\xE6\xBA"
       "A",
       {R, L'A'}},  // cut short before a valid byte
      {"\xF0\x9F\x98"
       "\xF0\x9F\x98\x80",
       {R, 0xD83D, 0xDE00}},
      {"\xC3", {R}},
      {"\xC3\xC3\xA9", {R, 0xE9}},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert(c.bytes), c.text) << c.bytes;
}

TEST(Utf8ToUtf16, StopsAtTheFirstNulByte) {
  // The explicit length keeps the bytes behind the NUL in the string.
  EXPECT_EQ(Convert(std::string("ab\0cd", 5)), L"ab");
  EXPECT_EQ(Convert(std::string("\xE6\0\xBA", 3)), std::wstring({0xFFFD}));
}

}  // namespace
