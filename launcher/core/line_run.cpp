/*
 * Decides how many queued lines are handled together and merges what they change. LineRunLength
 * measures the front of the queue without removing anything, and ApplyLineRun works on plain line
 * pointers, so taking the messages out is the caller's job. AddLineEffect lets later positions and
 * stage texts overwrite earlier ones but collects log and error texts.
 */
#include "line_run.h"

#include <algorithm>
#include <cwchar>

namespace {

bool IsErrorLine(const std::wstring& line) { return ClassifyToolLine(line.c_str()) == LineKind::Error; }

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
  // This pointer is not a copy: freeing or changing the lines before the error texts are used
  // would leave it dangling.
  if (line.errorText) run->errorTexts.push_back(line.errorText);
}

}  // namespace

size_t LineRunLength(const std::deque<ToolMessage>& pending, bool errorEndsRun, size_t maxLines, size_t maxUnits) {
  size_t length = 0;
  size_t units = 0;
  while (length < pending.size() && length < maxLines && !pending[length].isExit) {
    const std::wstring& line = pending[length].line;
    if (length > 0 && units + line.size() > maxUnits) break;
    units += line.size();
    ++length;
    // The test comes after the count, so the error line belongs to the run: a plain line, an error
    // and another plain line give 2.
    if (errorEndsRun && IsErrorLine(line)) break;
  }
  return length;
}

size_t DropEndedRunMessages(std::deque<ToolMessage>& pending, uint32_t liveRun) {
  auto ended = [liveRun](const ToolMessage& message) { return liveRun == 0 || message.run != liveRun; };
  auto kept = std::remove_if(pending.begin(), pending.end(), ended);
  // remove_if has moved the kept messages forward in their order; the leftover tail must be
  // counted before erase invalidates kept.
  size_t dropped = static_cast<size_t>(pending.end() - kept);
  pending.erase(kept, pending.end());
  return dropped;
}

RunEffect ApplyLineRun(const wchar_t* const* lines, size_t count, int32_t& stageIndex, int32_t& stageCount,
                       bool chineseUi) {
  RunEffect run;
  // A line adds at most one log text, so this room is enough for the whole run.
  run.logTexts.reserve(count);
  LineEffect effect;
  for (size_t i = 0; i < count; ++i) {
    if (!lines[i]) continue;
    ApplyToolLine(lines[i], stageIndex, stageCount, chineseUi, &effect);
    AddLineEffect(effect, &run);
  }
  return run;
}
