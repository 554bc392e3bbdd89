// What the refresh shows: the two status lines, the two button captions and which of the
// six switchable controls are enabled, from the tool state and the readiness facts; and
// where the keyboard focus goes when those states take away the control that has it.
#pragma once

#include "readiness.h"
#include "tool_kind.h"

struct ControlInputs {
  bool toolRunning = false;
  ToolKind toolKind = ToolKind::PrepareWindows;  // of the running or the last run
  bool ipaPathNotEmpty = false;                  // the path box holds at least one character
  bool chineseUi = false;
  ReadinessFacts facts;
};

struct ControlStates {
  const wchar_t* gameStatus;      // text of ID_GAME_STATUS
  const wchar_t* androidStatus;   // text of ID_ANDROID_STATUS
  const wchar_t* prepareCaption;  // caption of ID_PREPARE
  const wchar_t* makeApkCaption;  // caption of ID_MAKE_APK
  bool playEnabled;
  bool prepareEnabled;
  bool browseEnabled;
  bool ipaPathEnabled;
  bool makeApkEnabled;
  bool openAndroidEnabled;
};

// Pure function of its inputs; the texts are static and never null. ipaPathNotEmpty is
// only consulted when no tool runs (and, for Make APK, when the base package exists), so
// the shell may pass a value it computed lazily.
ControlStates ComputeControlStates(const ControlInputs& inputs);

// The controls that take the keyboard focus, in tab order (their creation order). None:
// the focus is elsewhere (the log box, or no control of the window), and nothing moves it.
enum class TabStop : int { IpaPath, Browse, Prepare, Fullscreen, NoGc, MakeApk, OpenAndroid, OpenFolder, Play, None };

bool TabStopEnabled(const ControlStates& states, TabStop stop);

// Where the focus belongs once the controls show `states`: `focused` while it stays
// enabled, else the next enabled tab stop after it, wrapping around, as Tab would go. The
// check boxes and Open folder are never disabled, so there always is one.
TabStop FocusAfter(const ControlStates& states, TabStop focused);

// Where the focus starts: the first enabled tab stop.
TabStop FirstFocus(const ControlStates& states);

// The button that starts a run of that kind.
TabStop StarterOf(ToolKind kind);

// Where the focus belongs when a run ends: back on the button that started it when that is
// enabled again and the focus is still where the run's start put it (`parked`); a focus
// the player moved during the run stays where it is (FocusAfter).
TabStop FocusAtRunEnd(const ControlStates& states, TabStop focused, TabStop starter, TabStop parked);
