// The two worker threads of a tool run. The reader reads the tool's output pipe, splits it
// into lines and posts them to the window a read at a time (WM_TOOL_LINES), waiting while
// the window is behind (OutputBacklog). The exit watcher waits for the tool to end and
// then for the reader to reach the pipe's end (OutputEndWait), and posts WM_TOOL_EXIT: so
// the exit comes after every line of the tool in the window's queue.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "output_backlog.h"

// Takes over readEnd; the caller keeps its process handle. When the reader cannot start,
// readEnd is closed, so that the tool's writes fail and it ends, and its exit is reported
// as usual.
void StartRunWorkers(uint32_t run, HANDLE process, HANDLE readEnd, const std::shared_ptr<OutputBacklog>& backlog);
