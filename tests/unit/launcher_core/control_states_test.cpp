/*
 * Checks ComputeControlStates, which turns a running tool, a few facts about the disk and the
 * state of the IPA box into enabled controls, status texts and button captions. Each table row
 * becomes a ControlInputs, and every field of the result that has a column is compared with it. A
 * second test takes one situation through the Chinese texts. No window is needed, since the
 * function is called with plain values.
 */
#include "control_states.h"

#include <gtest/gtest.h>

namespace {

constexpr ToolKind kWindows = ToolKind::PrepareWindows;
constexpr ToolKind kAndroid = ToolKind::MakeAndroid;

// Rows fill this by position, so the order of the members is part of the table: {false, true,
// true, false, true} means Prepare, the IPA box with its Browse button, and the Android folder
// button are on. One flag covers Browse and the box because both are expected to change together.
struct Switches {
  bool play, prepare, browseAndBox, makeApk, openAndroid;
};

// One row: the inputs come first, then the expected switches and texts. The kind matters only in
// rows where running is true; in the others it merely names the tool that ran last.
struct Situation {
  const char* what;
  bool running;
  ToolKind kind;
  bool gameReady, androidReady, baseApk, androidFolder, ipaTyped;
  Switches on;
  const wchar_t* gameStatus;
  const wchar_t* androidStatus;
  const wchar_t* prepare;
  const wchar_t* makeApk;
};

const wchar_t kNotPrepared[] =
    L"Game data: not prepared yet. Choose your Brindlewick IPA (version 2.3.1) and press Prepare.";
const wchar_t kAndroidIdle[] =
    L"Makes Brindlewick.apk and a 3.9 GB data folder for an Android phone (arm64) from the same IPA.";
const wchar_t kAndroidReady[] =
    L"Ready: copy the Brindlewick folder to the top of the phone's storage, then install Brindlewick.apk.";
const wchar_t kNoBase[] = L"This folder has no android\\base.apk.";

// The rows pin which rule wins. Play needs a ready game and no running tool; Make APK needs the
// base APK, a typed IPA path and no running tool. Opening the Android folder depends on the folder
// alone, even during a run. A missing base replaces the Android status even while that build runs
// or after it finished, yet the caption still says "Make again" once the APK is ready.
TEST(ComputeControlStates, TypicalSituations) {
  // clang-format off
  const Situation situations[] = {
      {"first start", false, kWindows, false, false, false, false, false,
       {false, false, true, false, false}, kNotPrepared, kNoBase, L"Prepare", L"Make APK"},
      {"IPA chosen, base present", false, kWindows, false, false, true, true, true,
       {false, true, true, true, true}, kNotPrepared, kAndroidIdle, L"Prepare", L"Make APK"},
      {"Windows preparation running", true, kWindows, false, false, true, true, true,
       {false, false, false, false, true}, L"Preparing the game data...", kAndroidIdle, L"Prepare", L"Make APK"},
      {"Windows preparation running, no android folder", true, kWindows, false, false, false, false, true,
       {false, false, false, false, false}, L"Preparing the game data...", kNoBase, L"Prepare", L"Make APK"},
      {"Android build running, game ready", true, kAndroid, true, false, true, true, true,
       {false, false, false, false, true}, L"Game data: ready", L"Making the Android version...", L"Prepare again",
       L"Make APK"},
      {"Android build running, base removed", true, kAndroid, false, false, false, true, true,
       {false, false, false, false, true}, kNotPrepared, kNoBase, L"Prepare", L"Make APK"},
      {"both finished", false, kAndroid, true, true, true, true, true,
       {true, true, true, true, true}, L"Game data: ready", kAndroidReady, L"Prepare again", L"Make again"},
      {"game ready, IPA box emptied", false, kWindows, true, false, true, true, false,
       {true, false, true, false, true}, L"Game data: ready", kAndroidIdle, L"Prepare again", L"Make APK"},
      {"Android finished, base removed", false, kAndroid, false, true, false, true, true,
       {false, true, true, false, true}, kNotPrepared, kNoBase, L"Prepare", L"Make again"},
      {"android folder without base", false, kWindows, false, false, false, true, true,
       {false, true, true, false, true}, kNotPrepared, kNoBase, L"Prepare", L"Make APK"},
  };
  // clang-format on
  for (const Situation& s : situations) {
    // Built anew for each row so that nothing carries over. The UI language is left at its
    // default, on which the English texts in the table rely.
    ControlInputs in;
    in.toolRunning = s.running;
    in.toolKind = s.kind;
    in.ipaPathNotEmpty = s.ipaTyped;
    // Given by position: game ready, Android ready, base APK, Android folder. All four are bools,
    // so a swapped pair would still compile.
    in.facts = {s.gameReady, s.androidReady, s.baseApk, s.androidFolder};
    ControlStates out = ComputeControlStates(in);
    EXPECT_EQ(out.playEnabled, s.on.play) << s.what;
    EXPECT_EQ(out.prepareEnabled, s.on.prepare) << s.what;
    EXPECT_EQ(out.browseEnabled, s.on.browseAndBox) << s.what;
    EXPECT_EQ(out.ipaPathEnabled, s.on.browseAndBox) << s.what;
    EXPECT_EQ(out.makeApkEnabled, s.on.makeApk) << s.what;
    EXPECT_EQ(out.openAndroidEnabled, s.on.openAndroid) << s.what;
    EXPECT_STREQ(out.gameStatus, s.gameStatus) << s.what;
    EXPECT_STREQ(out.androidStatus, s.androidStatus) << s.what;
    EXPECT_STREQ(out.prepareCaption, s.prepare) << s.what;
    EXPECT_STREQ(out.makeApkCaption, s.makeApk) << s.what;
  }
}

// With everything ready and the Android build running, the status tells of the run while both
// captions already offer a repeat.
TEST(ComputeControlStates, ChineseTexts) {
  ControlInputs in;
  in.chineseUi = true;
  in.toolRunning = true;
  in.toolKind = kAndroid;
  in.facts = {true, true, true, true};
  ControlStates out = ComputeControlStates(in);
  EXPECT_STREQ(out.gameStatus, L"遊戲資料：已準備好");
  EXPECT_STREQ(out.androidStatus, L"正在製作 Android 版…");
  EXPECT_STREQ(out.prepareCaption, L"重新準備");
  EXPECT_STREQ(out.makeApkCaption, L"重新製作");
}

}  // namespace
