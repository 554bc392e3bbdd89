// The launcher's one state record, and the small helpers every part of the shell uses to
// reach the window, its controls and its texts. Written on the UI thread only; the two
// worker threads of a tool run are handed what they need when they start, and share only
// the run's OutputBacklog. What the window shows of tool runs, and when, is decided by the
// core's ToolRunSequencer; tool_run.h is the only file that touches a live run.
#pragma once

#include <windows.h>

#include <memory>

#include "control_ids.h"
#include "control_states.h"
#include "output_backlog.h"
#include "paths.h"
#include "texts.h"
#include "tool_command.h"
#include "tool_run_sequencer.h"
#include "unique_handle.h"

// What a live tool run holds: from the tool's start until its end is handled (or the
// window closes).
struct LiveRun {
  UniqueHandle process;
  UniqueHandle job;  // null when the system gave none
  std::shared_ptr<OutputBacklog> backlog;
};

// Where the keyboard focus is kept while the window is inactive, and what a run's start did
// with it (focus.cpp).
struct FocusMemory {
  HWND saved = nullptr;                // the control that gets the focus when the window is activated
  ControlStates shown{};               // what the controls show, as of the last refresh
  bool runShown = false;               // the controls show a running tool
  TabStop runStarter = TabStop::None;  // the button that started it
  TabStop runParked = TabStop::None;   // where its start left the focus
  TabStop pending = TabStop::None;     // gets the focus once the refresh has enabled it
};

struct AppState {
  HWND mainWindow = nullptr;
  wchar_t launcherDir[kPathCapacity] = {};   // the module's folder, no trailing backslash
  wchar_t settingsPath[kPathCapacity] = {};  // launcherDir + "\BrindlewickLauncher.ini"
  bool chineseUi = false;
  int screenDpi = 96;  // read once at start; the layout and the fonts are made for it
  HFONT normalFont = nullptr;
  HFONT titleFont = nullptr;
  std::unique_ptr<ToolRunSequencer> runs;                  // made with the window
  std::unique_ptr<LiveRun> liveRun;                        // null between runs
  wchar_t toolCommandLine[kToolCommandLineCapacity] = {};  // CreateProcessW may write to it
  FocusMemory focus;
};

extern AppState g_app;

inline HWND ControlOf(int id) { return GetDlgItem(g_app.mainWindow, id); }

// A text in the launcher's language.
inline const wchar_t* UiText(TextId id) { return Text(id, g_app.chineseUi); }
