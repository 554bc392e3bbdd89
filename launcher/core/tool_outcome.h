// The closing lines that a finished tool run writes to the log after the tool's own output:
// that it stopped, with the hint to press the same button again, or what was made.
#pragma once

#include <cstdint>

#include "texts.h"
#include "tool_kind.h"

constexpr int kMaxClosingRows = 5;

struct ClosingRows {
  const TextId* rows;  // static; null when count is 0
  int count;           // at most kMaxClosingRows
};

// The rows for a run of kind that ended with exitCode, in log order. Any nonzero code (a
// killed tool included) is a stop. Code 0 gives the ready rows when productReady (see
// IsToolProductReady), else no row. productReady is only consulted for code 0, so the shell
// may pass a value it computed lazily.
ClosingRows ClosingLogRows(ToolKind kind, uint32_t exitCode, bool productReady);
