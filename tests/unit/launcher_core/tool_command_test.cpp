/*
 * Checks how the command line for the Python tools is built: which interpreter and options are
 * picked, how arguments are quoted, and what is refused for length. FakeFiles decides which
 * optional files exist, BuildToolCommandLine writes into a buffer of kToolCommandLineCapacity, and
 * the result is compared either as literal text or after SplitLikeTheRuntime has taken it apart
 * again. The split is the stronger check for odd paths, since it shows what the started program
 * would receive. A refusal must return false and leave an empty string, so no half-built line can
 * be run.
 */
#include "tool_command.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "format_wide.h"

namespace {

// A path exists here only if a test put exactly that string in the set, so case and separators
// must match what the builder asks for. Left empty, it leads to the bare python.exe and a line
// without library options.
class FakeFiles : public FileAccess {
 public:
  std::set<std::wstring> existing;
  bool Exists(const wchar_t* path) const override { return existing.count(path) != 0; }
  bool ReadHead(const wchar_t*, char*) const override { return false; }
};

// Splits a command line the way the C runtime builds argv: the program name up to the
// next quote (quoted) or blank; later arguments with the backslash-and-quote rules.
std::vector<std::wstring> SplitLikeTheRuntime(const std::wstring& line) {
  std::vector<std::wstring> args;
  size_t i = 0;
  std::wstring program;
  if (line[i] == L'"') {
    for (++i; i < line.size() && line[i] != L'"'; ++i) program += line[i];
    // Steps over the closing quote. Backslashes have no escaping role in the program name, so this
    // branch does not count them.
    ++i;
  } else {
    for (; i < line.size() && line[i] != L' ' && line[i] != L'\t'; ++i) program += line[i];
  }
  args.push_back(program);
  for (;;) {
    while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
    if (i >= line.size()) break;
    std::wstring arg;
    bool quoted = false;
    while (i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t'))) {
      // Backslashes matter only in front of a quote, so the run is counted before deciding. Two
      // and a quote give one backslash and a quote that opens or closes; three and a quote give
      // one backslash and a literal quote.
      size_t backslashes = 0;
      while (i < line.size() && line[i] == L'\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == L'"') {
        arg.append(backslashes / 2, L'\\');
        if (backslashes % 2 == 1) {
          arg += L'"';
        } else if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
          arg += L'"';  // a doubled quote inside quotes (newer runtimes)
          // Together with the step below this consumes both quotes, and the argument stays quoted.
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        arg.append(backslashes, L'\\');
        // The end and the blanks are tested again because the backslashes may have been the
        // argument's last characters; an unquoted blank must be left for the outer loop.
        if (i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t'))) arg += line[i++];
      }
    }
    // Pushed even when empty, so a quoted empty argument keeps its place in the list.
    args.push_back(arg);
  }
  return args;
}

const wchar_t kDir[] = L"D:\\Games\\X";

TEST(BuildToolCommandLine, InterpreterScriptAndLibraryOptions) {
  const std::wstring python = L"D:\\Games\\X\\python\\python.exe";
  const std::wstring library = L"D:\\Games\\X\\bin\\bw_native.dll";
  // Both library options name the same DLL. The Windows tool gets --lz4 and --pvrtc, the Android
  // tool only --lz4, and neither appears when the DLL is absent.
  struct Case {
    bool hasPython, hasLibrary;
    ToolKind kind;
    std::wstring expected;
  } cases[] = {
      {false, false, ToolKind::PrepareWindows,
       L"\"python.exe\" -I -u \"D:\\Games\\X\\tools\\prepare_win.py\" \"C:\\In\\game.ipa\" \"D:\\Games\\X\""},
      {true, false, ToolKind::MakeAndroid,
       L"\"D:\\Games\\X\\python\\python.exe\" -I -u \"D:\\Games\\X\\tools\\prepare_android.py\" "
       L"\"C:\\In\\game.ipa\" \"D:\\Games\\X\""},
      {true, true, ToolKind::PrepareWindows,
       L"\"D:\\Games\\X\\python\\python.exe\" -I -u \"D:\\Games\\X\\tools\\prepare_win.py\" \"C:\\In\\game.ipa\" "
       L"\"D:\\Games\\X\" --lz4 \"D:\\Games\\X\\bin\\bw_native.dll\" --pvrtc \"D:\\Games\\X\\bin\\bw_native.dll\""},
      {false, true, ToolKind::MakeAndroid,
       L"\"python.exe\" -I -u \"D:\\Games\\X\\tools\\prepare_android.py\" \"C:\\In\\game.ipa\" \"D:\\Games\\X\" "
       L"--lz4 \"D:\\Games\\X\\bin\\bw_native.dll\""},
  };
  for (const Case& c : cases) {
    FakeFiles files;
    if (c.hasPython) files.existing.insert(python);
    if (c.hasLibrary) files.existing.insert(library);
    wchar_t out[kToolCommandLineCapacity];
    ASSERT_TRUE(BuildToolCommandLine(files, kDir, c.kind, L"C:\\In\\game.ipa", out));
    EXPECT_EQ(std::wstring(out), c.expected);
  }
}

TEST(BuildToolCommandLine, OrdinaryPathsComeOutAsThePlainFormat) {
  // No backslash here stands before a quote or at the end of a path, so quoting may add nothing
  // but the surrounding quotes. The empty path must still come out as a pair of quotes.
  const wchar_t* ipas[] = {L"C:\\In\\game.ipa",  L"\\\\server\\share\\a b\\c.ipa",
                           L"C:\\遊戲\\x y.ipa", L"relative.ipa",
                           L"C:\\a\\\\b.ipa",    L""};
  for (const wchar_t* ipa : ipas) {
    FakeFiles files;
    wchar_t out[kToolCommandLineCapacity];
    ASSERT_TRUE(BuildToolCommandLine(files, kDir, ToolKind::PrepareWindows, ipa, out));
    wchar_t plain[kToolCommandLineCapacity];
    FormatWide(plain, kToolCommandLineCapacity, L"\"%ls\" -I -u \"%ls\" \"%ls\" \"%ls\"", L"python.exe",
               L"D:\\Games\\X\\tools\\prepare_win.py", ipa, kDir);
    EXPECT_EQ(std::wstring(out), std::wstring(plain)) << ipa;
  }
}

TEST(BuildToolCommandLine, EveryArgumentSurvivesTheRuntimeSplit) {
  // Trailing backslashes and embedded quotes are the inputs that plain quoting would damage: an
  // undoubled backslash at the end would escape the closing quote and pull the next argument into
  // this one.
  const wchar_t* ipas[] = {L"C:\\Folder\\", L"C:\\Folder\\\\",   L"C:\\",      L"a\"b", L"a\\\"b\\",
                           L"ends\\\\\\",   L"C:\\In\\game.ipa", L"  spaced  "};
  for (const wchar_t* ipa : ipas) {
    FakeFiles files;
    files.existing.insert(L"D:\\Games\\X\\bin\\bw_native.dll");
    wchar_t out[kToolCommandLineCapacity];
    ASSERT_TRUE(BuildToolCommandLine(files, kDir, ToolKind::PrepareWindows, ipa, out));
    std::vector<std::wstring> expected = {L"python.exe", L"-I",
                                          L"-u",         L"D:\\Games\\X\\tools\\prepare_win.py",
                                          ipa,           kDir,
                                          L"--lz4",      L"D:\\Games\\X\\bin\\bw_native.dll",
                                          L"--pvrtc",    L"D:\\Games\\X\\bin\\bw_native.dll"};
    EXPECT_EQ(SplitLikeTheRuntime(out), expected) << ipa << " -> " << out;
  }
}

TEST(BuildToolCommandLine, AFolderPathEndingInABackslashKeepsItsQuote) {
  FakeFiles files;
  wchar_t out[kToolCommandLineCapacity];
  ASSERT_TRUE(BuildToolCommandLine(files, kDir, ToolKind::MakeAndroid, L"C:\\Folder\\", out));
  EXPECT_EQ(std::wstring(out),
            L"\"python.exe\" -I -u \"D:\\Games\\X\\tools\\prepare_android.py\" \"C:\\Folder\\\\\" \"D:\\Games\\X\"");
}

TEST(BuildToolCommandLine, RefusesWhatDoesNotFit) {
  FakeFiles files;
  wchar_t out[kToolCommandLineCapacity];

  std::wstring longDir = L"C:\\" + std::wstring(245, L'd');  // "\tools\prepare_win.py" no longer fits 259
  // A marker, so that the empty string expected below must have been written by the call.
  out[0] = L'x';
  EXPECT_FALSE(BuildToolCommandLine(files, longDir.c_str(), ToolKind::PrepareWindows, L"C:\\a.ipa", out));
  EXPECT_STREQ(out, L"");

  // The longest line that fits, 1295 characters: the longest launcher folder that the
  // launcher accepts (226 characters), with the interpreter and the library in it.
  const std::wstring dir = L"D:\\" + std::wstring(223, L'x');
  files.existing = {dir + L"\\python\\python.exe", dir + L"\\bin\\bw_native.dll"};
  const std::wstring library = L"\"" + dir + L"\\bin\\bw_native.dll\"";
  const std::wstring base = L"\"" + dir + L"\\python\\python.exe\" -I -u \"" + dir +
                            L"\\tools\\prepare_win.py\" \"\" \"" + dir + L"\" --lz4 " + library + L" --pvrtc " +
                            library;
  // The base already holds the IPA's empty pair of quotes and is 1242 characters long. That leaves
  // 53 letters to reach 1295, with the one subtracted kept for the terminating null.
  std::wstring ipa(kToolCommandLineCapacity - 1 - base.size(), L'i');
  EXPECT_TRUE(BuildToolCommandLine(files, dir.c_str(), ToolKind::PrepareWindows, ipa.c_str(), out));
  EXPECT_EQ(std::wstring(out).size(), 1295u);
  // The 54th letter would take the place of the terminator.
  ipa += L'i';
  out[0] = L'x';
  EXPECT_FALSE(BuildToolCommandLine(files, dir.c_str(), ToolKind::PrepareWindows, ipa.c_str(), out));
  EXPECT_STREQ(out, L"");

  // The same IPA fits the Android tool's line, which has no --pvrtc option.
  EXPECT_TRUE(BuildToolCommandLine(files, dir.c_str(), ToolKind::MakeAndroid, ipa.c_str(), out));

  // Doubled backslashes count as well: 31 characters would fit, but the quoting doubles the
  // 30 at the end.
  std::wstring backslashes = L"a" + std::wstring(30, L'\\');
  // The argument becomes 1 + 60 = 61 characters, over the 53 that are free.
  EXPECT_FALSE(BuildToolCommandLine(files, dir.c_str(), ToolKind::PrepareWindows, backslashes.c_str(), out));
}

TEST(IpaPathFits, AtMost259Characters) {
  struct Case {
    // The limit lies between 259 and 260.
    size_t length;
    bool fits;
  } cases[] = {{0, true}, {1, true}, {258, true}, {259, true}, {260, false}, {261, false}, {1000, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IpaPathFits(std::wstring(c.length, L'i').c_str()), c.fits) << c.length;
  }
}

// However short the rest of the line, an IPA path over 259 characters is refused.
TEST(BuildToolCommandLine, RefusesAnIpaPathThatDoesNotFit) {
  FakeFiles files;
  wchar_t out[kToolCommandLineCapacity];
  std::wstring ipa = L"C:\\" + std::wstring(252, L'i') + L".ipa";
  ASSERT_EQ(ipa.size(), 259u);
  EXPECT_TRUE(BuildToolCommandLine(files, kDir, ToolKind::MakeAndroid, ipa.c_str(), out));
  ipa += L'x';
  out[0] = L'x';
  EXPECT_FALSE(BuildToolCommandLine(files, kDir, ToolKind::MakeAndroid, ipa.c_str(), out));
  EXPECT_STREQ(out, L"");
}

TEST(AppendQuotedArgument, LeavesTheBufferAloneWhenItDoesNotFit) {
  wchar_t out[8] = L"ab";
  // The two letters present, five more, two quotes and the terminator need 10 places of 8. The
  // shorter argument below needs exactly 8.
  EXPECT_FALSE(AppendQuotedArgument(out, 8, L"cdefg"));
  EXPECT_STREQ(out, L"ab");
  EXPECT_TRUE(AppendQuotedArgument(out, 8, L"cde"));
  EXPECT_STREQ(out, L"ab\"cde\"");
}

}  // namespace
