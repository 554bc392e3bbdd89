/*
 * Checks what is handed over for starting the game: the program path, the command line with its
 * window arguments, and the two environment changes made from the launcher's check boxes. Nothing
 * is started and no variable is really set.
 */
#include "game_command.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

TEST(BuildGameStart, LauncherInAGamesFolder) {
  GameStart start;
  EXPECT_TRUE(BuildGameStart(L"D:\\Games\\X", &start));
  EXPECT_STREQ(start.exePath, L"D:\\Games\\X\\Brindlewick.exe");
  EXPECT_STREQ(start.commandLine,
               L"\"D:\\Games\\X\\Brindlewick.exe\" -screen-fullscreen 0 -screen-width 1280 -screen-height 720");
}

// A drive root comes as "E:" without its backslash, and the join must add exactly one.
TEST(BuildGameStart, DriveRootAndOverLongFolder) {
  GameStart start;
  EXPECT_TRUE(BuildGameStart(L"E:", &start));
  EXPECT_STREQ(start.exePath, L"E:\\Brindlewick.exe");

  // 3 + 250 = 253 characters; the backslash and the 15-character file name make 269, too long for
  // 259 plus the terminator. The call reports failure but still leaves a terminated, cut path,
  // which the command line repeats.
  std::wstring longDir = L"C:\\" + std::wstring(250, L'd');
  EXPECT_FALSE(BuildGameStart(longDir.c_str(), &start));
  EXPECT_EQ(std::wcslen(start.exePath), 259u);
  EXPECT_EQ(std::wstring(start.commandLine),
            L"\"" + std::wstring(start.exePath) + L"\" -screen-fullscreen 0 -screen-width 1280 -screen-height 720");
}

TEST(GameEnvironment, CheckedSetsOneUncheckedRemoves) {
  struct Case {
    bool fullscreen, noGc;
    const wchar_t* fullscreenValue;
    const wchar_t* noGcValue;
  } cases[] = {
      {false, false, nullptr, nullptr},
      {true, false, L"1", nullptr},
      {false, true, nullptr, L"1"},
      {true, true, L"1", L"1"},
  };
  for (const Case& c : cases) {
    EnvironmentChange changes[2];
    GameEnvironment(c.fullscreen, c.noGc, changes);
    EXPECT_STREQ(changes[0].name, L"BW_FULLSCREEN");
    EXPECT_STREQ(changes[1].name, L"BW_NOGC");
    // Null means that the variable is to be removed, which differs from setting it to an empty
    // text, so null is checked apart from the value.
    EXPECT_EQ(changes[0].value == nullptr, c.fullscreenValue == nullptr);
    EXPECT_EQ(changes[1].value == nullptr, c.noGcValue == nullptr);
    if (c.fullscreenValue != nullptr) {
      EXPECT_STREQ(changes[0].value, c.fullscreenValue);
    }
    if (c.noGcValue != nullptr) {
      EXPECT_STREQ(changes[1].value, c.noGcValue);
    }
  }
}

}  // namespace
