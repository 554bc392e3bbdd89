#include "log_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The log box as the one-line-at-a-time rule changes it.
void AppendOneByOne(std::wstring& box, const std::wstring& line) {
  box.erase(0, LogTrimBeforeAppend(box.size()));
  box += line;
  box += L"\r\n";
}

TEST(LogTrimBeforeAppend, TrimsOnlyAboveTheThreshold) {
  EXPECT_EQ(LogTrimBeforeAppend(0), 0u);
  EXPECT_EQ(LogTrimBeforeAppend(60000), 0u);
  EXPECT_EQ(LogTrimBeforeAppend(60001), 20000u);
  EXPECT_EQ(LogTrimBeforeAppend(500000), 20000u);
}

TEST(PlanLogAppend, MatchesAppendingLineByLine) {
  std::mt19937 random(12345);
  const size_t lengths[] = {0, 1, 2, 57, 1000, 8191, 19998, 20000, 20001, 45000, 70000};
  for (int round = 0; round < 400; ++round) {
    std::wstring box(random() % 3 == 0 ? 60000 + random() % 3 : random() % 70000, L'o');
    for (size_t i = 0; i < box.size(); i += 97) box[i] = static_cast<wchar_t>(L'a' + i % 26);
    std::vector<std::wstring> lines(random() % 8);
    for (size_t i = 0; i < lines.size(); ++i) {
      size_t length = random() % 2 ? lengths[random() % 11] : random() % 30000;
      lines[i].assign(length, static_cast<wchar_t>(L'A' + (round + i) % 26));
      if (length > 0) lines[i][0] = L'#';
    }
    std::vector<const wchar_t*> pointers;
    for (const std::wstring& line : lines) pointers.push_back(line.c_str());

    std::wstring expected = box;
    for (const std::wstring& line : lines) AppendOneByOne(expected, line);

    size_t deleteFromFront = 0;
    std::wstring append;
    PlanLogAppend(box.size(), pointers.data(), pointers.size(), &deleteFromFront, &append);
    ASSERT_LE(deleteFromFront, box.size());
    std::wstring actual = box.substr(deleteFromFront) + append;
    ASSERT_EQ(actual, expected) << "round " << round;
  }
}

TEST(PlanLogAppend, DeletionsEatIntoTheAppendedText) {
  // 30000 units in the box, then 50000 and 30000: the second append trims 20000 (all old
  // text but 10000), the third trims 20000 more, 10000 of them from the first line.
  std::wstring first(49998, L'x'), second(29998, L'y');
  const wchar_t* lines[] = {first.c_str(), second.c_str(), L"z"};
  size_t deleteFromFront = 0;
  std::wstring append;
  PlanLogAppend(30000, lines, 3, &deleteFromFront, &append);
  EXPECT_EQ(deleteFromFront, 30000u);
  EXPECT_EQ(append.size(), 50000u + 30000u + 3u - 10000u);
}

TEST(PlanLogAppend, NoLinesChangesNothing) {
  size_t deleteFromFront = 7;
  std::wstring append = L"old";
  PlanLogAppend(90000, nullptr, 0, &deleteFromFront, &append);
  EXPECT_EQ(deleteFromFront, 0u);
  EXPECT_EQ(append, L"");
}

}  // namespace
