// Runs of tool lines. The window takes the tool's messages out of its queue in batches and
// handles the lines before the next exit message as runs: each run is drawn once (one log
// update, one bar move), an error line ends its run, so that its box shows before any
// later line is handled, and a run is limited in lines and in characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tool_output.h"

// One tool message taken out of the window's queue but not yet handled: a line or the exit.
struct ToolMessage {
  uint32_t run = 0;  // the tool run that wrote it
  bool isExit = false;
  uint32_t exitCode = 0;  // of an exit message
  std::wstring line;      // of a line message
};

// A run's limits. A run costs the window little beyond its log text, which goes into the
// box in steps; and the log keeps only its last 60000 or so units, so under a flood a
// large run saves the box most of its work.
constexpr size_t kMaxRunLines = size_t{64} * 1024;
constexpr size_t kMaxRunUnits = size_t{4} * 1024 * 1024;

// How many messages at the front of pending form the next run: the line messages before
// the first exit message, no more than maxLines lines or (past the first line) maxUnits
// units, and, when errorEndsRun, up to and including the first error line. An error line
// need not end its run while an error box is open: its own box waits anyway. 0 when an
// exit message (or nothing) is at the front.
size_t LineRunLength(const std::deque<ToolMessage>& pending, bool errorEndsRun = true, size_t maxLines = kMaxRunLines,
                     size_t maxUnits = kMaxRunUnits);

// Removes every message of a run other than liveRun (0: no run is live); a run that has
// ended shows nothing more. Returns how many were removed.
size_t DropEndedRunMessages(std::deque<ToolMessage>& pending, uint32_t liveRun);

// The combined effect of a run: only the last stage text and the last bar position show,
// the log gets every logged text in order.
struct RunEffect {
  bool setPosition = false;
  int32_t position = 0;
  bool setStageText = false;
  wchar_t stageText[kStageTextCapacity] = {};
  std::vector<std::wstring> logTexts;
  std::vector<const wchar_t*> errorTexts;  // the error messages in order; each points into its line
};

// Applies the lines in order with ApplyToolLine (stageIndex and stageCount change as they
// do there) and combines their effects. Null entries are skipped.
RunEffect ApplyLineRun(const wchar_t* const* lines, size_t count, int32_t& stageIndex, int32_t& stageCount,
                       bool chineseUi);
