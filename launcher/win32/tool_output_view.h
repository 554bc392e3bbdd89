// What the tool's lines do to the window: the stage text, the progress bar, the log and
// the error box; and AppendLog, the one way text enters the log.
#pragma once

#include <cstddef>

// Shows a run of lines in their order, as the core combines them (ApplyLineRun): only the
// last stage text and bar position of the run are drawn, the log gets every logged text.
// Only the last line may be an error line; its message is returned (pointing into that
// line), for ShowErrorBox. Null entries are skipped; the lines stay the caller's.
const wchar_t* ShowToolLines(wchar_t* const* lines, size_t count);

// The error line's box; returns when it was closed.
void ShowErrorBox(const wchar_t* message);

// Appends text and a line break to the log, trimming its front first when it is long.
void AppendLog(const wchar_t* text);
