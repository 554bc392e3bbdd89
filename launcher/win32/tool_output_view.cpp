#include "tool_output_view.h"

#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <deque>
#include <string>
#include <vector>

#include "launcher_shell.h"
#include "log_buffer.h"
#include "texts.h"
#include "tool_output.h"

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

// The combined effect of a run of lines: only the last stage text and bar position show.
struct RunEffect {
  bool setPosition = false;
  int32_t position = 0;
  bool setStageText = false;
  wchar_t stageText[kStageTextCapacity] = {};
  std::vector<const wchar_t*> logTexts;
  std::deque<std::wstring> stageLogTexts;  // a stage line's log text lives in its effect, which is reused
  const wchar_t* errorText = nullptr;
};

void Accumulate(const LineEffect& line, RunEffect* run) {
  if (line.setPosition) {
    run->setPosition = true;
    run->position = line.position;
  }
  if (line.setStageText) {
    run->setStageText = true;
    wcscpy_s(run->stageText, line.stageText);
  }
  if (line.logText) {
    // Only a stage line's log text lives in the effect (its stage text); every other one
    // points into the line, which outlives the run.
    bool inEffect = line.kind == LineKind::Stage;
    if (inEffect) run->stageLogTexts.emplace_back(line.logText);
    run->logTexts.push_back(inEffect ? run->stageLogTexts.back().c_str() : line.logText);
  }
  if (line.errorText) run->errorText = line.errorText;
}

}  // namespace

const wchar_t* ShowToolLines(wchar_t* const* lines, size_t count) {
  RunEffect run;
  run.logTexts.reserve(count);
  LineEffect effect;
  for (size_t i = 0; i < count; ++i) {
    if (!lines[i]) continue;
    ApplyToolLine(lines[i], g_launcher.stageIndex, g_launcher.stageCount, ChineseUi(), &effect);
    Accumulate(effect, &run);
  }
  if (run.setStageText) SetDlgItemTextW(MainWindow(), ID_STAGE_TEXT, run.stageText);
  AppendLogTexts(run.logTexts.data(), run.logTexts.size());
  if (run.setPosition) SendDlgItemMessageW(MainWindow(), ID_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(run.position), 0);
  return run.errorText;
}

void ShowErrorBox(const wchar_t* message) {
  MessageBoxW(MainWindow(), message, Text(TextId::PreparingFailedCaption, ChineseUi()), MB_OK | MB_ICONERROR);
}

void AppendLog(const wchar_t* text) { AppendLogTexts(&text, 1); }
