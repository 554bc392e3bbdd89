// The keyboard focus, kept where a keyboard or screen-reader user can go on from: never on
// a control that is being disabled, back on its control when a box or the file dialog
// closes, on the first tab stop at start, and back on a run's button when the run ends.
// What goes where is the core's decision (control_states.h); this file finds and moves the
// focus. While the window is inactive (a box is open) the focus it will get back on
// activation is what moves.
#pragma once

#include "control_states.h"

// Before the controls take `next`: moves the focus off a control that `next` disables, and
// notes a run's start and end (toolRunning, kind) to bring the focus back afterwards. A
// focus bound for a control that `next` enables moves in FinishFocusMove.
void PlaceFocusFor(const ControlStates& next, bool toolRunning, ToolKind kind);

// After the controls have taken the states.
void FinishFocusMove();

// At creation, after the first refresh: the first enabled tab stop gets the focus when the
// window is first activated.
void PlaceFirstFocus();

void SaveFocus();     // the window is deactivated
void RestoreFocus();  // the window is activated, or given the focus itself
