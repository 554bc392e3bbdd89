#include "line_run.h"

#include <cwchar>

namespace {

bool IsErrorLine(const wchar_t* line) { return line != nullptr && ClassifyToolLine(line) == LineKind::Error; }

void AddLineEffect(const LineEffect& line, RunEffect* run) {
  if (line.setPosition) {
    run->setPosition = true;
    run->position = line.position;
  }
  if (line.setStageText) {
    run->setStageText = true;
    std::wmemcpy(run->stageText, line.stageText, kStageTextCapacity);
  }
  if (const wchar_t* logged = LoggedText(line)) run->logTexts.emplace_back(logged);
  if (line.errorText) run->errorText = line.errorText;
}

}  // namespace

size_t LineRunLength(const std::deque<ToolMessage>& pending) {
  size_t length = 0;
  while (length < pending.size() && !pending[length].isExit) {
    if (IsErrorLine(pending[length++].line)) break;
  }
  return length;
}

RunEffect ApplyLineRun(const wchar_t* const* lines, size_t count, int32_t& stageIndex, int32_t& stageCount,
                       bool chineseUi) {
  RunEffect run;
  run.logTexts.reserve(count);
  LineEffect effect;
  for (size_t i = 0; i < count; ++i) {
    if (!lines[i]) continue;
    ApplyToolLine(lines[i], stageIndex, stageCount, chineseUi, &effect);
    AddLineEffect(effect, &run);
  }
  return run;
}
