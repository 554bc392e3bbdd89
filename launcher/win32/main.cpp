// BrindlewickLauncher's entry: DPI awareness, language, its folder, DPI, the window and
// the message loop. The launcher always ends with exit code 0.
#include <windows.h>

#include <commctrl.h>

#include "app_state.h"
#include "launcher_folder.h"
#include "main_window.h"
#include "message_boxes.h"

namespace {

// Looked up at run time: Windows before 10 version 1703 lacks the call, and a program that
// imports it does not load there. The manifest declares the same awareness; the call only
// matters where the manifest's is ignored.
void RequestPerMonitorAwareness() {
  using SetAwareness = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  auto set = reinterpret_cast<SetAwareness>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  if (set) set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

// False when the folder is refused: the program path was cut, or a fixed path inside the
// folder would be.
bool FindLauncherFolder() {
  wchar_t* dir = g_app.launcherDir;
  DWORD length = GetModuleFileNameW(nullptr, dir, kPathCapacity);
  dir[kPathCapacity - 1] = L'\0';  // older systems leave a cut path unterminated
  CutToFolder(dir);
  if (!LauncherFolderFits(length, dir)) return false;
  JoinPath(g_app.settingsPath, kPathCapacity, dir, kSettingsFile);
  return true;
}

// Every Chinese UI language (Taiwan, Hong Kong, Macao, mainland, Singapore) gets the
// Traditional Chinese texts.
bool DetectChineseUi() { return (GetUserDefaultUILanguage() & 0x3FF) == LANG_CHINESE; }

void InitControlClasses() {
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&classes);
}

int ReadScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// Each message passes the dialog navigation first, so Tab, Enter and Space work.
void RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(g_app.mainWindow, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  RequestPerMonitorAwareness();
  g_app.chineseUi = DetectChineseUi();
  if (!FindLauncherFolder()) {
    // Before any file is read or written. There is no window yet, so the box has no owner.
    ShowLauncherBox(TextId::LauncherFolderTooLong, MB_OK | MB_ICONERROR);
    return 0;
  }
  InitControlClasses();
  g_app.screenDpi = ReadScreenDpi();
  RegisterMainWindowClass(instance);
  HWND window = CreateMainWindow(instance);
  if (!window) return 0;  // nothing to show; a loop without a window would never end
  ShowWindow(window, showCommand);
  RunMessageLoop();
  // The window is gone, and a run's workers may still read or wait. Returning would run the
  // runtime's teardown (static objects, the runtimes' own state) while they do; ExitProcess
  // ends every other thread first and tears down nothing of ours. Nothing is left to write:
  // the settings were saved before the window went.
  ExitProcess(0);
}
