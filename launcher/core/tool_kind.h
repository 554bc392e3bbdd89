// The two preparation tools the launcher runs; the kind of the running (or last) run decides
// the script, the status texts and the closing lines in the log.
#pragma once

enum class ToolKind {
  PrepareWindows,  // tools\prepare_win.py: the game data for Windows
  MakeAndroid,     // tools\prepare_android.py: the Android build
};
