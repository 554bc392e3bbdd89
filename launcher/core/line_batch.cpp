/*
 * Sizes a batch at the front of the queue, then folds a batch's lines into one effect.
 * LineBatchLength only counts and leaves the queue as it is. ApplyLineBatch carries the stage
 * counters from line to line, and AddLineEffect lets later values overwrite earlier ones while
 * texts pile up.
 */
#include "line_batch.h"

#include <algorithm>
#include <cwchar>

namespace {

bool IsErrorLine(const std::wstring& line) { return ClassifyToolLine(line.c_str()) == LineKind::Error; }

void AddLineEffect(const LineEffect& line, BatchEffect* batch) {
  if (line.setPosition) {
    batch->setPosition = true;
    batch->position = line.position;
  }
  if (line.setStageText) {
    batch->setStageText = true;
    std::wmemcpy(batch->stageText, line.stageText, kStageTextCapacity);
  }
  if (const wchar_t* logged = LoggedText(line)) batch->logTexts.emplace_back(logged);
  // Log texts are copied, but this keeps the bare pointer, so the lines must outlive the batch's
  // use.
  if (line.errorText) batch->errorTexts.push_back(line.errorText);
}

}  // namespace

size_t LineBatchLength(const std::deque<ToolMessage>& pending, bool errorEndsBatch, size_t maxLines, size_t maxUnits) {
  size_t length = 0;
  size_t units = 0;
  while (length < pending.size() && length < maxLines && !pending[length].isExit) {
    const std::wstring& line = pending[length].line;
    // Without the length test, a first line longer than maxUnits would give 0, as if an exit
    // message were at the front.
    if (length > 0 && units + line.size() > maxUnits) break;
    units += line.size();
    ++length;
    if (errorEndsBatch && IsErrorLine(line)) break;
  }
  return length;
}

BatchEffect ApplyLineBatch(const wchar_t* const* lines, size_t count, int32_t& stageIndex, int32_t& stageCount,
                           bool chineseUi) {
  BatchEffect batch;
  batch.logTexts.reserve(count);
  LineEffect effect;
  for (size_t i = 0; i < count; ++i) {
    if (!lines[i]) continue;
    ApplyToolLine(lines[i], stageIndex, stageCount, chineseUi, &effect);
    AddLineEffect(effect, &batch);
  }
  return batch;
}
