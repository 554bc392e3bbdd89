// The main window's own message and timer ids, shared by the window and a run's workers.
#pragma once

#include <windows.h>

// Posted by a run's workers when they have queued something in the run's backlog and the
// window has taken everything before; nothing rides on it.
constexpr UINT WM_TOOL_WAKE = WM_APP + 1;

// Gives the run's sequencer its turns while the log catches up or messages wait.
constexpr UINT_PTR kRunTimer = 1;
