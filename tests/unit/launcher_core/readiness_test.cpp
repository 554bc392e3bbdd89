/*
 * Checks how a folder is judged ready: a state file must hold a quoted word near its start, and a
 * product must exist beside it. The game check looks for "icon" and the Android check for "apk".
 * Most tests build a temporary folder and read it through real file access, while one uses a
 * recording fake to see the exact paths asked for. The last tests cover the callers that gather
 * these answers together or choose one by tool kind.
 */
#include "readiness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "linux_file_access.h"
#include "temp_folder.h"

namespace {

// Writes the state file with the given bytes and the product, then asks both checks.
struct Outcome {
  bool game;
  bool android;
};

// Both state files get the same bytes and both products exist, so the bytes alone decide each
// answer and one row shows which word each check needs.
Outcome CheckWithStateFile(const std::string& bytes) {
  TempFolder folder;
  folder.Write(kGameStateFile, bytes);
  folder.Write(kGameProductFile, "x");
  folder.Write(kAndroidStateFile, bytes);
  folder.Write(kAndroidProductFile, "x");
  LinuxFileAccess files;
  return {IsGameDataReady(files, folder.Dir().c_str()), IsAndroidBuildReady(files, folder.Dir().c_str())};
}

TEST(Readiness, StateFileContents) {
  std::string utf16Icon;
  // Each character is followed by a zero byte, as in little-endian UTF-16, so the quoted word
  // never appears as adjacent bytes.
  for (char c : std::string("{\"icon\": \"apk\"}")) utf16Icon += std::string{c, '\0'};
  struct Case {
    const char* what;
    // A std::string can carry zero bytes. The "zero byte ahead" row passes its length, 15, because
    // a plain literal would stop after the brace; its words lie behind the zero and must not be
    // found.
    std::string bytes;
    // The limit rows count bytes: 4089 spaces plus the 6 of "icon" with its quotes end at 4095 and
    // are found, while 4090 spaces push the closing quote to 4096, one too far.
    bool game;
    bool android;
  } cases[] = {
      {"word as key", "{\"icon\": 1, \"apk\": 2}", true, true},
      {"word as value", "{\"stage\": \"icon\", \"last\": \"apk\"}", true, true},
      {"word in array", "{\"done\": [\"check\", \"icon\", \"apk\"]}", true, true},
      {"only one word", "{\"done\": [\"icon\"]}", true, false},
      {"wrong case", "{\"Icon\": 1, \"APK\": 2}", false, false},
      {"no quotes", "{icon: 1, apk: 2}", false, false},
      {"one quote", "\"icon \"apk", false, false},
      {"empty file", "", false, false},
      {"zero byte ahead", std::string("{\0\"icon\" \"apk\"}", 15), false, false},
      {"UTF-16 file", utf16Icon, false, false},
      {"word ends at byte 4095", std::string(4089, ' ') + "\"icon\"" + "\"apk\"", true, false},
      {"word beyond byte 4095", std::string(4090, ' ') + "\"icon\" \"apk\"", false, false},
      {"word far beyond", std::string(10000, ' ') + "\"icon\" \"apk\"", false, false},
  };
  for (const Case& c : cases) {
    Outcome outcome = CheckWithStateFile(c.bytes);
    EXPECT_EQ(outcome.game, c.game) << c.what;
    EXPECT_EQ(outcome.android, c.android) << c.what;
  }
}

TEST(Readiness, BothFilesAreNeeded) {
  LinuxFileAccess files;
  {
    TempFolder folder;
    folder.Write(kGameStateFile, "\"icon\"");
    folder.Write(kAndroidStateFile, "\"apk\"");
    // The right words without the products are not enough; the next block tries the products
    // without the state files.
    EXPECT_FALSE(IsGameDataReady(files, folder.Dir().c_str()));
    EXPECT_FALSE(IsAndroidBuildReady(files, folder.Dir().c_str()));
  }
  {
    TempFolder folder;
    folder.Write(kGameProductFile, "x");
    folder.Write(kAndroidProductFile, "x");
    EXPECT_FALSE(IsGameDataReady(files, folder.Dir().c_str()));
    EXPECT_FALSE(IsAndroidBuildReady(files, folder.Dir().c_str()));
  }
  {
    TempFolder folder;  // a folder in place of a product counts as present
    folder.Write(kGameStateFile, "\"icon\"");
    folder.MakeFolder(kGameProductFile);
    folder.Write(kAndroidStateFile, "\"apk\"");
    folder.MakeFolder(kAndroidProductFile);
    EXPECT_TRUE(IsGameDataReady(files, folder.Dir().c_str()));
    EXPECT_TRUE(IsAndroidBuildReady(files, folder.Dir().c_str()));
  }
  {
    TempFolder folder;  // a folder in place of the state file cannot be searched
    folder.MakeFolder(kGameStateFile);
    folder.Write(kGameProductFile, "x");
    EXPECT_FALSE(IsGameDataReady(files, folder.Dir().c_str()));
  }
}

TEST(Readiness, ChecksOfAMissingFolderAreFalse) {
  LinuxFileAccess files;
  EXPECT_FALSE(IsGameDataReady(files, L"/nonexistent/bw/launcher"));
  EXPECT_FALSE(IsAndroidBuildReady(files, L"/nonexistent/bw/launcher"));
}

// A reader that reports what the check asked for.
class RecordingFiles : public FileAccess {
 public:
  // Mutable because the interface's methods are const, yet the fake has to note the path it was
  // given.
  mutable std::wstring lastRead;
  mutable std::wstring lastExists;
  bool Exists(const wchar_t* path) const override {
    lastExists = path;
    return true;
  }
  bool ReadHead(const wchar_t* path, char* buffer) const override {
    lastRead = path;
    // No byte of the head is zero, not even the last, so the check cannot rely on the reader to
    // end the text.
    for (size_t i = 0; i < kReadHeadSize; ++i) buffer[i] = '"';  // ignores the size rule
    // The head is bytes, not a C string: the reader fills it all, terminator place included.
    std::memcpy(buffer, "\"icon\"", 6);  // NOLINT(bugprone-not-null-terminated-result)
    return true;
  }
};

TEST(Readiness, PathsAreJoinedWithBackslashesAndCutAt259) {
  RecordingFiles files;
  // The fake says yes to everything, so readiness holds and both paths get recorded. Backslashes
  // are expected even when the test runs on Linux.
  EXPECT_TRUE(IsGameDataReady(files, L"D:\\Games\\X"));
  EXPECT_EQ(files.lastRead, L"D:\\Games\\X\\Brindlewick_Data\\bw\\prepare.json");
  EXPECT_EQ(files.lastExists, L"D:\\Games\\X\\Brindlewick_Data\\bw\\image.bin");

  // The folder takes 243 characters and the rest of the state file's path 33, which makes 276, so
  // the last 17 must be cut.
  std::wstring longDir = L"C:\\" + std::wstring(240, L'd');
  // The result is ignored, since only the path passed to the reader matters here.
  IsGameDataReady(files, longDir.c_str());
  EXPECT_EQ(files.lastRead.size(), 259u);
  EXPECT_EQ(files.lastRead, (longDir + L"\\Brindlewick_Data\\bw\\prepare.json").substr(0, 259));
}

TEST(GatherReadiness, ReadsTheFolder) {
  LinuxFileAccess files;
  TempFolder folder;
  ReadinessFacts facts = GatherReadiness(files, folder.Dir().c_str());
  // Joined with "or", so a single true fact in the empty folder fails the test; the final check
  // uses "and" to require all four.
  EXPECT_FALSE(facts.gameDataReady || facts.androidBuildReady || facts.baseApkExists || facts.androidFolderExists);

  folder.MakeFolder("android");
  // The same folder is filled step by step, so the facts must be gathered anew after each change.
  facts = GatherReadiness(files, folder.Dir().c_str());
  EXPECT_TRUE(facts.androidFolderExists);
  EXPECT_FALSE(facts.baseApkExists);

  folder.Write("android/base.apk", "PK");
  folder.Write(kAndroidStateFile, "{\"apk\": true}");
  folder.Write(kAndroidProductFile, "PK");
  folder.Write(kGameStateFile, "[\"icon\"]");
  // An empty product still counts, since the check asks only whether it exists, not what it holds.
  folder.Write(kGameProductFile, "");
  facts = GatherReadiness(files, folder.Dir().c_str());
  EXPECT_TRUE(facts.gameDataReady && facts.androidBuildReady && facts.baseApkExists && facts.androidFolderExists);
}

// Each kind asks for its own product only: a folder with just the other one is not ready.
TEST(IsToolProductReady, AsksForWhatTheKindMakes) {
  struct Case {
    // The first pair says which products the folder gets, the second what each tool kind must
    // answer. The two middle rows would fail if a kind asked for the other's product or for both.
    bool gameMade, androidMade;
    bool windowsReady, androidReady;
  } cases[] = {
      {false, false, false, false},
      {true, false, true, false},
      {false, true, false, true},
      {true, true, true, true},
  };
  LinuxFileAccess files;
  for (const Case& c : cases) {
    TempFolder folder;
    if (c.gameMade) {
      folder.Write(kGameStateFile, "\"icon\"");
      folder.Write(kGameProductFile, "x");
    }
    if (c.androidMade) {
      folder.Write(kAndroidStateFile, "\"apk\"");
      folder.Write(kAndroidProductFile, "x");
    }
    // A named string keeps the characters behind c_str() alive for both calls below.
    const std::wstring dir = folder.Dir();
    EXPECT_EQ(IsToolProductReady(files, dir.c_str(), ToolKind::PrepareWindows), c.windowsReady)
        << c.gameMade << c.androidMade;
    EXPECT_EQ(IsToolProductReady(files, dir.c_str(), ToolKind::MakeAndroid), c.androidReady)
        << c.gameMade << c.androidMade;
  }
}

}  // namespace
