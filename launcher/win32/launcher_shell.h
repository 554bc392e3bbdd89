// The one LauncherState of the process and the Win32 views of its opaque fields. Every
// part of the shell reaches the window and its controls through here.
#pragma once

#include <windows.h>

#include "launcher_state.h"

extern LauncherState g_launcher;

inline HWND MainWindow() { return static_cast<HWND>(g_launcher.mainWindow); }
inline HWND ControlOf(int id) { return GetDlgItem(MainWindow(), id); }
inline bool ChineseUi() { return g_launcher.chineseUi != 0; }
