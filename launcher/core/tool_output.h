// The tool output line protocol: each line a tool prints is a progress, stage, done, error
// or plain line, told apart by its prefix (case-sensitive, in this order):
//   "@progress " done total    -> new bar position
//   "@stage " index count key  -> stage text, log, bar at the start of the stage
//   "@done" (the whole line)   -> "Done", bar 1000
//   "@error " message          -> log and error box
//   anything else              -> log
#pragma once

#include <cstdint>

enum class LineKind { Progress, Stage, Done, Error, Plain };

LineKind ClassifyToolLine(const wchar_t* line);

constexpr int kStageTextCapacity = 256;

// What the window does for one line. Text pointers point into the line or into
// stageText of this record, so use it in place (it is not meant to be copied).
struct LineEffect {
  LineKind kind = LineKind::Plain;
  bool setPosition = false;
  int32_t position = 0;           // for the bar, not limited to 0..1000
  bool setStageText = false;
  wchar_t stageText[kStageTextCapacity] = {};
  const wchar_t* logText = nullptr;    // append to the log when not null
  const wchar_t* errorText = nullptr;  // show in an error box when not null
};

// Classifies line and works out its effect; a stage line updates stageIndex and
// stageCount (count raised to 1 when lower). Positions are computed in double precision
// and truncated toward zero; a position beyond the 32-bit range saturates at its end and
// a position that is not a number gives 0.
void ApplyToolLine(const wchar_t* line, int32_t& stageIndex, int32_t& stageCount, bool chineseUi,
                   LineEffect* effect);

// The scan "%lf %lf" on wide text, without locale: reads up to two doubles, each after
// optional white space (blank, tab, LF, VT, FF, CR) with an optional sign: decimals with
// an exponent, "inf"/"infinity", "nan"/"nan(chars)" (any case) and hex floats "0x1.8p3".
// As scanf defines it, the longest text that is a number or the start of one is taken,
// and when it is not a whole number ("1e+", "0x", "infin", "nan(", ".") the scan fails
// there. A number beyond the double range reads as infinity or zero. Stops at the first
// number that cannot be read; returns how many were stored (0, 1 or 2).
int ScanTwoDoubles(const wchar_t* text, double* first, double* second);

// The scan "%d %d %n": up to two decimal ints, each after optional white space and with
// an optional sign; a value beyond the int range is clamped to INT32_MIN / INT32_MAX (as
// strtol clamps). When both were read, the white space after the second is skipped and
// *consumed gets the number of characters used; otherwise *consumed is left alone.
// Returns how many ints were stored (0, 1 or 2).
int ScanTwoInts(const wchar_t* text, int32_t* first, int32_t* second, int* consumed);
