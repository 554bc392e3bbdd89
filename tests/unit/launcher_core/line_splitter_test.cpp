/*
 * Feeds text to LineSplitter in reads of chosen sizes and gathers the lines it reports through a
 * callback. Lines must come out the same wherever the reads are cut, including between a carriage
 * return and its line feed. The splitter keeps an unfinished line between calls, and PendingBytes
 * tells its size.
 */
#include "line_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The two counters record bytes that are missing from the lines, so that the last test can balance
// input against output.
struct Collected {
  std::vector<std::string> lines;
  size_t droppedCrs = 0;
  size_t lineFeeds = 0;
};

// The context is the Collected passed to Feed. The bytes are copied here, with their length, so a
// NUL inside a line survives.
void Collect(void* context, const SplitLine& line) {
  Collected* c = static_cast<Collected*>(context);
  EXPECT_EQ(line.bytes[line.length], '\0');
  c->lines.emplace_back(line.bytes, line.length);
  c->droppedCrs += line.droppedCr ? 1 : 0;
  c->lineFeeds += line.endedByLineFeed ? 1 : 0;
}

// Feeds the text in reads of the given size and returns what arrived.
Collected Split(const std::string& text, size_t readSize, size_t* pending = nullptr) {
  LineSplitter splitter;
  Collected c;
  // The last read is shortened to what is left. There is no final flush, so text without a line
  // feed stays pending.
  for (size_t at = 0; at < text.size(); at += readSize) {
    size_t size = std::min(readSize, text.size() - at);
    splitter.Feed(text.data() + at, size, Collect, &c);
  }
  if (pending != nullptr) *pending = splitter.PendingBytes();
  return c;
}

// Only one carriage return right before the line feed is dropped: "text\r\r\n" keeps its first.
// One at the very end stays pending, since the next byte decides what it is.
TEST(LineSplitter, LineEndings) {
  struct Case {
    std::string input;
    std::vector<std::string> lines;
    size_t pending;
  } cases[] = {
      {"text\r\n", {"text"}, 0},
      {"\r\n", {""}, 0},
      {"text\r\r\n", {"text\r"}, 0},
      {"a\nb\n\nc", {"a", "b", ""}, 1},
      {"no end", {}, 6},
      {"\n\n", {"", ""}, 0},
      {"mid\rdle\n", {"mid\rdle"}, 0},
      {"\r", {}, 1},
      {std::string("nul\0byte\n", 9), {std::string("nul\0byte", 8)}, 0},
  };
  for (const Case& c : cases) {
    // Reads of one byte put "\r" and "\n" into separate calls, so the carriage return has to be
    // held back.
    for (size_t readSize : {size_t{1}, size_t{2}, size_t{4096}}) {
      size_t pending = 0;
      Collected got = Split(c.input, readSize, &pending);
      EXPECT_EQ(got.lines, c.lines) << c.input << " in reads of " << readSize;
      EXPECT_EQ(pending, c.pending) << c.input;
    }
  }
}

// The first read of 4096 takes 4001 bytes for the first line and its end, leaving 95 of the
// second. The rest comes in two more reads.
TEST(LineSplitter, LineSplitAcrossReadsArrivesWhole) {
  std::string line(5000, 'p');
  Collected got = Split(std::string(4000, 'q') + "\n" + line + "\n", 4096);
  ASSERT_EQ(got.lines.size(), 2u);
  EXPECT_EQ(got.lines[1], line);
}

// A line holds up to 8191 bytes. A line feed right after a full line ends that line and adds no
// empty one; any other byte starts the next.
TEST(LineSplitter, FullLineEndsAndTheNextByteBeginsTheNextLine) {
  std::string exact(8191, 'a');
  Collected got = Split(exact + "\n", 4096);
  EXPECT_EQ(got.lines, std::vector<std::string>{exact});

  std::string longer = std::string(8191, 'a') + "bc\n";
  got = Split(longer, 4096);
  EXPECT_EQ(got.lines, (std::vector<std::string>{std::string(8191, 'a'), "bc"}));

  std::string twice = std::string(size_t{8191} * 2, 'a') + "\n";
  got = Split(twice, 3000);
  EXPECT_EQ(got.lines, (std::vector<std::string>{std::string(8191, 'a'), std::string(8191, 'a')}));
  // Two lines but one line feed: the first piece ended because it was full.
  EXPECT_EQ(got.lineFeeds, 1u);

  // A full piece that ends in a carriage return loses it, like any line.
  got = Split(std::string(8190, 'a') + "\rb\n", 7);
  EXPECT_EQ(got.lines, (std::vector<std::string>{std::string(8190, 'a'), "b"}));
  EXPECT_EQ(got.droppedCrs, 1u);
}

// Each input byte must end up in a line, as a dropped carriage return, as a line feed or as
// pending. The mix is fixed by arithmetic, so a failure repeats. The runs of 9000 exceed 8191 and
// force full lines as well.
TEST(LineSplitter, EveryByteIsAccountedFor) {
  std::string input;
  for (int i = 0; i < 30000; ++i) {
    int r = (i * 7919) % 101;
    input += r < 3 ? '\n' : r < 6 ? '\r' : static_cast<char>('a' + r % 26);
    if (i % 9000 == 0) input += std::string(9000, 'L');
  }
  size_t pending = 0;
  Collected got = Split(input, 4096, &pending);
  size_t inLines = 0;
  for (const std::string& line : got.lines) inLines += line.size();
  EXPECT_EQ(inLines + got.droppedCrs + got.lineFeeds + pending, input.size());
}

}  // namespace
