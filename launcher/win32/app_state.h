// The launcher's one state record, and the small helpers every part of the shell uses to
// reach the window, its controls and its texts. Written on the UI thread only; the two
// worker threads of a tool run read mainWindow and nothing else.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>

#include "control_ids.h"
#include "line_run.h"
#include "paths.h"
#include "texts.h"
#include "tool_command.h"
#include "tool_kind.h"

struct AppState {
  HWND mainWindow = nullptr;
  wchar_t launcherDir[kPathCapacity] = {};   // the module's folder, no trailing backslash
  wchar_t settingsPath[kPathCapacity] = {};  // launcherDir + "\BrindlewickLauncher.ini"
  bool chineseUi = false;
  int screenDpi = 96;  // read once at start; the layout and the fonts are made for it
  HFONT normalFont = nullptr;
  HFONT titleFont = nullptr;
  HANDLE toolProcess = nullptr;  // the running tool, null between runs
  bool toolRunning = false;
  ToolKind toolKind = ToolKind::PrepareWindows;  // of the running or the last run
  int32_t stageIndex = 0;
  int32_t stageCount = 1;                                  // never below 1, kept from run to run
  wchar_t toolCommandLine[kToolCommandLineCapacity] = {};  // CreateProcessW may write to it
  // Tool messages taken out of the window's queue but not yet handled (tool_messages.cpp).
  std::deque<ToolMessage> pendingToolMessages;
};

extern AppState g_app;

inline HWND ControlOf(int id) { return GetDlgItem(g_app.mainWindow, id); }

// A text in the launcher's language.
inline const wchar_t* UiText(TextId id) { return Text(id, g_app.chineseUi); }
