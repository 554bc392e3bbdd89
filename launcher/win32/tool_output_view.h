// What a tool run's actions do to the controls: the log box, and the error box.
#pragma once

#include <windows.h>

#include "log_steps.h"

// One step: the first units deleted, or text appended at the end.
void ApplyLogStep(const LogStep& step);

// Empties the log box.
void ClearLogBox();

// The error line's box; returns when it was closed.
void ShowErrorBox(const wchar_t* message);
