// The live tool run's one home in the shell. Only this file touches a live run: it begins
// one, hands what happens (wake-ups, timer turns, box answers, a close request, the
// window's end) to the core's ToolRunSequencer, carries out the actions it returns, shows
// the modal boxes it asks for and hands their answers back, and releases or stops the run.
// It decides nothing itself.
#pragma once

#include "app_state.h"
#include "tool_kind.h"

// WM_CREATE: the window's sequencer, before the controls are first refreshed.
void CreateToolRuns();

// The runner has started the tool (still suspended) with its job and backlog; the window
// shows the new run.
void BeginToolRun(ToolKind kind, LiveRun run);

// WM_TOOL_WAKE: takes what the live run's workers have queued.
void OnToolWake();
// WM_TIMER of kRunTimer.
void OnRunTimer();
// WM_CLOSE.
void OnCloseRequested();
// WM_DESTROY: nothing more is shown.
void OnWindowDestroyed();
