// Runs of tool lines. The window takes the tool's messages out of its queue in batches and
// handles the lines before the next exit message as runs: each run is drawn once (one log
// update, one bar move), and an error line ends its run, so that its box shows before any
// later line is handled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tool_output.h"

// One tool message taken out of the window's queue but not yet handled.
struct ToolMessage {
  wchar_t* line = nullptr;  // a line message's text; null for an exit or a line message without text
  bool isExit = false;
  uint32_t exitCode = 0;  // of an exit message
};

// How many messages at the front of pending form the next run: the line messages before
// the first exit message, up to and including the first error line. 0 when an exit
// message (or nothing) is at the front.
size_t LineRunLength(const std::deque<ToolMessage>& pending);

// The combined effect of a run: only the last stage text and the last bar position show,
// the log gets every logged text in order.
struct RunEffect {
  bool setPosition = false;
  int32_t position = 0;
  bool setStageText = false;
  wchar_t stageText[kStageTextCapacity] = {};
  std::vector<std::wstring> logTexts;
  const wchar_t* errorText = nullptr;  // the last error message; points into its line
};

// Applies the lines in order with ApplyToolLine (stageIndex and stageCount change as they
// do there) and combines their effects. Null entries are skipped.
RunEffect ApplyLineRun(const wchar_t* const* lines, size_t count, int32_t& stageIndex, int32_t& stageCount,
                       bool chineseUi);
