// Starts one preparation tool as a child process in a job of its own, with its worker
// threads (tool_run_workers.h), and hands the run over to tool_run.h.
#pragma once

#include <windows.h>

#include "tool_kind.h"

// Prepare (ToolKind::PrepareWindows) and Make APK (ToolKind::MakeAndroid).
void StartTool(ToolKind kind);
