// The settings file BrindlewickLauncher.ini beside the launcher: the IPA path and the two
// options. The controls are the settings while the launcher runs; the file is read once
// at window creation and written at the three save moments (closing, a started tool, Play).
#pragma once

#include "paths.h"

// First half of loading, before the controls exist: the stored IPA path (empty by default).
void LoadStoredIpaPath(wchar_t (&path)[kPathCapacity]);

// Second half, right after the two check boxes exist: checks them from the stored flags.
void LoadStoredOptions();

// Writes the path box and the two check boxes to the file; failures are silent.
void SaveSettings();
