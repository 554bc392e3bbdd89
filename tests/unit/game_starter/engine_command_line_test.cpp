#include "engine_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds into a buffer of the starter's capacity, with guard characters behind it.
std::wstring Build(const std::wstring& commandLine) {
  std::vector<wchar_t> buffer(kEngineCommandLineCapacity + 16, L'#');
  BuildEngineCommandLine(commandLine.c_str(), buffer.data(), kEngineCommandLineCapacity);
  for (size_t i = kEngineCommandLineCapacity; i < buffer.size(); ++i) {
    EXPECT_EQ(buffer[i], L'#') << "wrote past the capacity at " << i;
  }
  return std::wstring(buffer.data());
}

struct Case {
  const wchar_t* commandLine;
  const wchar_t* expected;
};

TEST(EngineCommandLine, PutsTheGraphicsOptionInFrontUnlessOneIsChosen) {
  const Case cases[] = {
      // No arguments: the option with its trailing blank.
      {L"", L"-force-gles30 "},
      // The launcher's arguments.
      {L"-screen-fullscreen 0 -screen-width 1280 -screen-height 720",
       L"-force-gles30 -screen-fullscreen 0 -screen-width 1280 -screen-height 720"},
      // Any option of the family counts, wherever it stands.
      {L"-force-vulkan", L"-force-vulkan"},
      {L"-screen-width 800 -force-d3d11", L"-screen-width 800 -force-d3d11"},
      {L"-force-", L"-force-"},
      // So does the text inside a path.
      {L"-logFile \"C:\\Games\\no-force-here\\log.txt\"", L"-logFile \"C:\\Games\\no-force-here\\log.txt\""},
      // The search is case-sensitive and needs both dashes.
      {L"-FORCE-vulkan", L"-force-gles30 -FORCE-vulkan"},
      {L"-Force-d3d11", L"-force-gles30 -Force-d3d11"},
      {L"-forcegles", L"-force-gles30 -forcegles"},
      {L"force-vulkan", L"-force-gles30 force-vulkan"},
      // Characters beyond ASCII pass unchanged.
      {L"-logFile C:\\\u904a\u6232\\log.txt", L"-force-gles30 -logFile C:\\\u904a\u6232\\log.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Build(c.commandLine), c.expected)
        << "command line: " << testing::PrintToString(std::wstring(c.commandLine));
  }
}

TEST(EngineCommandLine, CutsAnOverLongLineAt32767Characters) {
  const size_t kept = kEngineCommandLineCapacity - 1;
  const std::wstring plain(40000, L'a');
  const std::wstring prefix = L"-force-gles30 ";
  EXPECT_EQ(Build(plain), (prefix + plain).substr(0, kept));

  const std::wstring chosen = L"-force-d3d11 " + plain;
  EXPECT_EQ(Build(chosen), chosen.substr(0, kept));

  // A choice that lies in the part that is cut off still counts.
  const std::wstring chosenLate = plain + L" -force-vulkan";
  EXPECT_EQ(Build(chosenLate), chosenLate.substr(0, kept));

  // Exactly the capacity less the prefix fits whole.
  const std::wstring fits(kept - prefix.size(), L'b');
  EXPECT_EQ(Build(fits), prefix + fits);
}

}  // namespace
