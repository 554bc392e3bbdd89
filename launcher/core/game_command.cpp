#include "game_command.h"

#include "format_wide.h"
#include "paths.h"

bool BuildGameStart(const wchar_t* launcherDir, GameStart* start) {
  bool fits = JoinPath(start->exePath, sizeof(start->exePath) / sizeof(wchar_t), launcherDir, kGameExecutable);
  // The screen arguments never change; the full-screen choice reaches the game through
  // BW_FULLSCREEN, which the game code reads.
  FormatWide(start->commandLine, kGameCommandLineCapacity,
             L"\"%ls\" -screen-fullscreen 0 -screen-width 1280 -screen-height 720", start->exePath);
  return fits;
}

void GameEnvironment(bool fullscreenChecked, bool noGcChecked, EnvironmentChange changes[2]) {
  // Removing an unchecked option matters: the launcher may have inherited it.
  changes[0] = {L"BW_FULLSCREEN", fullscreenChecked ? L"1" : nullptr};
  changes[1] = {L"BW_NOGC", noGcChecked ? L"1" : nullptr};
}
