#include "line_splitter.h"

void LineSplitter::EndLine(bool byLineFeed, LineSink sink, void* context) {
  bool droppedCr = length_ > 0 && line_[length_ - 1] == '\r';
  if (droppedCr) --length_;
  line_[length_] = '\0';
  sink(context, SplitLine{line_, length_, droppedCr, byLineFeed});
  length_ = 0;
}

void LineSplitter::Feed(const char* data, size_t size, LineSink sink, void* context) {
  for (size_t i = 0; i < size; ++i) {
    char byte = data[i];
    if (byte == '\n') {
      EndLine(true, sink, context);
      continue;
    }
    // A full line ends here; the byte that arrived begins the next one instead of being lost.
    if (length_ == kLineCapacity - 1) EndLine(false, sink, context);
    line_[length_++] = byte;
  }
}
