// What the refresh shows: the two status lines, the two button captions and which of the
// six switchable controls are enabled, from the tool state and the readiness facts.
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
