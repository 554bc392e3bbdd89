#include "launcher_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game_command.h"
#include "paths.h"
#include "readiness.h"
#include "tool_command.h"

namespace {

// "C:\ddd...d", length characters long.
std::wstring FolderOfLength(size_t length) { return L"C:\\" + std::wstring(length - 3, L'd'); }

// The program path's length for a launcher in that folder: "\BrindlewickLauncher.exe" is 24.
size_t ProgramPathLength(const std::wstring& folder) { return folder.size() + 24; }

TEST(CutToFolder, EndsAtTheLastBackslash) {
  struct Case {
    const wchar_t* programPath;
    const wchar_t* folder;
  } cases[] = {
      {L"C:\\Games\\Brindlewick\\BrindlewickLauncher.exe", L"C:\\Games\\Brindlewick"},
      {L"C:\\BrindlewickLauncher.exe", L"C:"},
      {L"\\\\server\\share\\BrindlewickLauncher.exe", L"\\\\server\\share"},
      {L"BrindlewickLauncher.exe", L"BrindlewickLauncher.exe"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    wchar_t path[kPathCapacity];
    std::wcsncpy(path, c.programPath, kPathCapacity);
    CutToFolder(path);
    EXPECT_STREQ(path, c.folder) << c.programPath;
  }
}

// The longest fixed path is "Brindlewick_Data\bw\prepare.json", 32 characters: with the
// backslash before it and the terminator, a folder of up to 260 - 34 = 226 characters fits.
TEST(LauncherFolderFits, UpToTheLongestFixedPath) {
  struct Case {
    size_t folderLength;
    bool fits;
  } cases[] = {{2, true}, {3, true}, {100, true}, {226, true}, {227, false}, {235, false}};
  for (const Case& c : cases) {
    std::wstring folder = c.folderLength == 2 ? L"C:" : FolderOfLength(c.folderLength);
    EXPECT_EQ(LauncherFolderFits(ProgramPathLength(folder), folder.c_str()), c.fits) << c.folderLength;
  }
}

// GetModuleFileNameW returns the buffer's size when it cut the path; the folder cut from
// such a path is some outer folder, however short.
TEST(LauncherFolderFits, RefusesACutProgramPath) {
  struct Case {
    size_t programPathLength;
    bool fits;
  } cases[] = {{258, true}, {259, true}, {260, false}, {261, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(LauncherFolderFits(c.programPathLength, L"C:\\Games"), c.fits) << c.programPathLength;
  }
}

// Answers every question with yes and remembers the paths it was asked about.
class RecordingFiles : public FileAccess {
 public:
  mutable std::vector<std::wstring> asked;
  bool Exists(const wchar_t* path) const override {
    asked.push_back(path);
    return true;
  }
  bool ReadHead(const wchar_t* path, char* buffer) const override {
    asked.push_back(path);
    std::strcpy(buffer, "\"icon\" \"apk\"");
    return true;
  }
};

// Every path that the core builds in the longest folder that fits is whole: each one is the
// folder, a backslash and one of the launcher's relative paths, none of them cut.
TEST(LauncherFolderFits, EveryPathBuiltInTheLongestFolderIsWhole) {
  const std::wstring folder = FolderOfLength(226);
  ASSERT_TRUE(LauncherFolderFits(ProgramPathLength(folder), folder.c_str()));
  RecordingFiles files;
  GatherReadiness(files, folder.c_str());
  wchar_t line[kToolCommandLineCapacity];
  for (ToolKind kind : {ToolKind::PrepareWindows, ToolKind::MakeAndroid}) {
    EXPECT_TRUE(BuildToolCommandLine(files, folder.c_str(), kind, L"C:\\a.ipa", line));
  }
  GameStart game;
  EXPECT_TRUE(BuildGameStart(folder.c_str(), &game));
  files.asked.push_back(game.exePath);
  wchar_t settings[kPathCapacity];
  EXPECT_TRUE(JoinPath(settings, kPathCapacity, folder.c_str(), kSettingsFile));
  files.asked.push_back(settings);

  const std::set<std::wstring> relativePaths = {
      L"Brindlewick_Data\\bw\\prepare.json",
      L"Brindlewick_Data\\bw\\image.bin",
      L"android\\work\\prepare.json",
      L"android\\Brindlewick.apk",
      L"android\\base.apk",
      L"android",
      L"python\\python.exe",
      L"bin\\bw_native.dll",
      L"Brindlewick.exe",
      L"BrindlewickLauncher.ini",
  };
  const std::wstring prefix = folder + L"\\";
  ASSERT_FALSE(files.asked.empty());
  for (const std::wstring& path : files.asked) {
    ASSERT_EQ(path.compare(0, prefix.size(), prefix), 0) << path.c_str();
    EXPECT_EQ(relativePaths.count(path.substr(prefix.size())), 1u) << path.c_str();
  }
}

}  // namespace
