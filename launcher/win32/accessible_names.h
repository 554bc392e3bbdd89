// Names for assistive technology of the two controls that have no label of their own: the
// progress bar and the log box. A screen reader names a control after the static text
// before it in creation order, which would make the log "the stage line" and leave the bar
// unnamed. The control answers WM_GETOBJECT with the system's standard accessible object,
// wrapped so that only its own name changes.
#pragma once

#include <windows.h>

#include "texts.h"

// From now on the control's accessible name is `name` in the launcher's language.
void GiveAccessibleName(HWND control, TextId name);
