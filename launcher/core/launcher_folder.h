// The launcher's folder: found from the launcher's own program path, and usable only when
// every path the launcher builds inside it fits its buffer. A cut path would read, write or
// start the wrong file, so the launcher refuses such a folder at start.
#pragma once

#include <cstddef>

// The settings file, relative to the launcher's folder.
inline constexpr wchar_t kSettingsFile[] = L"BrindlewickLauncher.ini";

// Cuts the program path in place at its last backslash, so that it names the folder
// without a trailing backslash ("C:" for a launcher at a drive root). A path without any
// backslash stays whole.
void CutToFolder(wchar_t* programPath);

// The longest of the relative paths that the launcher joins to its folder: the settings
// file, the readiness files, the bundled interpreter, the tools, the codec library and the
// game.
size_t LongestFixedPathLength();

// True when the launcher can work in launcherDir: the program path it was cut from was
// whole (programPathLength, what GetModuleFileNameW returned for a buffer of
// kPathCapacity, is below kPathCapacity; the call returns the capacity when it cuts), and
// "<launcherDir>\<relative>" fits kPathCapacity for every fixed relative path.
bool LauncherFolderFits(size_t programPathLength, const wchar_t* launcherDir);
