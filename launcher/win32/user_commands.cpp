#include "user_commands.h"

#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#include "app_state.h"
#include "game_command.h"
#include "message_boxes.h"
#include "paths.h"
#include "readiness.h"
#include "refresh_controls.h"
#include "settings.h"
#include "texts.h"
#include "unique_handle.h"

namespace {

void OpenInShell(const wchar_t* folder) {
  ShellExecuteW(g_app.mainWindow, L"open", folder, nullptr, nullptr, SW_SHOWNORMAL);
}

void SetGameEnvironment() {
  EnvironmentChange changes[2];
  GameEnvironment(IsDlgButtonChecked(g_app.mainWindow, ID_FULLSCREEN) == BST_CHECKED,
                  IsDlgButtonChecked(g_app.mainWindow, ID_NOGC) == BST_CHECKED, changes);
  // A null value removes the variable, so one inherited from our own parent does not reach the game.
  for (const EnvironmentChange& change : changes) SetEnvironmentVariableW(change.name, change.value);
}

}  // namespace

void ChooseIpa() {
  wchar_t path[kPathCapacity] = {};
  GetDlgItemTextW(g_app.mainWindow, ID_IPA_PATH, path, kPathCapacity);  // the dialog opens at this file
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = g_app.mainWindow;
  dialog.lpstrFilter = UiText(TextId::IpaFileFilter);
  dialog.nFilterIndex = 0;
  dialog.lpstrFile = path;
  dialog.nMaxFile = kPathCapacity;
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog)) return;
  SetDlgItemTextW(g_app.mainWindow, ID_IPA_PATH, path);
  RefreshControls();
}

void StartGame() {
  SaveSettings();  // first, so the choices are kept even when the game cannot start
  SetGameEnvironment();
  GameStart game;
  BuildGameStart(g_app.launcherDir, &game);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  bool started = CreateProcessW(game.exePath, game.commandLine, nullptr, nullptr, FALSE, 0, nullptr, g_app.launcherDir,
                                &startup, &process) != FALSE;
  UniqueHandle gameThread(process.hThread), gameProcess(process.hProcess);
  if (!started) {
    ShowLauncherBox(TextId::GameNotStarted, MB_OK | MB_ICONERROR);
    return;
  }
  // The launcher keeps no link to the game and ends now.
  gameThread.reset();
  gameProcess.reset();
  DestroyWindow(g_app.mainWindow);
}

void OpenLauncherFolder() { OpenInShell(g_app.launcherDir); }

void OpenAndroidFolder() {
  wchar_t folder[kPathCapacity];
  JoinPath(folder, kPathCapacity, g_app.launcherDir, kAndroidFolder);
  OpenInShell(folder);
}
