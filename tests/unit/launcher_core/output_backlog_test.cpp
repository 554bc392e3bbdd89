#include "output_backlog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "output_end_wait.h"

namespace {

void WaitUntilReaderWaits(const OutputBacklog& backlog) {
  while (!backlog.ReaderWaiting()) std::this_thread::yield();
}

TEST(OutputBacklog, RoomWhileAtOrBelowTheLimits) {
  OutputBacklog backlog(10, 100);
  EXPECT_TRUE(backlog.WaitForRoom());
  backlog.Add(10, 100);  // at the limits: still room
  EXPECT_TRUE(backlog.WaitForRoom());
  EXPECT_FALSE(backlog.ReaderWaiting());
}

TEST(OutputBacklog, TheReaderWaitsOverEitherLimitUntilTheWindowShowsLines) {
  struct Case {
    size_t lines, units;  // posted beyond the limits of 10 lines and 100 units
  } cases[] = {{11, 5}, {1, 101}};
  for (const Case& c : cases) {
    OutputBacklog backlog(10, 100);
    backlog.Add(c.lines, c.units);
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
  backlog.Add(50, 50);
  std::atomic<int> room{-1};
  std::thread reader([&] { room = backlog.WaitForRoom() ? 1 : 0; });
  WaitUntilReaderWaits(backlog);
  backlog.EndRun();
  reader.join();
  EXPECT_EQ(room.load(), 0);
  EXPECT_TRUE(backlog.Ended());
  backlog.Remove(50, 50);
  EXPECT_FALSE(backlog.WaitForRoom());  // nothing more, even with room
}

TEST(OutputBacklog, RemovingMoreThanWasAddedLeavesNothingBehind) {
  OutputBacklog backlog(10, 100);
  backlog.Add(5, 5);
  backlog.Remove(8, 8);
  backlog.Add(10, 100);
  EXPECT_TRUE(backlog.WaitForRoom());
}

TEST(OutputEndWait, CountsOnlyTheTimeTheReaderIsFreeToRead) {
  OutputEndWait wait;
  wait.Pass(1999, false);
  EXPECT_FALSE(wait.Over());
  wait.Pass(60000, true);  // held up by the window: the tool's output is still on its way
  EXPECT_FALSE(wait.Over());
  wait.Pass(1, false);
  EXPECT_TRUE(wait.Over());
}

}  // namespace
