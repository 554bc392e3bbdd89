// The tool output line protocol: each line a tool prints is a progress, stage, done, error
// or plain line, told apart by its prefix (case-sensitive, in this order):
//   "@progress " done total    -> new bar position
//   "@stage " index count key  -> stage text, log, bar at the start of the stage
//   "@done" (the whole line)   -> "Done", bar 1000
//   "@error " message          -> log and error box
//   anything else              -> log
// The two numbers of a progress or stage line are read by number_scan.h.
#pragma once

#include <cstdint>

enum class LineKind { Progress, Stage, Done, Error, Plain };

LineKind ClassifyToolLine(const wchar_t* line);

constexpr int kStageTextCapacity = 256;

// What the window does for one line. Its pointers point only into the line, never into
// the record itself, so a copy stays valid as long as the line lives.
struct LineEffect {
  LineKind kind = LineKind::Plain;
  bool setPosition = false;
  int32_t position = 0;  // for the bar, not limited to 0..1000
  bool setStageText = false;
  wchar_t stageText[kStageTextCapacity] = {};
  bool logStageText = false;           // a stage line logs its stage text
  const wchar_t* logText = nullptr;    // otherwise, the text to log when not null
  const wchar_t* errorText = nullptr;  // show in an error box when not null
};

// Classifies line and works out its effect; a stage line updates stageIndex and
// stageCount (count raised to 1 when lower). Positions are computed in double precision
// and truncated toward zero; a position beyond the 32-bit range saturates at its end and
// a position that is not a number gives 0.
void ApplyToolLine(const wchar_t* line, int32_t& stageIndex, int32_t& stageCount, bool chineseUi, LineEffect* effect);

// The text the line appends to the log, or null when it logs nothing. Points into the
// effect (a stage line's text) or into the line.
const wchar_t* LoggedText(const LineEffect& effect);
