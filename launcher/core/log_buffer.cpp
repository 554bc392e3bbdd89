#include "log_buffer.h"

#include <cwchar>

size_t LogTrimBeforeAppend(size_t currentLength) { return currentLength > kLogTrimThreshold ? kLogTrimCount : 0; }

void PlanLogAppend(size_t currentLength, const wchar_t* const* lines, size_t lineCount, size_t* deleteFromFront,
                   std::wstring* append) {
  // Every trim removes a prefix, so the final text is (old text + all lines) without its
  // first `deleted` units, whichever appends the trims fell between.
  size_t length = currentLength;
  size_t deleted = 0;
  size_t appended = 0;
  for (size_t i = 0; i < lineCount; ++i) {
    size_t trim = LogTrimBeforeAppend(length);
    length -= trim;
    deleted += trim;
    size_t lineLength = std::wcslen(lines[i]) + 2;
    length += lineLength;
    appended += lineLength;
  }
  size_t skip = deleted > currentLength ? deleted - currentLength : 0;
  *deleteFromFront = deleted - skip;
  append->clear();
  append->reserve(appended - skip);
  for (size_t i = 0; i < lineCount; ++i) {
    std::wstring_view piece[2] = {lines[i], L"\r\n"};
    for (std::wstring_view text : piece) {
      size_t drop = skip < text.size() ? skip : text.size();
      skip -= drop;
      append->append(text.substr(drop));
    }
  }
}
