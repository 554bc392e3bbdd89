/*
 * Tests the bounded queue between the thread that reads a tool's output and the window that shows
 * it. Added lines and units count against two limits, and WaitForRoom holds the reader while
 * either is exceeded. TakeAll hands over the messages but frees no room; Remove does that once
 * they are shown. Tests that block the reader run it on a second thread and wait for ReaderWaiting
 * before releasing it.
 */
#include "output_backlog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Spins without a timeout, so a reader that never blocks hangs the test.
void WaitUntilReaderWaits(const OutputBacklog& backlog) {
  while (!backlog.ReaderWaiting()) std::this_thread::yield();
}

// lines lines of units / lines units each.
ToolLinePacket Packet(size_t lines, size_t units) {
  ToolLinePacket packet;
  // The division drops any remainder, so units should be a multiple of lines for the text to match
  // packet.units.
  for (size_t i = 0; i < lines; ++i) packet.lines.emplace_back(units / lines, L'x');
  packet.units = units;
  return packet;
}

TEST(OutputBacklog, RoomWhileAtOrBelowTheLimits) {
  OutputBacklog backlog(10, 100);
  EXPECT_TRUE(backlog.WaitForRoom());
  backlog.AddLines(Packet(10, 100));  // at the limits: still room
  EXPECT_TRUE(backlog.WaitForRoom());
  EXPECT_FALSE(backlog.ReaderWaiting());
}

TEST(OutputBacklog, TheReaderWaitsOverEitherLimitUntilTheWindowShowsLines) {
  struct Case {
    size_t lines, units;  // added beyond the limits of 10 lines and 100 units
  } cases[] = {{11, 11}, {1, 101}};
  for (const Case& c : cases) {
    OutputBacklog backlog(10, 100);
    backlog.AddLines(Packet(c.lines, c.units));
    backlog.TakeAll();          // taken is not yet shown
    std::atomic<int> room{-1};  // -1 while the reader waits
    std::thread reader([&] { room = backlog.WaitForRoom() ? 1 : 0; });
    WaitUntilReaderWaits(backlog);
    EXPECT_EQ(room.load(), -1);
    backlog.Remove(c.lines, c.units);
    reader.join();
    EXPECT_EQ(room.load(), 1);
    EXPECT_FALSE(backlog.ReaderWaiting());
  }
}

TEST(OutputBacklog, TheRunsEndReleasesAWaitingReaderForGood) {
  OutputBacklog backlog(10, 100);
  backlog.AddLines(Packet(50, 50));
  std::atomic<int> room{-1};
  std::thread reader([&] { room = backlog.WaitForRoom() ? 1 : 0; });
  WaitUntilReaderWaits(backlog);
  backlog.Close();
  reader.join();
  EXPECT_EQ(room.load(), 0);
  EXPECT_TRUE(backlog.Closed());
  backlog.Remove(50, 50);
  EXPECT_FALSE(backlog.WaitForRoom());  // nothing more, even with room
  EXPECT_FALSE(backlog.AddLines(Packet(1, 1)));
  EXPECT_FALSE(backlog.AddExit(0));
  // The 50 lines were never taken, so this shows they are gone too.
  EXPECT_TRUE(backlog.TakeAll().empty());
}

TEST(OutputBacklog, RemovingMoreThanWasAddedLeavesNothingBehind) {
  OutputBacklog backlog(10, 100);
  backlog.AddLines(Packet(5, 5));
  // Were one of the 5 lines still counted, the next 10 would make 11 and WaitForRoom would block
  // for good.
  backlog.Remove(8, 8);
  backlog.AddLines(Packet(10, 100));
  EXPECT_TRUE(backlog.WaitForRoom());
}

// The window is woken once for whatever is queued until it takes it.
TEST(OutputBacklog, TheWindowIsWokenOncePerTaking) {
  OutputBacklog backlog;
  EXPECT_TRUE(backlog.AddLines(Packet(2, 2)));
  EXPECT_FALSE(backlog.AddLines(Packet(1, 1)));
  EXPECT_FALSE(backlog.AddExit(3));
  std::deque<ToolMessage> taken = backlog.TakeAll();
  ASSERT_EQ(taken.size(), 4u);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(taken[i].isExit) << i;
  EXPECT_TRUE(taken[3].isExit);
  EXPECT_EQ(taken[3].exitCode, 3u);
  EXPECT_TRUE(backlog.TakeAll().empty());
  EXPECT_TRUE(backlog.AddExit(0));
}

TEST(OutputBacklog, TheReaderBeingDoneEndsTheWatchersWait) {
  OutputBacklog backlog;
  EXPECT_FALSE(backlog.WaitForReaderDone(1));
  std::thread reader([&] { backlog.ReaderDone(); });
  EXPECT_TRUE(backlog.WaitForReaderDone(60000));
  reader.join();
}

}  // namespace
