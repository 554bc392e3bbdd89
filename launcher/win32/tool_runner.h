// Runs one preparation tool as a child process in a job of its own: StartTool (its worker
// threads are in tool_run_workers.h), the handling of the exit, and the stop when the
// launcher is closed.
#pragma once

#include <windows.h>

#include "tool_kind.h"

// Prepare (ToolKind::PrepareWindows) and Make APK (ToolKind::MakeAndroid).
void StartTool(ToolKind kind);

// The tool's exit, in its turn among the tool's lines: closes the process, writes the
// outcome to the log and refreshes the controls.
void OnToolExit(DWORD exitCode);

// Closing was confirmed: ends a running tool and everything it started with exit code 1,
// without waiting for them.
void StopToolOnClose();
