// What the tool's lines do to the window: the stage text, the progress bar, the log and
// the error box. Text enters the log only here, in steps (LogSteps): one step at once, the
// rest one per turn of the window's message loop, driven by a timer, so that the window
// answers in between.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

constexpr UINT_PTR kLogStepTimer = 1;

// Shows a run of lines in their order, as the core combines them (ApplyLineRun): only the
// last stage text and bar position of the run are drawn, the log gets every logged text.
// Returns the error lines' messages (pointing into their lines), for their boxes. Null
// entries are skipped; the lines stay the caller's. Only while !LogBusy().
std::vector<const wchar_t*> ShowToolLines(const wchar_t* const* lines, size_t count);

// Appends texts, each with a line break, to the log, trimming its front when it is long.
// Only while !LogBusy().
void AppendLog(const wchar_t* const* texts, size_t count);

// True while appended text has still to reach the log box.
bool LogBusy();

// The timer's turn: the next step. True when steps remain.
bool DoLogStep();

// Empties the log box and drops the steps not yet done.
void ClearLog();

// The error line's box; returns when it was closed.
void ShowErrorBox(const wchar_t* message);
