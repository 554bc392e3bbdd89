// The launcher's one state record, and the small helpers every part of the shell uses to
// reach the window, its controls and its texts. Written on the UI thread only; the two
// worker threads of a tool run are handed what they need when they start, and share only
// the run's OutputBacklog.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "control_ids.h"
#include "error_box_queue.h"
#include "line_run.h"
#include "log_steps.h"
#include "output_backlog.h"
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
  HANDLE toolJob = nullptr;      // the running tool's job, null between runs or when there is none
  // The jobs of earlier runs, kept so that a helper a tool left running is ended when the
  // launcher ends, not before.
  std::vector<HANDLE> earlierToolJobs;
  bool toolRunning = false;
  uint32_t runNumber = 0;                        // of the running or the last run; the first run is 1
  std::shared_ptr<OutputBacklog> toolBacklog;    // of the running run, null between runs
  ToolKind toolKind = ToolKind::PrepareWindows;  // of the running or the last run
  int32_t stageIndex = 0;
  int32_t stageCount = 1;                                  // never below 1, kept from run to run
  wchar_t toolCommandLine[kToolCommandLineCapacity] = {};  // CreateProcessW may write to it
  // Tool messages taken out of the window's queue but not yet handled (tool_messages.cpp).
  std::deque<ToolMessage> pendingToolMessages;
  ErrorBoxQueue errorBoxes;
  LogSteps logSteps;  // text on its way into the log box (tool_output_view.cpp)
  // An error line whose box opens once its run's text is in the log box.
  bool errorBoxDue = false;
  std::wstring dueErrorMessage;
  bool refreshAfterLog = false;  // a run has ended: the controls follow once the log has caught up
};

extern AppState g_app;

inline HWND ControlOf(int id) { return GetDlgItem(g_app.mainWindow, id); }

// A text in the launcher's language.
inline const wchar_t* UiText(TextId id) { return Text(id, g_app.chineseUi); }
