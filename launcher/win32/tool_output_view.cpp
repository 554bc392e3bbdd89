/*
 * Carries out the sequencer's log steps on the edit control and, on request, times each one. A
 * step works through the selection: it is set to the range concerned and then replaced.
 */
#include "tool_output_view.h"

#include <cstdio>

#include "app_state.h"

namespace {

void ChangeLogBox(const LogStep& step) {
  HWND log = ControlOf(ID_LOG);
  // A step does one thing: when it deletes, its append text is not looked at.
  if (step.deleteFromFront > 0) {
    SendMessageW(log, EM_SETSEL, 0, static_cast<LPARAM>(step.deleteFromFront));
    // FALSE keeps the change out of the edit control's undo buffer.
    SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
    return;
  }
  LPARAM end = GetWindowTextLengthW(log);
  // An empty selection at the end turns the replacement into an insertion there.
  SendMessageW(log, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(step.append.c_str()));
}

// For the benchmark (tests/wine/launcher/benchmark.sh): when BW_LOG_STEP_TIMES names a
// file, each step's duration in microseconds is appended to it, one a line. Looked up once.
HANDLE StepTimesFile() {
  static HANDLE file = [] {
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableW(L"BW_LOG_STEP_TIMES", path, MAX_PATH);
    // Zero means unset or empty; a value of MAX_PATH or more is the size needed for a path that
    // did not fit.
    if (length == 0 || length >= MAX_PATH) return INVALID_HANDLE_VALUE;
    // With append access alone, each write lands at the file's end, whatever it already holds.
    return CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  }();
  return file;
}

}  // namespace

void ApplyLogStep(const LogStep& step) {
  HANDLE times = StepTimesFile();
  // Without a times file the step runs with no timer calls around it.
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
  // Multiplying before dividing keeps the microseconds: 57 ticks at 10,000,000 a second give 5,
  // where dividing first would give 0.
  int length = snprintf(line, sizeof line, "%lld\n", (after.QuadPart - before.QuadPart) * 1000000 / frequency.QuadPart);
  DWORD written = 0;
  if (length > 0) WriteFile(times, line, static_cast<DWORD>(length), &written, nullptr);
}

void ClearLogBox() { SetDlgItemTextW(g_app.mainWindow, ID_LOG, L""); }

void ShowErrorBox(const wchar_t* message) {
  MessageBoxW(g_app.mainWindow, message, UiText(TextId::PreparingFailedCaption), MB_OK | MB_ICONERROR);
}
