#include "tool_output_view.h"

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "app_state.h"
#include "line_run.h"
#include "log_buffer.h"

namespace {

// One deletion from the front and one append leave the text exactly as appending the
// texts one by one would: an edit box this full takes ~15 ms per replacement under Wine,
// so a line-by-line append cannot keep up with a busy tool.
void AppendLogTexts(const wchar_t* const* texts, size_t count) {
  if (count == 0) return;
  HWND log = ControlOf(ID_LOG);
  size_t deleteFromFront = 0;
  std::wstring append;
  PlanLogAppend(static_cast<size_t>(GetWindowTextLengthW(log)), texts, count, &deleteFromFront, &append);
  if (deleteFromFront > 0) {
    SendMessageW(log, EM_SETSEL, 0, static_cast<LPARAM>(deleteFromFront));
    SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
  }
  LPARAM end = GetWindowTextLengthW(log);
  SendMessageW(log, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(append.c_str()));
}

void AppendLogTexts(const std::vector<std::wstring>& texts) {
  std::vector<const wchar_t*> pointers;
  pointers.reserve(texts.size());
  for (const std::wstring& text : texts) pointers.push_back(text.c_str());
  AppendLogTexts(pointers.data(), pointers.size());
}

}  // namespace

const wchar_t* ShowToolLines(wchar_t* const* lines, size_t count) {
  RunEffect run = ApplyLineRun(lines, count, g_app.stageIndex, g_app.stageCount, g_app.chineseUi);
  if (run.setStageText) SetDlgItemTextW(g_app.mainWindow, ID_STAGE_TEXT, run.stageText);
  AppendLogTexts(run.logTexts);
  if (run.setPosition) {
    SendDlgItemMessageW(g_app.mainWindow, ID_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(run.position), 0);
  }
  return run.errorText;
}

void ShowErrorBox(const wchar_t* message) {
  MessageBoxW(g_app.mainWindow, message, UiText(TextId::PreparingFailedCaption), MB_OK | MB_ICONERROR);
}

void AppendLog(const wchar_t* text) { AppendLogTexts(&text, 1); }
