// How long a run's exit waits, once the tool has ended, for its reader to reach the end of
// the pipe, so that the outcome is the last thing the run shows. A process that inherited
// the pipe from the tool can hold it open for as long as it lives, so the wait is bounded.
// Only the time the reader is free to read counts: while it waits for the window to take
// its lines, the rest of the tool's output is still on its way.
#pragma once

#include <cstdint>

constexpr uint32_t kOutputEndWaitMs = 2000;

class OutputEndWait {
 public:
  // elapsedMs passed; readerHeldByWindow: the reader spent them waiting for the window.
  void Pass(uint32_t elapsedMs, bool readerHeldByWindow) {
    if (!readerHeldByWindow) counted_ += elapsedMs;
  }
  bool Over() const { return counted_ >= kOutputEndWaitMs; }

 private:
  uint64_t counted_ = 0;
};
