/*
 * Checks how a tool launch is accepted or refused, using a set of paths in memory in place of the
 * real disk. The decision function gets its file access as an argument, so the fake can both
 * answer it and record which paths it looked up. That record shows the order of the checks: an
 * empty one means the refusal came before any lookup. A last test reads the environment entry
 * prepared for the tool.
 */
#include "tool_start.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A disk that holds the given paths and remembers what it was asked.
class FakeDisk : public FileAccess {
 public:
  explicit FakeDisk(std::set<std::wstring> paths) : paths_(std::move(paths)) {}
  bool Exists(const wchar_t* path) const override {
    asked.emplace_back(path);
    return paths_.count(path) > 0;
  }
  bool ReadHead(const wchar_t*, char*) const override { return false; }
  // Mutable because Exists is const yet has to record each lookup, in call order and with repeats
  // kept.
  mutable std::vector<std::wstring> asked;

 private:
  std::set<std::wstring> paths_;
};

const wchar_t kDir[] = L"C:\\Games\\BW";
const std::wstring kIpa = L"C:\\Downloads\\Brindlewick.ipa";

TEST(DecideToolStart, RefusalsInTheirOrder) {
  const std::wstring tooLong(260, L'a');
  const std::wstring longDir(1200, L'd');
  struct Case {
    const char* what;
    std::wstring ipa;
    bool ipaOnDisk;
    std::wstring dir;
    bool refused;
    // Compared only for a refusal with no live run; in the other rows this value is a filler.
    TextId box;
    bool warning;
    bool runLive = false;
  } cases[] = {
      {"a run is live: refused before anything else", tooLong, true, longDir, true, TextId::ToolPathsTooLong, false,
       true},
      {"a run is live: refused with nothing shown", kIpa, true, kDir, true, TextId::ToolPathsTooLong, false, true},
      {"a path of 260 is refused whether or not it exists", tooLong, true, kDir, true, TextId::ToolPathsTooLong, false},
      {"missing", kIpa, false, kDir, true, TextId::IpaNotFound, true},
      {"a command line too long", kIpa, true, longDir, true, TextId::ToolPathsTooLong, false},
      {"started", kIpa, true, kDir, false, TextId::ToolPathsTooLong, false},
  };
  for (const Case& c : cases) {
    std::set<std::wstring> disk;
    if (c.ipaOnDisk) disk.insert(c.ipa);
    FakeDisk files(disk);
    // Filled beforehand so that a refusal during a live run can be shown to leave the caller's
    // buffer untouched.
    wchar_t commandLine[kToolCommandLineCapacity] = L"the live run's";
    ToolStartDecision decision =
        DecideToolStart(files, c.dir.c_str(), ToolKind::PrepareWindows, c.ipa.c_str(), c.runLive, commandLine);
    EXPECT_EQ(decision.refused, c.refused) << c.what;
    EXPECT_EQ(decision.quiet, c.runLive) << c.what;
    if (c.runLive) {
      EXPECT_TRUE(files.asked.empty()) << c.what;
      EXPECT_STREQ(commandLine, L"the live run's") << c.what;
    } else if (c.refused) {
      EXPECT_EQ(decision.box, c.box) << c.what;
      EXPECT_EQ(decision.warningIcon, c.warning) << c.what;
    } else {
      // The path must appear inside double quotes, not merely somewhere in the command line.
      EXPECT_NE(std::wstring(commandLine).find(L"\"" + kIpa + L"\""), std::wstring::npos) << c.what;
    }
  }
}

TEST(DecideToolStart, ATooLongPathIsRefusedBeforeTheDiskIsAsked) {
  FakeDisk files({});
  wchar_t commandLine[kToolCommandLineCapacity] = {};
  // The temporary string lives until the end of this full expression, so its pointer stays valid
  // throughout the call.
  DecideToolStart(files, kDir, ToolKind::MakeAndroid, std::wstring(300, L'x').c_str(), false, commandLine);
  EXPECT_TRUE(files.asked.empty());
}

TEST(ToolEnvironment, OnlyTheOutputEncoding) {
  EnvironmentChange changes[kToolEnvironmentSize];
  ToolEnvironment(changes);
  EXPECT_STREQ(changes[0].name, L"PYTHONIOENCODING");
  EXPECT_STREQ(changes[0].value, L"utf-8");
}

}  // namespace
