#include "interpreter_search.h"

#include <vector>

#include "full_path.h"
#include "tool_command.h"

namespace {

// A launcher at a drive root has the drive letter and its colon as its folder ("E:"); its
// folder is that root, where the system's program search looks first, not the drive's
// current folder that "E:" alone would name.
std::wstring LauncherFolder(const wchar_t* launcherDir) {
  std::wstring folder = launcherDir;
  if (folder.size() == 2 && folder[1] == L':') folder += L'\\';
  return folder;
}

std::wstring Join(std::wstring folder, const wchar_t* name) {
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  return folder + name;
}

std::vector<std::wstring> PathFolders(const wchar_t* pathVariable) {
  std::vector<std::wstring> folders;
  std::wstring folder;
  bool quoted = false;
  for (const wchar_t* c = pathVariable; c && *c; ++c) {
    if (*c == L'"') {
      // Quotes are dropped but shield semicolons: "C:\a;b";D:\c gives C:\a;b and D:\c.
      quoted = !quoted;
    } else if (*c == L';' && !quoted) {
      folders.push_back(folder);
      folder.clear();
    } else {
      folder += *c;
    }
  }
  // The last folder has no semicolon behind it. A null or empty value leaves one empty entry,
  // which IsFullPath refuses.
  folders.push_back(folder);
  return folders;
}

}  // namespace

InterpreterChoice FindInterpreter(const FileAccess& files, const wchar_t* launcherDir, const wchar_t* systemDir,
                                  const wchar_t* windowsDir, const wchar_t* pathVariable) {
  InterpreterChoice choice;
  std::wstring bundled = Join(launcherDir, kBundledInterpreter);
  if (files.Exists(bundled.c_str())) {
    choice.path = bundled;
    choice.bundled = true;
    return choice;
  }
  std::vector<std::wstring> folders = {LauncherFolder(launcherDir), systemDir, windowsDir};
  for (std::wstring& folder : PathFolders(pathVariable)) folders.push_back(std::move(folder));
  for (const std::wstring& folder : folders) {
    if (!IsFullPath(folder.c_str())) continue;
    std::wstring candidate = Join(folder, L"python.exe");
    if (files.Exists(candidate.c_str())) {
      choice.path = candidate;
      return choice;
    }
  }
  return choice;
}
