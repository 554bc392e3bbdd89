// Reading the stand-in engine's options from its command line. Platform-free.
#pragma once

// The number after the argument `name` (e.g. "-screen-width 1280"), or fallback when the
// argument is absent or not followed by a positive number. The last occurrence wins, as
// the game starter's own options come first and the caller's after them.
int ReadNumberOption(const wchar_t* commandLine, const wchar_t* name, int fallback);
