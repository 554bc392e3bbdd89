#include "tool_run_workers.h"

#include <utility>
#include <vector>

#include "app_state.h"
#include "line_splitter.h"
#include "output_end_wait.h"
#include "tool_line_packet.h"
#include "tool_messages.h"

namespace {

constexpr DWORD kReadSize = 64 * 1024;
constexpr DWORD kRetryPostMs = 2;
constexpr DWORD kEndWaitSliceMs = 50;

// A window's queue holds at most 10,000 posted messages, and a post to a full queue fails.
// Trying again after a moment slows a flooding tool down instead of losing its output or
// its end. Gives up only when the window is gone.
bool PostUntilTaken(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  for (;;) {
    if (PostMessageW(window, message, wParam, lParam)) return true;
    if (!IsWindow(window)) return false;
    Sleep(kRetryPostMs);
  }
}

struct Reader {
  HWND window;
  uint32_t run;
  HANDLE pipe;
  HANDLE outputEnded;  // set when the pipe has reached its end
  std::shared_ptr<OutputBacklog> backlog;
};

struct ExitWatcher {
  HWND window;
  uint32_t run;
  HANDLE process;
  HANDLE outputEnded;
  std::shared_ptr<OutputBacklog> backlog;
};

void CollectLine(void* packet, const SplitLine& line) {
  AddUtf8Line(line.bytes, line.length, static_cast<ToolLinePacket*>(packet));
}

// Hands the packet's lines to the window, which deletes it. False when nothing more is to
// be posted: the run has ended or the window is gone.
bool PostPacket(const Reader& reader, ToolLinePacket* packet) {
  if (!reader.backlog->WaitForRoom()) return false;
  auto* posted = new ToolLinePacket(std::move(*packet));
  *packet = ToolLinePacket();
  packet->run = reader.run;
  // Counted before the post: the window may show the lines before PostMessageW returns.
  reader.backlog->Add(posted->lines.size(), posted->units);
  if (PostUntilTaken(reader.window, WM_TOOL_LINES, 0, reinterpret_cast<LPARAM>(posted))) return true;
  delete posted;
  return false;
}

DWORD WINAPI ReaderThread(void* start) {
  std::unique_ptr<Reader> reader(static_cast<Reader*>(start));
  LineSplitter splitter;
  std::vector<char> chunk(kReadSize);
  ToolLinePacket packet;
  packet.run = reader->run;
  bool posting = true;
  DWORD got = 0;
  // Reading ends when every write end is closed: the tool and whatever inherited its
  // output have ended. Once the run has ended, what still comes is read and dropped, so
  // that a process still writing is not blocked. Bytes after the last line feed are never
  // shown.
  while (ReadFile(reader->pipe, chunk.data(), kReadSize, &got, nullptr) && got > 0) {
    if (!posting) continue;
    splitter.Feed(chunk.data(), got, CollectLine, &packet);
    if (!packet.lines.empty()) posting = PostPacket(*reader, &packet);
  }
  CloseHandle(reader->pipe);
  SetEvent(reader->outputEnded);
  CloseHandle(reader->outputEnded);
  return 0;
}

DWORD WINAPI ExitWatcherThread(void* start) {
  std::unique_ptr<ExitWatcher> watcher(static_cast<ExitWatcher*>(start));
  WaitForSingleObject(watcher->process, INFINITE);
  DWORD exitCode = 1;
  if (!GetExitCodeProcess(watcher->process, &exitCode)) exitCode = 1;
  CloseHandle(watcher->process);
  OutputEndWait wait;
  ULONGLONG before = GetTickCount64();
  while (!wait.Over() && WaitForSingleObject(watcher->outputEnded, kEndWaitSliceMs) == WAIT_TIMEOUT) {
    ULONGLONG now = GetTickCount64();
    wait.Pass(static_cast<uint32_t>(now - before), watcher->backlog->ReaderWaiting());
    before = now;
  }
  CloseHandle(watcher->outputEnded);
  PostUntilTaken(watcher->window, WM_TOOL_EXIT, exitCode, watcher->run);
  return 0;
}

bool StartThread(LPTHREAD_START_ROUTINE entry, void* argument) {
  HANDLE thread = CreateThread(nullptr, 0, entry, argument, 0, nullptr);
  if (!thread) return false;
  CloseHandle(thread);
  return true;
}

HANDLE Duplicate(HANDLE handle) {
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
    return nullptr;
  return copy;
}

}  // namespace

void StartRunWorkers(uint32_t run, HANDLE process, HANDLE readEnd, const std::shared_ptr<OutputBacklog>& backlog) {
  HANDLE outputEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE readerEnded = outputEnded ? Duplicate(outputEnded) : nullptr;
  auto* reader = new Reader{g_app.mainWindow, run, readEnd, readerEnded, backlog};
  if (!readerEnded || !StartThread(ReaderThread, reader)) {
    delete reader;
    CloseHandle(readEnd);
    if (readerEnded) CloseHandle(readerEnded);
    if (outputEnded) SetEvent(outputEnded);  // no reader: nothing to wait for
  }
  HANDLE watched = Duplicate(process);
  auto* watcher = new ExitWatcher{g_app.mainWindow, run, watched, outputEnded, backlog};
  if (!watched || !outputEnded || !StartThread(ExitWatcherThread, watcher)) {
    // Without a watcher the run would never end; the tool is stopped instead.
    delete watcher;
    TerminateProcess(process, 1);
    if (watched) CloseHandle(watched);
    if (outputEnded) CloseHandle(outputEnded);
    PostMessageW(g_app.mainWindow, WM_TOOL_EXIT, 1, run);
  }
}
