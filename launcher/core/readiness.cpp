#include "readiness.h"

#include <cstring>

#include "paths.h"

namespace {

// Reads the head of the state file and looks for the quoted word, then for the product.
// Every path fits: the launcher refuses at start a folder too long for its fixed paths.
bool IsReady(const FileAccess& files, const wchar_t* launcherDir, const wchar_t* stateFile, const char* quotedWord,
             const wchar_t* product) {
  wchar_t path[kPathCapacity];
  JoinPath(path, kPathCapacity, launcherDir, stateFile);
  char head[kReadHeadSize] = {};
  if (!files.ReadHead(path, head)) return false;
  head[kReadHeadSize - 1] = '\0';  // whatever the reader did, the search ends in the buffer
  if (!ContainsBytes(head, quotedWord)) return false;
  JoinPath(path, kPathCapacity, launcherDir, product);
  return files.Exists(path);
}

}  // namespace

bool ContainsBytes(const char* text, const char* needle) { return std::strstr(text, needle) != nullptr; }

bool IsGameDataReady(const FileAccess& files, const wchar_t* launcherDir) {
  return IsReady(files, launcherDir, kGameStateFile, "\"icon\"", kGameProductFile);
}

bool IsAndroidBuildReady(const FileAccess& files, const wchar_t* launcherDir) {
  return IsReady(files, launcherDir, kAndroidStateFile, "\"apk\"", kAndroidProductFile);
}

bool IsToolProductReady(const FileAccess& files, const wchar_t* launcherDir, ToolKind kind) {
  if (kind == ToolKind::MakeAndroid) return IsAndroidBuildReady(files, launcherDir);
  return IsGameDataReady(files, launcherDir);
}

ReadinessFacts GatherReadiness(const FileAccess& files, const wchar_t* launcherDir) {
  ReadinessFacts facts;
  facts.gameDataReady = IsGameDataReady(files, launcherDir);
  facts.androidBuildReady = IsAndroidBuildReady(files, launcherDir);
  wchar_t path[kPathCapacity];
  JoinPath(path, kPathCapacity, launcherDir, kBaseApkFile);
  facts.baseApkExists = files.Exists(path);
  JoinPath(path, kPathCapacity, launcherDir, kAndroidFolder);
  facts.androidFolderExists = files.Exists(path);
  return facts;
}
