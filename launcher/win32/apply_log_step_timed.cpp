// The benchmark's launcher only (tests/wine/launcher/benchmark.sh), never the players':
// when BW_LOG_STEP_TIMES names a file, each log step's duration in microseconds is appended
// to it, one a line.
#include <cstdio>

#include "run_view.h"
#include "unique_handle.h"

namespace {

// Looked up once; the file stays open until the launcher ends.
HANDLE StepTimesFile() {
  static const UniqueFileHandle file = [] {
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableW(L"BW_LOG_STEP_TIMES", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return UniqueFileHandle();
    return UniqueFileHandle(CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  }();
  return file.get();
}

}  // namespace

void ApplyLogStep(const LogStep& step) {
  HANDLE times = StepTimesFile();
  if (times == INVALID_HANDLE_VALUE) {
    ChangeLogBox(step);
    return;
  }
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&before);
  ChangeLogBox(step);
  QueryPerformanceCounter(&after);
  char line[32];
  int length = snprintf(line, sizeof line, "%lld\n", (after.QuadPart - before.QuadPart) * 1000000 / frequency.QuadPart);
  DWORD written = 0;
  if (length > 0) WriteFile(times, line, static_cast<DWORD>(length), &written, nullptr);
}
