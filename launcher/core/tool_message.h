// One thing a tool run's workers hand to the window: a line of the tool's output, or the
// tool's exit. The reader adds lines and the exit watcher the exit to the run's
// OutputBacklog; the window takes them out in their order, so the exit comes after every
// line the reader saw.
#pragma once

#include <cstdint>
#include <string>

struct ToolMessage {
  bool isExit = false;
  uint32_t exitCode = 0;  // of an exit message
  std::wstring line;      // of a line message
};
