// Splits the tool's output byte stream into lines: a line feed ends a line (and is not part
// of it), one carriage return before the end is dropped, lines span reads, and a line that
// already holds 8191 bytes ends when a further byte other than a line feed arrives; that
// byte begins the next line (no byte is lost). Bytes after the last line end stay pending
// and are discarded by the caller when reading ends.
#pragma once

#include <cstddef>

constexpr size_t kLineCapacity = 8192;  // 8191 bytes of line plus the terminator

struct SplitLine {
  const char* bytes;     // NUL-terminated; valid only during the callback
  size_t length;         // bytes before the terminator (the line may itself hold NUL bytes)
  bool droppedCr;        // a trailing carriage return was removed
  bool endedByLineFeed;  // false when the line ended because it was full
};

typedef void (*LineSink)(void* context, const SplitLine& line);

class LineSplitter {
 public:
  // Takes size bytes in order; calls sink for every line that ends among them.
  void Feed(const char* data, size_t size, LineSink sink, void* context);
  // Bytes collected since the last line end.
  size_t PendingBytes() const { return length_; }

 private:
  void EndLine(bool byLineFeed, LineSink sink, void* context);

  char line_[kLineCapacity] = {};
  size_t length_ = 0;
};
