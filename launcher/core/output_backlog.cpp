#include "output_backlog.h"

bool OutputBacklog::WaitForRoom() {
  std::unique_lock<std::mutex> lock(mutex_);
  readerWaiting_ = true;
  roomOrEnd_.wait(lock, [this] { return ended_ || !Full(); });
  readerWaiting_ = false;
  return !ended_;
}

void OutputBacklog::Add(size_t lines, size_t units) {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_ += lines;
  units_ += units;
}

void OutputBacklog::Remove(size_t lines, size_t units) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_ -= lines < lines_ ? lines : lines_;
    units_ -= units < units_ ? units : units_;
  }
  roomOrEnd_.notify_all();
}

void OutputBacklog::EndRun() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
  }
  roomOrEnd_.notify_all();
}

bool OutputBacklog::Ended() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ended_;
}

bool OutputBacklog::ReaderWaiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return readerWaiting_;
}
