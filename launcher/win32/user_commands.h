// The commands that need no tool: Browse, Play and the two Open buttons.
#pragma once

// Browse: the file-open dialog; a chosen file's path goes into the path box.
void ChooseIpa();

// Play: saves the settings, sets BW_FULLSCREEN / BW_NOGC, starts Brindlewick.exe and, once
// it runs, closes the launcher; an error box when it cannot be started.
void StartGame();

// The launcher's folder and its "android" folder in the shell; failures are silent.
void OpenLauncherFolder();
void OpenAndroidFolder();
