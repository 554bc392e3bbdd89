// What the refresh shows: the two status lines, the two button captions and which of the
// six switchable controls are enabled, from the tool state and the readiness facts.
#pragma once

#include "file_access.h"
#include "launcher_state.h"

struct ReadinessFacts {
  bool gameDataReady = false;       // G
  bool androidBuildReady = false;   // A
  bool baseApkExists = false;       // B: "android\base.apk"
  bool androidFolderExists = false; // F: "android"
};

// Asks the disk in this order: game data, Android build, "android\base.apk", "android".
ReadinessFacts GatherReadiness(const FileAccess& files, const wchar_t* launcherDir);

struct ControlInputs {
  bool toolRunning = false;     // R
  ToolKind toolKind = PrepareWindows;
  bool ipaPathNotEmpty = false; // T: the path box text has at least one character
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

// Pure function of its inputs; the texts are static and never null. T is only consulted
// when no tool runs (and, for Make APK, when the base package exists), so the shell may
// pass a value it computed lazily.
ControlStates ComputeControlStates(const ControlInputs& inputs);
