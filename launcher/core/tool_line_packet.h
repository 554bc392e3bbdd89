// The lines a tool run's reader splits from one read of the pipe, handed to the window in
// one message: under a flood, one cross-thread message per line would cost more than
// showing the lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ToolLinePacket {
  uint32_t run = 0;  // the tool run whose output this is
  std::vector<std::wstring> lines;
  size_t units = 0;  // the UTF-16 units of all lines together
};

// Appends one line of the tool's UTF-8 output, converted to UTF-16.
void AddUtf8Line(const char* bytes, size_t length, ToolLinePacket* packet);
