/*
 * Joins a folder and a relative path with one backslash; a negative result of FormatWide becomes
 * false.
 */
#include "paths.h"

#include "format_wide.h"

bool JoinPath(wchar_t* out, size_t capacity, const wchar_t* dir, const wchar_t* relative) {
  return FormatWide(out, capacity, L"%ls\\%ls", dir, relative) >= 0;
}
