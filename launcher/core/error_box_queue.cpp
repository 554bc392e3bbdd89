/*
 * The open flag stays set while waiting messages are handed out in order, and clears only when
 * none is left.
 */
#include "error_box_queue.h"

bool ErrorBoxQueue::Offer(const std::wstring& message) {
  if (!open_) {
    open_ = true;
    return true;
  }
  if (waiting_.size() < kMaxWaiting) waiting_.push_back(message);
  return false;
}

bool ErrorBoxQueue::NextAfterClose(std::wstring* message) {
  if (waiting_.empty()) {
    open_ = false;
    return false;
  }
  *message = std::move(waiting_.front());
  waiting_.pop_front();
  return true;
}
