// Message boxes owned by the main window (by no window before it exists), with their texts
// in the launcher's language.
#pragma once

#include <windows.h>

#include "texts.h"

// Caption "Brindlewick"; icon and buttons as given (e.g. MB_ICONWARNING). Returns the answer.
int ShowLauncherBox(TextId text, UINT iconAndButtons);
