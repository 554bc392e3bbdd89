// The window's side of tool runs: hands what happens to the core's ToolRunSequencer and
// carries out the actions it returns, in order. It decides nothing itself.
// A run's workers queue its lines and exit in the run's OutputBacklog and post
// WM_TOOL_OUTPUT to wake the window; a timer (kLogStepTimer) gives the sequencer its turns.
#pragma once

#include <windows.h>

#include <cstdint>

#include "tool_run_sequencer.h"

constexpr UINT WM_TOOL_OUTPUT = WM_APP + 1;  // wParam: the run; nothing rides on it
constexpr UINT_PTR kLogStepTimer = 1;

// The window's tool runs.
ToolRunSequencer& ToolRuns();

// Carries out the sequencer's actions in order.
void ApplyRunActions(const RunActions& actions);

// WM_TOOL_OUTPUT: takes what the live run's workers have queued.
void OnToolOutput(uint32_t run);
// WM_TIMER of kLogStepTimer.
void OnLogStepTimer();
// The window is going: nothing more is shown.
void OnWindowClosingForRuns();
