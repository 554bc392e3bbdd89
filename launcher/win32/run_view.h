// What a tool run shows outside the bar and the stage text: the log box, and the error box.
#pragma once

#include <windows.h>

#include "log_steps.h"

// One step: the first units deleted, or text appended at the end. Defined apart from the
// rest (apply_log_step.cpp), so that the benchmark's launcher can time each step with a
// definition of its own (apply_log_step_timed.cpp) while the players' launcher has none of it.
void ApplyLogStep(const LogStep& step);

// What ApplyLogStep does to the log box.
void ChangeLogBox(const LogStep& step);

// Empties the log box.
void ClearLogBox();

// The error line's box; returns when it was closed.
void ShowErrorBox(const wchar_t* message);
