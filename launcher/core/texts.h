// The launcher's own texts, in English and Traditional Chinese, kept as pairs in one table
// (texts.cpp). The stage labels are the other bilingual table: they are keyed by the tools'
// stage words, so they live in stage_table.cpp. The language is chosen at the moment a
// text is shown.
#pragma once

enum class TextId : int {
  // Window and fixed control texts.
  WindowTitle,      // "Brindlewick Launcher"
  Title,            // "Brindlewick Recompiled"
  GameGroup,        // "Game data"
  IpaLabel,         // "IPA"
  Browse,           // "Browse..."
  OptionsGroup,     // "Options"
  FullscreenCheck,  // "Start in full screen (...)"
  NoGcCheck,        // "Test: turn off the garbage collector (...)"
  AndroidGroup,     // "Android"
  OpenAndroid,      // "Open the android folder"
  OpenFolder,       // "Open folder"
  Play,             // "Play"
  // Names a screen reader gives the two controls that have no label of their own.
  ProgressName,  // "Progress", the progress bar
  LogName,       // "Log", the log box
  // Texts set by the control-state refresh.
  GameStatusPreparing,
  GameStatusReady,
  GameStatusNotPrepared,
  PrepareCaption,       // "Prepare"
  PrepareAgainCaption,  // "Prepare again"
  AndroidStatusNoBase,
  AndroidStatusMaking,
  AndroidStatusReady,
  AndroidStatusIdle,
  MakeApkCaption,    // "Make APK"
  MakeAgainCaption,  // "Make again"
  // Stage text of the done line.
  Done,
  // Message boxes.
  MessageCaption,  // "Brindlewick", the caption of every box but the error-line box
  PreparingFailedCaption,
  CloseQuestion,
  IpaNotFound,
  PythonNotStarted,      // no interpreter: python\python.exe is missing and none was found
  PythonFileNotStarted,  // python\python.exe is there but could not be started
  GameNotStarted,
  ToolPathsTooLong,       // the IPA path or the tool command line would not fit; nothing was started
  LauncherFolderTooLong,  // at start, before any window: the launcher's own paths would not fit
  // Closing lines of a tool run in the log.
  AndroidStopped,
  AndroidReady1,
  AndroidReady2,
  AndroidReady3,
  AndroidReady4,
  AndroidReady5,
  WindowsStopped,
  WindowsReady,
  // File dialog filter: "IPA (*.ipa)", "*.ipa", "*.*", "*.*", each NUL-terminated and
  // followed by an empty string (the same in both languages).
  IpaFileFilter,
  Count
};

// The text in the launcher's language: Chinese when chineseUi, else English. Never null;
// an id outside the table gives an empty text.
const wchar_t* Text(TextId id, bool chineseUi);
