/*
 * Turns one line of tool output into a LineEffect: what to show as stage text, where the progress
 * bar goes and what to log. The line is first classified by its prefix, then the matching branch
 * parses what follows. The caller keeps stageIndex and stageCount between calls: a stage line sets
 * them and later progress lines read them, so lines must be applied in the order they were
 * printed.
 */
#include "tool_line_protocol.h"

#include <cmath>
#include <cwchar>
#include <limits>

#include "format_wide.h"
#include "number_scan.h"
#include "stage_table.h"
#include "texts.h"

namespace {

constexpr wchar_t kProgressPrefix[] = L"@progress ";
constexpr wchar_t kStagePrefix[] = L"@stage ";
constexpr wchar_t kErrorPrefix[] = L"@error ";
// Each length counts the prefix's characters with its trailing space, and serves both to compare
// and to skip the prefix; change the two together.
constexpr size_t kProgressPrefixLength = 10;
constexpr size_t kStagePrefixLength = 7;
constexpr size_t kErrorPrefixLength = 7;

bool StartsWith(const wchar_t* line, const wchar_t* prefix, size_t length) {
  return std::wcsncmp(line, prefix, length) == 0;
}

// Truncation toward zero that stays defined for every double.
int32_t TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483649.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Each stage owns an equal share of 0 to 1000. In stage 2 of 5, "@progress 1 4" gives (1 + 0.25) *
// 1000 / 5 = 250. A number that cannot be read keeps its default, and a total that is not above
// zero counts as no progress.
void ApplyProgress(const wchar_t* rest, int32_t stageIndex, int32_t stageCount, LineEffect* effect) {
  double done = 0.0;
  double total = 1.0;
  ScanTwoDoubles(rest, &done, &total);
  double fraction = total > 0.0 ? done / total : 0.0;
  // 64-bit, so that the stage before the lowest index does not wrap around.
  long long stageBefore = static_cast<long long>(stageIndex) - 1;
  double position = (static_cast<double>(stageBefore) + fraction) * 1000.0 / stageCount;
  effect->setPosition = true;
  effect->position = TruncateToInt(position);
}

void ApplyStage(const wchar_t* rest, int32_t& stageIndex, int32_t& stageCount, bool chineseUi, LineEffect* effect) {
  int32_t index = 0;
  int32_t count = 1;
  int consumed = 0;
  ScanTwoInts(rest, &index, &count, &consumed);
  stageIndex = index;
  // Keeps the divisor at 1 or more here and in ApplyProgress; the stage text still shows the count
  // as it was read.
  stageCount = count >= 2 ? count : 1;
  // For "3 5 key" four characters are consumed and "key" is looked up. When two numbers were not
  // read, consumed stays 0 and the whole rest is the key.
  const wchar_t* label = StageLabel(rest + consumed, chineseUi);
  FormatWide(effect->stageText, kStageTextCapacity, L"%d/%d  %ls", index, count, label);
  effect->setStageText = true;
  effect->logStageText = true;
  long long stageBefore = static_cast<long long>(index) - 1;
  effect->setPosition = true;
  effect->position = TruncateToInt(static_cast<double>(stageBefore) * 1000.0 / stageCount);
}

void CopyStageText(const wchar_t* text, LineEffect* effect) {
  FormatWide(effect->stageText, kStageTextCapacity, L"%ls", text);
  effect->setStageText = true;
}

}  // namespace

LineKind ClassifyToolLine(const wchar_t* line) {
  if (StartsWith(line, kProgressPrefix, kProgressPrefixLength)) return LineKind::Progress;
  if (StartsWith(line, kStagePrefix, kStagePrefixLength)) return LineKind::Stage;
  // Compared whole, unlike the prefixes: "@done " with a trailing blank is a plain line.
  if (std::wcscmp(line, L"@done") == 0) return LineKind::Done;
  if (StartsWith(line, kErrorPrefix, kErrorPrefixLength)) return LineKind::Error;
  return LineKind::Plain;
}

void ApplyToolLine(const wchar_t* line, int32_t& stageIndex, int32_t& stageCount, bool chineseUi, LineEffect* effect) {
  *effect = LineEffect();
  effect->kind = ClassifyToolLine(line);
  switch (effect->kind) {
    case LineKind::Progress: ApplyProgress(line + kProgressPrefixLength, stageIndex, stageCount, effect); break;
    case LineKind::Stage: ApplyStage(line + kStagePrefixLength, stageIndex, stageCount, chineseUi, effect); break;
    case LineKind::Done:
      effect->setPosition = true;
      effect->position = 1000;
      CopyStageText(Text(TextId::Done, chineseUi), effect);
      break;
    case LineKind::Error:
      // Both point into the caller's line, which must outlive their use.
      effect->logText = line + kErrorPrefixLength;
      effect->errorText = line + kErrorPrefixLength;
      break;
    case LineKind::Plain: effect->logText = line; break;
  }
}

const wchar_t* LoggedText(const LineEffect& effect) { return effect.logStageText ? effect.stageText : effect.logText; }
