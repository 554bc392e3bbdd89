// Arbitrary tool output through the reader's path: split into lines in reads of varying
// size, convert each line to UTF-16, classify and apply it. Checks that nothing crashes or
// reads past a buffer and that every input byte is accounted for.
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "line_splitter.h"
#include "tool_line_protocol.h"
#include "utf8_to_utf16.h"

namespace {

struct Reader {
  size_t bytesInLines = 0;
  size_t droppedCrs = 0;
  size_t lineFeeds = 0;
  int32_t stageIndex = 0;
  int32_t stageCount = 1;
  bool chineseUi = false;
  std::vector<wchar_t> wide;
};

void Check(bool condition) {
  if (!condition) std::abort();
}

void OnLine(void* context, const SplitLine& line) {
  Reader& r = *static_cast<Reader*>(context);
  Check(line.length < kLineCapacity && line.bytes[line.length] == '\0');
  r.bytesInLines += line.length;
  r.droppedCrs += line.droppedCr ? 1 : 0;
  r.lineFeeds += line.endedByLineFeed ? 1 : 0;

  // Exactly sized, as the reader allocates it.
  size_t units = Utf8ToUtf16(line.bytes, line.length, nullptr);
  Check(units <= line.length);
  r.wide.assign(units + 1, L'#');
  Check(Utf8ToUtf16(line.bytes, line.length, r.wide.data()) == units);
  Check(r.wide[units] == L'\0');

  LineEffect effect;
  ApplyToolLine(r.wide.data(), r.stageIndex, r.stageCount, r.chineseUi, &effect);
  Check(r.stageCount >= 1);
  if (effect.setStageText) Check(std::wcslen(effect.stageText) < kStageTextCapacity);
  if (LoggedText(effect) != nullptr) Check(std::wcslen(LoggedText(effect)) <= units + kStageTextCapacity);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  Reader reader;
  reader.chineseUi = (data[0] & 1) != 0;
  const size_t readSize = 1 + data[1] * 37;  // reads of 1 to 9436 bytes
  const char* bytes = reinterpret_cast<const char*>(data + 2);
  size_t length = size - 2;

  static LineSplitter splitter;  // large; reset by draining below
  splitter = LineSplitter();
  for (size_t at = 0; at < length; at += readSize) {
    size_t chunk = length - at < readSize ? length - at : readSize;
    splitter.Feed(bytes + at, chunk, OnLine, &reader);
  }
  Check(reader.bytesInLines + reader.droppedCrs + reader.lineFeeds + splitter.PendingBytes() == length);
  return 0;
}
