// The tool's two window messages: the pipe reader posts WM_TOOL_LINE and the exit watcher
// WM_TOOL_EXIT (tool_runner.cpp). They are handled in the order they were posted, several
// at a time: when one arrives, the ones already waiting are taken out of the queue with it,
// so a flood of lines costs one log update per batch, not per line.
#pragma once

#include <windows.h>

constexpr UINT WM_TOOL_LINE = WM_APP + 1;  // lParam: a UTF-16 line from the process heap, freed by the receiver
constexpr UINT WM_TOOL_EXIT = WM_APP + 2;  // wParam: the tool's exit code

// The window procedure's cases for the two messages. A WM_TOOL_LINE without a string
// carries no line; it only makes the window handle what it has already taken.
void OnToolLineMessage(wchar_t* line);
void OnToolExitMessage(DWORD exitCode);

// The window is going: frees the lines taken out of the queue but not yet shown.
void DiscardPendingToolMessages();
