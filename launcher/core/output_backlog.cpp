/*
 * Tool messages pass from AddLines and AddExit through one queue to TakeAll, under a single mutex.
 * The line and unit counts outlive the queue entries: TakeAll leaves them as they are and Remove
 * lowers them, so WaitForRoom also weighs what the window has taken but not yet shown. The reader
 * and the exit watcher wait on the same condition variable for different reasons, hence notify_all
 * after each change that can end a wait.
 */
#include "output_backlog.h"

#include <chrono>
#include <utility>

bool OutputBacklog::WaitForRoom() {
  std::unique_lock<std::mutex> lock(mutex_);
  readerWaiting_ = true;
  // Fullness is tested before the packet is added, so one packet may overshoot: at exactly
  // maxLines_ there is still room.
  changed_.wait(lock, [this] { return closed_ || !Full(); });
  readerWaiting_ = false;
  return !closed_;
}

bool OutputBacklog::WakeDue() {
  if (windowWoken_) return false;
  windowWoken_ = true;
  return true;
}

bool OutputBacklog::AddLines(ToolLinePacket&& packet) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (closed_ || packet.lines.empty()) return false;
  lines_ += packet.lines.size();
  units_ += packet.units;
  for (std::wstring& line : packet.lines) {
    ToolMessage message;
    message.line = std::move(line);
    queued_.push_back(std::move(message));
  }
  packet = ToolLinePacket();
  return WakeDue();
}

void OutputBacklog::ReaderDone() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    readerDone_ = true;
  }
  changed_.notify_all();
}

bool OutputBacklog::ReaderWaiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return readerWaiting_;
}

bool OutputBacklog::WaitForReaderDone(uint32_t ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return readerDone_; });
}

bool OutputBacklog::AddExit(uint32_t exitCode) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (closed_) return false;
  ToolMessage message;
  message.isExit = true;
  message.exitCode = exitCode;
  queued_.push_back(std::move(message));
  return WakeDue();
}

std::deque<ToolMessage> OutputBacklog::TakeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  windowWoken_ = false;
  std::deque<ToolMessage> taken;
  taken.swap(queued_);
  return taken;
}

void OutputBacklog::Remove(size_t lines, size_t units) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stops at zero: removing 5 of 3 counted lines leaves 0, where unsigned subtraction would wrap
    // and hold the reader back.
    lines_ -= lines < lines_ ? lines : lines_;
    units_ -= units < units_ ? units : units_;
  }
  changed_.notify_all();
}

void OutputBacklog::Close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    std::deque<ToolMessage>().swap(queued_);
  }
  changed_.notify_all();
}

bool OutputBacklog::Closed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return closed_;
}
