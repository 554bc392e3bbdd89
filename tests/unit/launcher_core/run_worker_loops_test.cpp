#include "run_worker_loops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// A pipe that hands out the given reads in order, then fails as a pipe does at its end.
struct ScriptedPipe {
  std::vector<std::string> reads;
  size_t taken = 0;

  ReadPipe Reader() {
    return [this](char* buffer, size_t size, size_t* got) {
      if (taken == reads.size()) return false;
      const std::string& read = reads[taken++];
      EXPECT_LE(read.size(), size);
      std::copy(read.begin(), read.end(), buffer);
      *got = read.size();
      return true;
    };
  }
};

std::vector<std::wstring> Lines(const std::deque<ToolMessage>& messages) {
  std::vector<std::wstring> lines;
  lines.reserve(messages.size());
  for (const ToolMessage& message : messages) lines.push_back(message.isExit ? L"<exit>" : message.line);
  return lines;
}

TEST(ReadToolOutput, ReadsUntilAReadFails) {
  struct Case {
    const char* what;
    std::vector<std::string> reads;
    std::vector<std::wstring> lines;
  } cases[] = {
      {"a zero-length write between two lines", {"one\n", "", "two\n"}, {L"one", L"two"}},
      {"several zero-length reads first", {"", "", "a\r\nb", "\n"}, {L"a", L"b"}},
      {"bytes after the last line feed are never shown", {"a\nhalf"}, {L"a"}},
      {"nothing at all", {}, {}},
  };
  for (const Case& c : cases) {
    ScriptedPipe pipe{c.reads};
    OutputBacklog backlog;
    int wakes = 0;
    ReadToolOutput(pipe.Reader(), backlog, [&] { return ++wakes > 0; });
    EXPECT_EQ(pipe.taken, c.reads.size()) << c.what;
    EXPECT_EQ(Lines(backlog.TakeAll()), c.lines) << c.what;
    EXPECT_EQ(wakes, c.lines.empty() ? 0 : 1) << c.what;  // the window took nothing in between
    EXPECT_TRUE(backlog.WaitForReaderDone(0)) << c.what;
  }
}

// A process still writing after the run has ended, or after the window has gone, is never
// blocked and never sees a broken pipe: everything is read, and dropped.
TEST(ReadToolOutput, AfterTheEndEverythingIsReadAndDropped) {
  ScriptedPipe ended{{"a\n", "b\n", "c\n"}};
  OutputBacklog endedBacklog;
  endedBacklog.Close();
  ReadToolOutput(ended.Reader(), endedBacklog, [] { return true; });
  EXPECT_EQ(ended.taken, 3u);
  EXPECT_TRUE(endedBacklog.WaitForReaderDone(0));

  ScriptedPipe gone{{"a\n", "b\n", "c\n"}};
  OutputBacklog goneBacklog;
  ReadToolOutput(gone.Reader(), goneBacklog, [] { return false; });
  EXPECT_EQ(gone.taken, 3u);
  EXPECT_EQ(Lines(goneBacklog.TakeAll()), std::vector<std::wstring>{L"a"});
}

// A clock the test moves: each reading advances it by step, until the test stops it.
struct FakeClock {
  explicit FakeClock(uint64_t stepMs) : step(stepMs) {}
  std::function<uint64_t()> Now() {
    return [this] {
      ++reads;
      return now += step.load();
    };
  }
  void Stop() { step = 0; }
  std::atomic<uint64_t> step;
  std::atomic<uint64_t> now{0};
  std::atomic<int> reads{0};
};

TEST(WaitForOutputEnd, EndsWithTheReaderOrAfterTwoSecondsOfFreeReading) {
  OutputBacklog done;
  done.ReaderDone();
  FakeClock clock(100);
  EXPECT_TRUE(WaitForOutputEnd(done, clock.Now(), 2000, 1));

  OutputBacklog stuck;  // a child holds the pipe and writes nothing
  FakeClock slow(100);
  EXPECT_FALSE(WaitForOutputEnd(stuck, slow.Now(), 2000, 1));
  EXPECT_EQ(slow.now.load(), 2100u);  // the first reading is the start
}

// While the reader waits for the window to take its lines, the rest of the tool's output
// is still on its way: that time does not count, however long the window is busy.
TEST(WaitForOutputEnd, TimeTheWindowHoldsTheReaderDoesNotCount) {
  OutputBacklog backlog(0, 0);
  ToolLinePacket packet;
  packet.lines.emplace_back(L"x");
  packet.units = 1;
  backlog.AddLines(std::move(packet));
  std::thread reader([&] {
    backlog.WaitForRoom();  // full: held until the window shows the line
    backlog.ReaderDone();
  });
  while (!backlog.ReaderWaiting()) std::this_thread::yield();

  FakeClock clock(1000);
  std::atomic<int> ended{-1};
  std::thread watcher([&] { ended = WaitForOutputEnd(backlog, clock.Now(), 2000, 1) ? 1 : 0; });
  while (clock.reads < 20 && ended == -1) std::this_thread::yield();
  EXPECT_EQ(ended.load(), -1) << "the wait ran out while the window held the reader";
  // The window releases the reader, whose thread may be slow to get from there to its end;
  // each reading is a second, so the clock stops first: at most the reading under way
  // counts (1 s of the 2).
  clock.Stop();
  backlog.Remove(1, 1);
  reader.join();
  watcher.join();
  EXPECT_EQ(ended.load(), 1);
}

// The tool has ended while the reader is still on its way to the pipe's end: the exit
// waits for it, however busy the machine, and comes after the last line.
TEST(ReportToolExit, WaitsForTheReaderBeforeQueuingTheExit) {
  OutputBacklog backlog;
  std::atomic<bool> release{false};
  ReadPipe slowPipe = [&release, read = 0](char* buffer, size_t, size_t* got) mutable {
    while (!release) std::this_thread::yield();
    if (read++ > 0) return false;
    buffer[0] = 'a';
    buffer[1] = '\n';
    *got = 2;
    return true;
  };
  std::thread reader([&] { ReadToolOutput(slowPipe, backlog, [] { return true; }); });
  FakeClock clock(0);  // the wait never runs out
  std::atomic<bool> exitQueued{false};
  std::thread watcher([&] { ReportToolExit(0, backlog, clock.Now(), [&] { return exitQueued = true; }); });
  while (clock.reads < 5 && !exitQueued) std::this_thread::yield();
  EXPECT_FALSE(exitQueued.load()) << "the exit was queued before the reader reached the pipe's end";
  release = true;
  reader.join();
  watcher.join();
  EXPECT_EQ(Lines(backlog.TakeAll()), (std::vector<std::wstring>{L"a", L"<exit>"}));
}

TEST(ReportToolExit, TheExitComesAfterTheRunsLines) {
  OutputBacklog backlog;
  ScriptedPipe pipe{{"a\n", "b\n"}};
  int wakes = 0;
  std::thread reader([&] { ReadToolOutput(pipe.Reader(), backlog, [&] { return ++wakes > 0; }); });
  FakeClock clock(1);
  ReportToolExit(5, backlog, clock.Now(), [&] { return ++wakes > 0; });
  reader.join();
  std::deque<ToolMessage> taken = backlog.TakeAll();
  EXPECT_EQ(Lines(taken), (std::vector<std::wstring>{L"a", L"b", L"<exit>"}));
  EXPECT_EQ(taken.back().exitCode, 5u);
  EXPECT_EQ(wakes, 1);
}

}  // namespace
