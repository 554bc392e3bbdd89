// What Play needs to start the game: the executable path, its command line with the fixed
// screen arguments, and the two option variables for the launcher's environment.
#pragma once

constexpr int kGameCommandLineCapacity = 520;

inline constexpr wchar_t kGameExecutable[] = L"Brindlewick.exe";  // relative to the launcher's folder

struct GameStart {
  wchar_t exePath[260];                           // "<launcherDir>\Brindlewick.exe"
  wchar_t commandLine[kGameCommandLineCapacity];  // "\"<exe>\" -screen-fullscreen 0 ..."
};

// Fills start. Returns false when the executable path had to be cut (the cut path is
// still written, and starting it simply fails with the usual error box).
bool BuildGameStart(const wchar_t* launcherDir, GameStart* start);

// One environment change: set name to value, or remove the variable when value is null.
struct EnvironmentChange {
  const wchar_t* name;
  const wchar_t* value;
};

// BW_FULLSCREEN then BW_NOGC: "1" when the box is checked, else removed.
void GameEnvironment(bool fullscreenChecked, bool noGcChecked, EnvironmentChange changes[2]);
