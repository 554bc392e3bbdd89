// What the tool's lines do to the window: the stage text, the progress bar, the log and
// the error box; and AppendLog, the one way text enters the log.
#pragma once

#include <cstddef>

// Shows a run of lines in their order. Only the last may be an error line; its box is
// shown after the others took effect, and the function returns when it is closed. Frees
// every line (a null entry is skipped).
void ShowToolLines(wchar_t* const* lines, size_t count);

// Appends text and a line break to the log, trimming its front first when it is long.
void AppendLog(const wchar_t* text);
