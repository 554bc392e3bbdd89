// What a tool run's two worker threads do, with the platform's calls handed in, so that
// the loops run and are tested anywhere. The shell's threads only wrap them
// (tool_run_workers.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "output_backlog.h"

constexpr size_t kToolReadSize = size_t{64} * 1024;
// How long a run's exit waits, once the tool has ended, for its reader to reach the end of
// the pipe, so that the outcome is the last thing the run shows. A process that inherited
// the pipe from the tool can hold it open for as long as it lives, so the wait is bounded.
constexpr uint32_t kOutputEndWaitMs = 2000;
constexpr uint32_t kOutputEndWaitSliceMs = 50;

// Reads up to size bytes into buffer; false when the read failed, which is how a pipe
// reports its end.
using ReadPipe = std::function<bool(char* buffer, size_t size, size_t* got)>;
// Wakes the window to take what is queued; false when the window is gone.
using WakeWindow = std::function<bool()>;

// The reader: splits the tool's output into lines and queues each read's lines, waiting
// while the window is behind. Reading ends only when a read fails: a read of 0 bytes (a
// zero-length write of the tool's) means "read again", and once the run has ended or the
// window is gone, what still comes is read and dropped, so that a process still writing
// is never blocked or sees a broken pipe. Bytes after the last line feed are never shown.
// Ends with backlog.ReaderDone().
void ReadToolOutput(const ReadPipe& read, OutputBacklog& backlog, const WakeWindow& wake);

// The wait for the reader to reach the pipe's end once the tool has ended: at most
// maxMs of the time the reader is free to read; while it waits for the window to take its
// lines, the rest of the tool's output is still on its way and the time does not count.
// True when the reader is done, false when the wait ran out.
bool WaitForOutputEnd(OutputBacklog& backlog, const std::function<uint64_t()>& nowMs, uint32_t maxMs = kOutputEndWaitMs,
                      uint32_t sliceMs = kOutputEndWaitSliceMs);

// The exit watcher, once the tool's process has ended with exitCode: waits for the output's
// end (WaitForOutputEnd), then queues the exit behind the run's last line.
void ReportToolExit(uint32_t exitCode, OutputBacklog& backlog, const std::function<uint64_t()>& nowMs,
                    const WakeWindow& wake);
