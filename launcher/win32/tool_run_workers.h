// The two worker threads of a tool run, thin wrappers around the core's loops
// (run_worker_loops.h): the reader reads the tool's output pipe into the run's
// OutputBacklog, and the exit watcher waits for the tool to end and queues its exit behind
// the last line. Each wakes the window with WM_TOOL_WAKE when there is something to take.
#pragma once

#include <windows.h>

#include <memory>

#include "output_backlog.h"
#include "unique_handle.h"

// Starts both workers. The reader takes readEnd; when it cannot start, readEnd is closed,
// so that the tool's writes fail and it ends, and its exit is reported as usual. When the
// watcher cannot start, the run could never end: the tool's tree is stopped (job, or the
// process when there is no job) and its exit is queued as any other.
// Each worker holds all it uses (the window's handle as a value, its own handles, a share
// of the backlog), so nothing it touches goes with the window.
void StartRunWorkers(HWND window, HANDLE process, HANDLE job, UniqueHandle readEnd,
                     const std::shared_ptr<OutputBacklog>& backlog);
