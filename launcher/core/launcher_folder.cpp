/*
 * Cuts the launcher's program path down to its folder and tells, from lengths alone, whether the
 * longest path in kFixedPaths still fits a buffer behind that folder.
 */
#include "launcher_folder.h"

#include <cwchar>

#include "game_command.h"
#include "paths.h"
#include "readiness.h"
#include "tool_command.h"

namespace {

// The length check covers just the paths in this table, so a new file that the launcher joins to
// its folder must be added here too.
const wchar_t* const kFixedPaths[] = {
    kSettingsFile,  kGameStateFile,      kGameProductFile,   kAndroidStateFile,  kAndroidProductFile, kBaseApkFile,
    kAndroidFolder, kBundledInterpreter, kWindowsToolScript, kAndroidToolScript, kNativeLibraryFile,  kGameExecutable,
};

}  // namespace

void CutToFolder(wchar_t* programPath) {
  wchar_t* lastBackslash = std::wcsrchr(programPath, L'\\');
  if (lastBackslash) *lastBackslash = L'\0';
}

size_t LongestFixedPathLength() {
  size_t longest = 0;
  for (const wchar_t* path : kFixedPaths) {
    size_t length = std::wcslen(path);
    if (length > longest) longest = length;
  }
  return longest;
}

bool LauncherFolderFits(size_t programPathLength, const wchar_t* launcherDir) {
  const size_t capacity = kPathCapacity;
  if (programPathLength >= capacity) return false;
  // The folder, a backslash, the relative path and the terminator.
  return std::wcslen(launcherDir) + 1 + LongestFixedPathLength() + 1 <= capacity;
}
