#include "interpreter_search.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Paths match only as exact strings, without regard to case rules or doubled backslashes. A
// candidate joined with one backslash too many is therefore not found, which is how the trailing
// backslash row gets its force.
class FakeDisk : public FileAccess {
 public:
  explicit FakeDisk(std::set<std::wstring> paths) : paths_(std::move(paths)) {}
  bool Exists(const wchar_t* path) const override { return paths_.count(path) > 0; }
  // Fails for every path, so a find can rest only on Exists.
  bool ReadHead(const wchar_t*, char*) const override { return false; }

 private:
  std::set<std::wstring> paths_;
};

const wchar_t kDir[] = L"C:\\BW";
const wchar_t kSystem[] = L"C:\\Windows\\system32";
const wchar_t kWindows[] = L"C:\\Windows";

TEST(FindInterpreter, TheBundledOneFirstThenTheSearchWithoutTheCurrentFolder) {
  struct Case {
    const char* what;
    std::set<std::wstring> disk;
    const wchar_t* path;
    std::wstring found;
    bool bundled;
    const wchar_t* dir = kDir;  // the launcher's folder
  } cases[] = {
      {"bundled", {L"C:\\BW\\python\\python.exe", L"C:\\BW\\python.exe"}, L"", L"C:\\BW\\python\\python.exe", true},
      {"the launcher's folder before the system's",
       {L"C:\\BW\\python.exe", L"C:\\Windows\\system32\\python.exe"},
       L"",
       L"C:\\BW\\python.exe",
       false},
      {"the system folder before the Windows folder",
       {L"C:\\Windows\\system32\\python.exe", L"C:\\Windows\\python.exe"},
       L"C:\\Py",
       L"C:\\Windows\\system32\\python.exe",
       false},
      {"PATH in its order", {L"C:\\B\\python.exe", L"C:\\A\\python.exe"}, L"C:\\A;C:\\B", L"C:\\A\\python.exe", false},
      {"quoted folders, empty entries and trailing backslashes",
       {L"D:\\Py 3;x\\python.exe"},
       L";\"D:\\Py 3;x\\\";",
       L"D:\\Py 3;x\\python.exe",
       false},
      {"a relative PATH folder is never read against the current folder",
       {L".\\python.exe", L"python.exe", L"tools\\python.exe", L"\\x\\python.exe", L"\\\\srv\\py\\python.exe"},
       L".;;tools;\\x;\\\\srv\\py",
       L"\\\\srv\\py\\python.exe",
       false},
      {"none", {}, L"C:\\A", L"", false},
      // At a drive root the launcher's folder is the drive letter and its colon.
      {"the launcher's folder at a drive root is that root",
       {L"E:\\python.exe", L"C:\\Windows\\python.exe"},
       L"",
       L"E:\\python.exe",
       false,
       L"E:"},
      {"bundled at a drive root", {L"E:\\python\\python.exe"}, L"", L"E:\\python\\python.exe", true, L"E:"},
  };
  for (const Case& c : cases) {
    FakeDisk disk(c.disk);
    InterpreterChoice choice = FindInterpreter(disk, c.dir, kSystem, kWindows, c.path);
    EXPECT_EQ(choice.path, c.found) << c.what;
    EXPECT_EQ(choice.bundled, c.bundled) << c.what;
  }
}

// Each PATH folder alone, with python.exe in it: only a full folder is searched. A drive
// letter without a backslash after its colon ("C:tools", "C:") names a folder relative to
// that drive's current folder, and a leading backslash alone one relative to the current
// drive: both depend on the current folder, as a bare name does.
TEST(FindInterpreter, OnlyAFullPathFolderIsSearched) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* python;  // on the disk
    bool searched;
  } cases[] = {
      {L"C:\\tools", L"C:\\tools\\python.exe", true},
      {L"C:/tools", L"C:/tools\\python.exe", true},
      {L"C:\\", L"C:\\python.exe", true},
      {L"\\\\server\\share", L"\\\\server\\share\\python.exe", true},
      {L"//server/share", L"//server/share\\python.exe", true},
      {L"C:tools", L"C:tools\\python.exe", false},
      {L"C:", L"C:\\python.exe", false},
      {L"C:..\\tools", L"C:..\\tools\\python.exe", false},
      {L"\\tools", L"\\tools\\python.exe", false},
      {L"/tools", L"/tools\\python.exe", false},
      {L"tools", L"tools\\python.exe", false},
      {L"..\\tools", L"..\\tools\\python.exe", false},
  };
  for (const Case& c : cases) {
    FakeDisk disk({c.python});
    InterpreterChoice choice = FindInterpreter(disk, kDir, kSystem, kWindows, c.folder);
    EXPECT_EQ(choice.path, c.searched ? c.python : L"") << std::wstring(c.folder);
    EXPECT_FALSE(choice.bundled) << std::wstring(c.folder);
  }
}

}  // namespace
