// The log box rule: before each append, a text longer than 60000 UTF-16 units loses its
// first 20000 units; then the line and "\r\n" are appended.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t kLogTrimThreshold = 60000;
constexpr size_t kLogTrimCount = 20000;

// Units to delete from the front before appending to a log of currentLength units.
size_t LogTrimBeforeAppend(size_t currentLength);

// Several lines at once: one deletion from the front and one text to append that leave
// exactly what appending the lines one by one would. When the one-by-one deletions would
// reach past the old text, they eat into the appended text, so *deleteFromFront is then
// the whole old length and *append starts later.
void PlanLogAppend(size_t currentLength, const wchar_t* const* lines, size_t lineCount, size_t* deleteFromFront,
                   std::wstring* append);
