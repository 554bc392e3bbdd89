// Runs one preparation tool as a child process in a job of its own: StartTool (its worker
// threads are in tool_run_workers.h), what the run's end releases, and the close.
#pragma once

#include <windows.h>

#include "tool_kind.h"

// Prepare (ToolKind::PrepareWindows) and Make APK (ToolKind::MakeAndroid).
void StartTool(ToolKind kind);

// The run's tool has ended and its exit was handled: releases its process, its output and
// its job, which lets go of what the tool left running.
void EndToolRun();

// The window is asked to close. While the tool's process still runs, asks first and, on
// Yes, ends the tool and everything it started with exit code 1, without waiting. Once the
// process has ended, asks nothing: what still holds its output is left like the leftovers
// of a finished run. False when the player chose to stay.
bool EndToolRunForClose();
