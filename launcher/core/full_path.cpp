/*
 * Decides from the first three characters alone; the length check keeps path[2] within the string,
 * terminator included.
 */
#include "full_path.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

bool IsFullPath(const wchar_t* path) {
  if (!path[0] || !path[1]) return false;
  bool driveRoot = path[1] == L':' && IsSeparator(path[2]);
  bool share = IsSeparator(path[0]) && IsSeparator(path[1]);
  return driveRoot || share;
}
