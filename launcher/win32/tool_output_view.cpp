#include "tool_output_view.h"

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "app_state.h"
#include "line_run.h"
#include "log_steps.h"

namespace {

LogSteps& Steps() { return g_app.logSteps; }

void ApplyLogStep(const LogStep& step) {
  HWND log = ControlOf(ID_LOG);
  if (step.deleteFromFront > 0) {
    SendMessageW(log, EM_SETSEL, 0, static_cast<LPARAM>(step.deleteFromFront));
    SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
    return;
  }
  LPARAM end = GetWindowTextLengthW(log);
  SendMessageW(log, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(step.append.c_str()));
}

void AppendLogTexts(const std::vector<std::wstring>& texts) {
  std::vector<const wchar_t*> pointers;
  pointers.reserve(texts.size());
  for (const std::wstring& text : texts) pointers.push_back(text.c_str());
  AppendLog(pointers.data(), pointers.size());
}

}  // namespace

std::vector<const wchar_t*> ShowToolLines(const wchar_t* const* lines, size_t count) {
  RunEffect run = ApplyLineRun(lines, count, g_app.stageIndex, g_app.stageCount, g_app.chineseUi);
  if (run.setStageText) SetDlgItemTextW(g_app.mainWindow, ID_STAGE_TEXT, run.stageText);
  AppendLogTexts(run.logTexts);
  if (run.setPosition) {
    SendDlgItemMessageW(g_app.mainWindow, ID_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(run.position), 0);
  }
  return std::move(run.errorTexts);
}

// One deletion from the front and one text to append leave the box exactly as appending
// the texts one by one would; the text goes in in pieces. A plan of one step is done at
// once; a longer one leaves the window between its steps, all of them.
void AppendLog(const wchar_t* const* texts, size_t count) {
  if (count == 0) return;
  Steps().Plan(static_cast<size_t>(GetWindowTextLengthW(ControlOf(ID_LOG))), texts, count);
  if (Steps().Empty()) return;
  if (Steps().OneStepLeft()) {
    DoLogStep();
    return;
  }
  SetTimer(g_app.mainWindow, kLogStepTimer, USER_TIMER_MINIMUM, nullptr);
}

bool LogBusy() { return !Steps().Empty(); }

bool DoLogStep() {
  if (!Steps().Empty()) ApplyLogStep(Steps().TakeNext());
  if (!Steps().Empty()) return true;
  KillTimer(g_app.mainWindow, kLogStepTimer);
  return false;
}

void ClearLog() {
  Steps().Clear();
  KillTimer(g_app.mainWindow, kLogStepTimer);
  SetDlgItemTextW(g_app.mainWindow, ID_LOG, L"");
}

void ShowErrorBox(const wchar_t* message) {
  MessageBoxW(g_app.mainWindow, message, UiText(TextId::PreparingFailedCaption), MB_OK | MB_ICONERROR);
}
