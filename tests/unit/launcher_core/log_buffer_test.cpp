#include "log_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The log box's rule, one line at a time, on a plain string: before each append, a text
// longer than 60000 units loses its first 20000; then the line and CR LF follow.
void AppendOneByOne(std::wstring& box, const std::wstring& line) {
  if (box.size() > 60000) box.erase(0, 20000);
  box += line;
  box += L"\r\n";
}

// A box of `length` units whose every unit tells its position, so a cut one unit off shows.
std::wstring NumberedBox(size_t length) {
  std::wstring box(length, L' ');
  for (size_t i = 0; i < length; ++i) box[i] = static_cast<wchar_t>(L'!' + i % 90);
  return box;
}

std::wstring Planned(const std::wstring& box, const std::vector<std::wstring>& lines) {
  std::vector<const wchar_t*> pointers;
  pointers.reserve(lines.size());
  for (const std::wstring& line : lines) pointers.push_back(line.c_str());
  size_t deleteFromFront = 0;
  std::wstring append;
  PlanLogAppend(box.size(), pointers.data(), pointers.size(), &deleteFromFront, &append);
  EXPECT_LE(deleteFromFront, box.size());
  return box.substr(deleteFromFront) + append;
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
  for (size_t round = 0; round < 400; ++round) {
    std::wstring box(random() % 3 == 0 ? 60000 + random() % 3 : random() % 70000, L'o');
    for (size_t i = 0; i < box.size(); i += 97) box[i] = static_cast<wchar_t>(L'a' + i % 26);
    std::vector<std::wstring> lines(random() % 8);
    for (size_t i = 0; i < lines.size(); ++i) {
      size_t length = random() % 2 ? lengths[random() % 11] : random() % 30000;
      lines[i].assign(length, static_cast<wchar_t>(L'A' + (round + i) % 26));
      if (length > 0) lines[i][0] = L'#';
    }
    std::wstring expected = box;
    for (const std::wstring& line : lines) AppendOneByOne(expected, line);
    std::wstring actual = Planned(box, lines);
    ASSERT_EQ(actual, expected) << "round " << round;
  }
}

// Right at the threshold: whether a trim comes before a line depends on every unit before
// it, line breaks counting two.
TEST(PlanLogAppend, AtTheThreshold) {
  const std::vector<std::vector<std::wstring>> batches = {
      {L""},
      {L"short line"},
      {L"", L"", L"", L"x"},
      {L"a", L"", L"bc", L"", L"def", L""},
  };
  for (size_t length : {59998u, 59999u, 60000u, 60001u}) {
    for (const std::vector<std::wstring>& batch : batches) {
      const std::wstring box = NumberedBox(length);
      std::wstring expected = box;
      for (const std::wstring& line : batch) AppendOneByOne(expected, line);
      EXPECT_EQ(Planned(box, batch), expected) << length << " units, " << batch.size() << " lines";
    }
  }
  // Worked by hand: 59998 units and three empty lines give 60000, then 60002, which is
  // trimmed before the third line.
  EXPECT_EQ(Planned(NumberedBox(59998), {L"", L"", L""}).size(), 60004u - 20000u);
  EXPECT_EQ(Planned(NumberedBox(60000), {L""}).size(), 60002u);
  EXPECT_EQ(Planned(NumberedBox(60001), {L""}), NumberedBox(60001).substr(20000) + L"\r\n");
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
