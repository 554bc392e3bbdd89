// Batches of tool lines. The window handles the lines that wait before the next exit
// message in batches: each batch is drawn once (one log update, one bar move), an error
// line ends its batch, so that its box shows before any later line is handled, and a batch
// is limited in lines and in characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tool_line_protocol.h"
#include "tool_message.h"

// A batch's limits. A batch costs the window little beyond its log text, which goes into
// the box in steps; and the log keeps only its last 60000 or so units, so under a flood a
// large batch saves the box most of its work.
constexpr size_t kMaxBatchLines = size_t{64} * 1024;
constexpr size_t kMaxBatchUnits = size_t{4} * 1024 * 1024;

// How many messages at the front of pending form the next batch: the line messages before
// the first exit message, no more than maxLines lines or (past the first line) maxUnits
// units, and, when errorEndsBatch, up to and including the first error line. An error line
// need not end its batch while an error box is open: its own box waits anyway. 0 when an
// exit message (or nothing) is at the front.
size_t LineBatchLength(const std::deque<ToolMessage>& pending, bool errorEndsBatch = true,
                       size_t maxLines = kMaxBatchLines, size_t maxUnits = kMaxBatchUnits);

// The combined effect of a batch: only the last stage text and the last bar position show,
// the log gets every logged text in order.
struct BatchEffect {
  bool setPosition = false;
  int32_t position = 0;
  bool setStageText = false;
  wchar_t stageText[kStageTextCapacity] = {};
  std::vector<std::wstring> logTexts;
  std::vector<const wchar_t*> errorTexts;  // the error messages in order; each points into its line
};

// Applies the lines in order with ApplyToolLine (stageIndex and stageCount change as they
// do there) and combines their effects. Null entries are skipped.
BatchEffect ApplyLineBatch(const wchar_t* const* lines, size_t count, int32_t& stageIndex, int32_t& stageCount,
                           bool chineseUi);
