// The error boxes of tool runs, one at a time. Each error line asks for a box; while one
// is open the next waits, and only a few wait: a tool that prints hundreds of error lines
// has them all logged, but the player clicks through only the first few boxes.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

class ErrorBoxQueue {
 public:
  static constexpr size_t kMaxWaiting = 3;

  // An error line's message. True when no box is open: the caller opens it now and calls
  // NextAfterClose when it is closed. Otherwise the message waits, or is dropped when
  // kMaxWaiting already wait.
  bool Offer(const std::wstring& message);

  // The open box was closed. True with the next message when one waits: the caller opens
  // its box now. False when none waits: no box is open any more.
  bool NextAfterClose(std::wstring* message);

  bool BoxOpen() const { return open_; }

 private:
  bool open_ = false;
  std::deque<std::wstring> waiting_;
};
