// The output of one tool run on its way to the window: the queue that the run's reader
// adds lines to and its exit watcher adds the exit to, and that the window takes them out
// of in their order. The reader waits while too much waits to be shown, so a tool that
// prints faster than the window can show is slowed down by its full pipe, as a pipe is
// meant to do, instead of filling the launcher's memory. Shared by the run's reader
// thread, its exit watcher and the window's thread; nothing in it is a raw pointer, so
// whatever is left when the window goes is simply freed with it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "tool_line_packet.h"
#include "tool_message.h"

// Enough for the window to always have a batch at hand; at most a few megabytes.
constexpr size_t kMaxBacklogLines = 100000;
constexpr size_t kMaxBacklogUnits = size_t{4} * 1024 * 1024;

class OutputBacklog {
 public:
  explicit OutputBacklog(size_t maxLines = kMaxBacklogLines, size_t maxUnits = kMaxBacklogUnits)
      : maxLines_(maxLines), maxUnits_(maxUnits) {}

  // Reader, before adding: waits while more than the limits wait to be shown. False once
  // the backlog is closed: the reader adds nothing more.
  bool WaitForRoom();
  // Reader: queues the lines of one read, which count until the window has shown them.
  // True when the window is to be woken: it has taken everything queued before.
  bool AddLines(ToolLinePacket&& packet);
  // Reader: the pipe has reached its end (or could not be read at all).
  void ReaderDone();
  // True while the reader waits in WaitForRoom: it is held up by the window, not the pipe.
  bool ReaderWaiting() const;

  // Exit watcher: waits at most ms for ReaderDone; true when the reader is done.
  bool WaitForReaderDone(uint32_t ms);
  // Exit watcher: queues the exit after everything queued so far. True when the window is
  // to be woken.
  bool AddExit(uint32_t exitCode);

  // Window: everything queued, in order; the next addition wakes the window again.
  std::deque<ToolMessage> TakeAll();
  // Window: lines and units were shown.
  void Remove(size_t lines, size_t units);
  // Window: the backlog takes nothing more (the run has ended, or the window is gone);
  // wakes a waiting reader, which reads on and drops.
  void Close();
  bool Closed() const;

 private:
  bool Full() const { return lines_ > maxLines_ || units_ > maxUnits_; }
  bool WakeDue();  // with the lock held

  const size_t maxLines_;
  const size_t maxUnits_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<ToolMessage> queued_;
  size_t lines_ = 0;  // added and not yet shown, taken or not
  size_t units_ = 0;
  bool closed_ = false;
  bool readerWaiting_ = false;
  bool readerDone_ = false;
  bool windowWoken_ = false;  // a wake-up is on its way and the window has not taken since
};
