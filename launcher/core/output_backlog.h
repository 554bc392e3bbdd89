// The output of one tool run that its reader has posted to the window and the window has
// not shown yet. The reader waits while too much is waiting, so a tool that prints faster
// than the window can show is slowed down by its full pipe, as a pipe is meant to do,
// instead of filling the launcher's memory. Shared by the run's reader thread, its exit
// watcher and the window's thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

// Enough for the window to always have a batch at hand; at most a few megabytes.
constexpr size_t kMaxBacklogLines = 100000;
constexpr size_t kMaxBacklogUnits = size_t{4} * 1024 * 1024;

class OutputBacklog {
 public:
  OutputBacklog(size_t maxLines = kMaxBacklogLines, size_t maxUnits = kMaxBacklogUnits)
      : maxLines_(maxLines), maxUnits_(maxUnits) {}

  // Reader, before posting: waits while more than the limits wait to be shown. False once
  // the run has ended: the reader posts nothing more.
  bool WaitForRoom();
  // Reader: lines and units were posted.
  void Add(size_t lines, size_t units);

  // Window: lines and units were shown.
  void Remove(size_t lines, size_t units);
  // Window: the run has ended (or the window is going); wakes a waiting reader.
  void EndRun();

  bool Ended() const;
  // True while the reader waits in WaitForRoom: it is held up by the window, not the pipe.
  bool ReaderWaiting() const;

 private:
  bool Full() const { return lines_ > maxLines_ || units_ > maxUnits_; }

  const size_t maxLines_;
  const size_t maxUnits_;
  mutable std::mutex mutex_;
  std::condition_variable roomOrEnd_;
  size_t lines_ = 0;
  size_t units_ = 0;
  bool ended_ = false;
  bool readerWaiting_ = false;
};
