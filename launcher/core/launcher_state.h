// The launcher's process-wide state, the tool kinds, the two window messages and the
// control identifiers. Platform-free, so that the core and the Win32 shell share one
// definition; window, font and process handles are kept as opaque pointers here and
// cast to their Win32 types by the shell.
#pragma once

#include <cstdint>

constexpr int kPathCapacity = 260;              // every path buffer, terminator included
constexpr int kToolCommandLineCapacity = 1296;  // toolCommandLine, terminator included

enum ToolKind : int32_t {
  PrepareWindows = 0,  // runs tools\prepare_win.py
  MakeAndroid = 1,     // runs tools\prepare_android.py
};

// WM_APP is 0x8000 on every Windows version.
constexpr unsigned int WM_TOOL_LINE = 0x8000 + 1;  // lParam: heap UTF-16 line, freed by the receiver
constexpr unsigned int WM_TOOL_EXIT = 0x8000 + 2;  // wParam: the tool's exit code

enum ControlId : int {
  ID_IPA_PATH = 100,
  ID_BROWSE = 101,
  ID_PREPARE = 102,
  ID_PROGRESS = 103,
  ID_STAGE_TEXT = 104,
  ID_LOG = 105,
  ID_GAME_STATUS = 106,
  ID_FULLSCREEN = 107,
  ID_NOGC = 108,
  ID_OPEN_FOLDER = 109,
  ID_PLAY = 110,
  ID_TITLE = 111,
  ID_GAME_GROUP = 112,
  ID_OPTIONS_GROUP = 113,
  ID_IPA_LABEL = 114,
  ID_ANDROID_GROUP = 115,
  ID_ANDROID_STATUS = 116,
  ID_MAKE_APK = 117,
  ID_OPEN_ANDROID = 118,
};

struct LauncherState {
  void* mainWindow = nullptr;  // HWND; the only field the worker threads read
  wchar_t launcherDir[kPathCapacity] = {};
  wchar_t settingsPath[kPathCapacity] = {};
  int32_t chineseUi = 0;
  int32_t screenDpi = 96;
  void* normalFont = nullptr;   // HFONT
  void* titleFont = nullptr;    // HFONT
  void* toolProcess = nullptr;  // HANDLE of the running tool, null between runs
  bool toolRunning = false;
  ToolKind toolKind = PrepareWindows;
  int32_t stageIndex = 0;
  int32_t stageCount = 1;  // never below 1, kept from run to run
  wchar_t toolCommandLine[kToolCommandLineCapacity] = {};
};
