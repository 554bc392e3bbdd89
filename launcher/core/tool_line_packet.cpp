#include "tool_line_packet.h"

#include "utf8_to_utf16.h"

void AddUtf8Line(const char* bytes, size_t length, ToolLinePacket* packet) {
  std::wstring line(length + 1, L'\0');  // never more units than bytes, plus the terminator
  line.resize(Utf8ToUtf16(bytes, length, &line[0]));
  packet->units += line.size();
  packet->lines.push_back(std::move(line));
}
