/*
 * Checks how the launcher's window follows its state: which controls are enabled, which texts they
 * show and where the keyboard focus goes when one is disabled. The first tests fill a
 * ControlInputs, pass it through ComputeControlStates and compare the result with a table row. The
 * focus tests mostly start from Enabled, which sets the six switches by hand, and pass the states
 * on to FirstFocus, FocusAfter or FocusAtRunEnd. Most tables carry a label per row that is printed
 * on failure, so a broken row can be found without counting.
 */
#include "control_states.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr ToolKind kWindows = ToolKind::PrepareWindows;
constexpr ToolKind kAndroid = ToolKind::MakeAndroid;

// The expected switches of one situation. browseAndBox stands for two outputs, the Browse button
// and the IPA box, which have to be enabled and disabled together.
struct Switches {
  bool play, prepare, browseAndBox, makeApk, openAndroid;
};

// One row: the inputs up to ipaTyped, then everything expected from them. Rows are filled by
// position, and the five bools in a row would still compile if two were swapped, so a new row has
// to keep this order.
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
// Wins over the other Android texts: it is expected without a base package even while an Android
// build runs or after one has finished.
const wchar_t kNoBase[] = L"This folder has no android\\base.apk.";

// The rows pin these rules. Play needs ready game data, Prepare a typed IPA path, and Make APK
// both a typed path and the base package; a running tool disables all three, along with Browse and
// the IPA box. The android folder button follows the folder's existence alone, so it stays usable
// during a run. The captions change to their "again" forms by the ready facts, not by which tool
// ran last.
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
    // Built anew for each row so that nothing carries over. chineseUi keeps its default, under
    // which the English texts are expected.
    ControlInputs in;
    in.toolRunning = s.running;
    in.toolKind = s.kind;
    in.ipaPathNotEmpty = s.ipaTyped;
    // Filled by position, so this order has to match the members of facts.
    in.facts = {s.gameReady, s.androidReady, s.baseApk, s.androidFolder};
    ControlStates out = ComputeControlStates(in);
    EXPECT_EQ(out.playEnabled, s.on.play) << s.what;
    EXPECT_EQ(out.prepareEnabled, s.on.prepare) << s.what;
    EXPECT_EQ(out.browseEnabled, s.on.browseAndBox) << s.what;
    EXPECT_EQ(out.ipaPathEnabled, s.on.browseAndBox) << s.what;
    EXPECT_EQ(out.makeApkEnabled, s.on.makeApk) << s.what;
    EXPECT_EQ(out.openAndroidEnabled, s.on.openAndroid) << s.what;
    // Compares the characters; EXPECT_EQ on these pointers would compare addresses.
    EXPECT_STREQ(out.gameStatus, s.gameStatus) << s.what;
    EXPECT_STREQ(out.androidStatus, s.androidStatus) << s.what;
    EXPECT_STREQ(out.prepareCaption, s.prepare) << s.what;
    EXPECT_STREQ(out.makeApkCaption, s.makeApk) << s.what;
  }
}

// Every fact is true while an Android build runs, so the running text has to win over the ready
// one, while both captions already take their "again" form.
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

// The six switchable tab stops, as the letters of a mask: I(PA box), B(rowse), P(repare),
// M(ake APK), A(ndroid folder), G (Play, the game); a letter present is enabled. The check
// boxes and Open folder are always enabled.
ControlStates Enabled(const std::string& letters) {
  // Starts from a computed state to get the remaining members filled, then overwrites the
  // switches. This allows combinations the table above never expects, such as Browse enabled
  // without the IPA box.
  ControlStates s = ComputeControlStates(ControlInputs());
  auto on = [&](char letter) { return letters.find(letter) != std::string::npos; };
  s.ipaPathEnabled = on('I');
  s.browseEnabled = on('B');
  s.prepareEnabled = on('P');
  s.makeApkEnabled = on('M');
  s.openAndroidEnabled = on('A');
  s.playEnabled = on('G');
  return s;
}

// Listed from the IPA box to Play, the direction in which the focus is expected to move; after
// Play it wraps around to the IPA box.
constexpr TabStop kIpa = TabStop::IpaPath;
constexpr TabStop kBrowse = TabStop::Browse;
constexpr TabStop kPrepare = TabStop::Prepare;
constexpr TabStop kFull = TabStop::Fullscreen;
constexpr TabStop kNoGc = TabStop::NoGc;
constexpr TabStop kMake = TabStop::MakeApk;
constexpr TabStop kOpenAndroid = TabStop::OpenAndroid;
constexpr TabStop kFolder = TabStop::OpenFolder;
constexpr TabStop kPlay = TabStop::Play;
constexpr TabStop kNone = TabStop::None;

struct FocusCase {
  const char* what;
  const char* enabled;
  TabStop focused;
  TabStop expected;
};

// With "A" and the focus on the IPA box, the search passes Browse and Prepare, whose letters are
// missing, and stops at the full-screen box. No letter can switch that box off, so even an empty
// mask leaves a stop to land on.
TEST(FocusAfter, StaysWhileEnabledElseTheNextEnabledTabStopInTabOrder) {
  const FocusCase cases[] = {
      {"an enabled control keeps it", "IBPMAG", kPrepare, kPrepare},
      {"an always enabled check box keeps it", "", kNoGc, kNoGc},
      {"Prepare at a run's start: the full-screen box", "A", kPrepare, kFull},
      {"the IPA box at a run's start skips Browse and Prepare", "A", kIpa, kFull},
      {"Browse at a run's start", "", kBrowse, kFull},
      {"Make APK at a run's start: the android folder", "A", kMake, kOpenAndroid},
      {"Make APK without the android folder: Open folder", "", kMake, kFolder},
      {"Play disabled wraps around to the IPA box", "IBP", kPlay, kIpa},
      {"Play disabled during a run wraps past the disabled first ones", "", kPlay, kFull},
      {"Prepare disabled by an emptied box: the next one", "IBMAG", kPrepare, kFull},
      {"the android folder gone", "IBP", kOpenAndroid, kFolder},
      {"a focus on no tab stop is left alone", "", kNone, kNone},
  };
  for (const FocusCase& c : cases) EXPECT_EQ(FocusAfter(Enabled(c.enabled), c.focused), c.expected) << c.what;
}

TEST(FirstFocus, TheFirstEnabledTabStop) {
  EXPECT_EQ(FirstFocus(Enabled("IB")), kIpa);
  EXPECT_EQ(FirstFocus(Enabled("BPG")), kBrowse);
  EXPECT_EQ(FirstFocus(Enabled("")), kFull);
}

// Uses the computed states instead of a mask, which ties the focus rule to the switches that
// default inputs really give.
TEST(FirstFocus, AtFirstStartTheIpaBox) { EXPECT_EQ(FirstFocus(ComputeControlStates(ControlInputs())), kIpa); }

TEST(StarterOf, TheButtonOfEachKind) {
  EXPECT_EQ(StarterOf(kWindows), kPrepare);
  EXPECT_EQ(StarterOf(kAndroid), kMake);
}

// focused is where the focus is when the run ends, starter the button that began the run, and
// parked where the focus was put at the start.
struct RunEndCase {
  const char* what;
  const char* enabled;
  TabStop focused, starter, parked, expected;
};

// The focus returns to the starter only if it still equals parked and the starter is enabled:
// kFull against kFull goes back to Prepare, while kNoGc against kFull stays. With the starter
// disabled, the focus stays or moves on as in FocusAfter. Two kNone values are equal too, yet must
// not pull the focus to Prepare.
TEST(FocusAtRunEnd, BackToTheStarterUnlessThePlayerMovedTheFocus) {
  const RunEndCase cases[] = {
      {"Prepare enabled again", "IBPG", kFull, kPrepare, kFull, kPrepare},
      {"Make APK enabled again", "IBPMA", kOpenAndroid, kMake, kOpenAndroid, kMake},
      {"the player moved the focus during the run", "IBPG", kNoGc, kPrepare, kFull, kNoGc},
      {"the starter stays disabled (the base package was removed)", "IBPA", kOpenAndroid, kMake, kOpenAndroid,
       kOpenAndroid},
      {"the starter stays disabled and so does the focused one", "IBPG", kOpenAndroid, kMake, kOpenAndroid, kFolder},
      {"the start placed no focus", "IBPG", kNone, kPrepare, kNone, kNone},
  };
  for (const RunEndCase& c : cases)
    EXPECT_EQ(FocusAtRunEnd(Enabled(c.enabled), c.focused, c.starter, c.parked), c.expected) << c.what;
}

}  // namespace
