/*
 * Checks that UTF-8 lines added to a packet become wide strings in order, with their UTF-16 units
 * summed.
 */
#include "tool_line_packet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AddUtf8Line, ConvertsEachLineAndCountsItsUnits) {
  ToolLinePacket packet;
  const std::string lines[] = {
      "", "abc", "\xe8\xb3\x87\xe6\x96\x99", "\xf0\x9f\x98\x80", std::string("A\xff") + "B", std::string("x\0y", 3)};
  for (const std::string& line : lines) AddUtf8Line(line.data(), line.size(), &packet);
  // The four-byte character takes two units, a bad byte becomes U+FFFD, and an embedded null ends
  // its line.
  std::vector<std::wstring> expected = {L"", L"abc", L"\x8cc7\x6599", L"\xd83d\xde00", std::wstring(L"A\xfffd") + L"B",
                                        L"x"};
  EXPECT_EQ(packet.lines, expected);
  EXPECT_EQ(packet.units, 0u + 3 + 2 + 2 + 3 + 1);
}

}  // namespace
