// The tool's two window messages: the run's reader posts WM_TOOL_LINES and its exit
// watcher WM_TOOL_EXIT (tool_run_workers.cpp). They are handled in the order they were
// posted, several at a time: when one arrives, the ones already waiting are taken out of
// the queue with it, so a flood of lines costs one log update per batch. Messages of a run
// that has ended are dropped.
#pragma once

#include <windows.h>

#include <cstdint>

#include "tool_line_packet.h"

constexpr UINT WM_TOOL_LINES = WM_APP + 1;  // lParam: a ToolLinePacket made with new, deleted by the receiver
constexpr UINT WM_TOOL_EXIT = WM_APP + 2;   // wParam: the tool's exit code; lParam: the run

// The window procedure's cases for the two messages. A WM_TOOL_LINES without a packet
// carries no line; it only makes the window handle what it has already taken.
void OnToolLinesMessage(ToolLinePacket* packet);
void OnToolExitMessage(DWORD exitCode, uint32_t run);

// WM_TIMER of kLogStepTimer: the log box's next step; once the log has caught up, a due
// error box and then the messages that wait.
void OnLogStepTimer();

// The window is going: drops what was taken out of the queue but not yet shown.
void DiscardPendingToolMessages();
