// The lines a tool run's reader splits from one read of the pipe, queued for the window
// together: under a flood, handing over one line at a time would cost more than showing
// the lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ToolLinePacket {
  std::vector<std::wstring> lines;
  size_t units = 0;  // the UTF-16 units of all lines together
};

// Appends one line of the tool's UTF-8 output, converted to UTF-16.
void AddUtf8Line(const char* bytes, size_t length, ToolLinePacket* packet);
