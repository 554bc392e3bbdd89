#include "tool_run_workers.h"

#include <utility>

#include "run_worker_loops.h"
#include "tool_job.h"
#include "window_messages.h"

namespace {

constexpr DWORD kRetryPostMs = 2;

// A window's queue holds at most 10,000 posted messages, and a post to a full queue fails.
// Trying again after a moment never loses a wake-up. Gives up only when the window is gone.
bool PostUntilTaken(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  for (;;) {
    if (PostMessageW(window, message, wParam, lParam)) return true;
    if (!IsWindow(window)) return false;
    Sleep(kRetryPostMs);
  }
}

struct Worker {
  HWND window;
  UniqueHandle handle;  // the pipe's read end, or the tool's process
  std::shared_ptr<OutputBacklog> backlog;

  bool Wake() const { return PostUntilTaken(window, WM_TOOL_WAKE, 0, 0); }
};

DWORD WINAPI ReaderThread(void* start) {
  std::unique_ptr<Worker> reader(static_cast<Worker*>(start));
  HANDLE pipe = reader->handle.get();
  ReadPipe read = [pipe](char* buffer, size_t size, size_t* got) {
    DWORD bytes = 0;
    BOOL ok = ReadFile(pipe, buffer, static_cast<DWORD>(size), &bytes, nullptr);
    *got = bytes;
    return ok != FALSE;
  };
  ReadToolOutput(read, *reader->backlog, [&reader] { return reader->Wake(); });
  return 0;
}

DWORD ExitCodeOf(HANDLE process) {
  DWORD exitCode = 1;
  if (!GetExitCodeProcess(process, &exitCode)) exitCode = 1;
  return exitCode;
}

DWORD WINAPI ExitWatcherThread(void* start) {
  std::unique_ptr<Worker> watcher(static_cast<Worker*>(start));
  WaitForSingleObject(watcher->handle.get(), INFINITE);
  DWORD exitCode = ExitCodeOf(watcher->handle.get());
  watcher->handle.reset();
  ReportToolExit(
      exitCode, *watcher->backlog, [] { return static_cast<uint64_t>(GetTickCount64()); },
      [&watcher] { return watcher->Wake(); });
  return 0;
}

// The thread owns its worker from its first line; the caller keeps it when the thread
// cannot start.
bool StartThread(LPTHREAD_START_ROUTINE entry, std::unique_ptr<Worker>* worker) {
  UniqueHandle thread(CreateThread(nullptr, 0, entry, worker->get(), 0, nullptr));
  if (!thread) return false;
  static_cast<void>(worker->release());  // the thread owns it now
  return true;
}

UniqueHandle Duplicate(HANDLE handle) {
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
    return nullptr;
  return UniqueHandle(copy);
}

}  // namespace

void StartRunWorkers(HWND window, HANDLE process, HANDLE job, UniqueHandle readEnd,
                     const std::shared_ptr<OutputBacklog>& backlog) {
  auto reader = std::make_unique<Worker>(Worker{window, std::move(readEnd), backlog});
  if (!StartThread(ReaderThread, &reader)) {
    reader.reset();         // closes the read end
    backlog->ReaderDone();  // nothing to wait for
  }
  auto watcher = std::make_unique<Worker>(Worker{window, Duplicate(process), backlog});
  if (watcher->handle && StartThread(ExitWatcherThread, &watcher)) return;
  StopToolTree(job, process);
  if (backlog->AddExit(1)) watcher->Wake();
}
