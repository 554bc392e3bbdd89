// BrindlewickLauncher's entry: DPI awareness, its folder, language and DPI, the window and
// the message loop. The launcher always ends with exit code 0.
#include <windows.h>

#include <commctrl.h>

#include <cwchar>

#include "app_state.h"
#include "format_wide.h"
#include "main_window.h"

namespace {

void FindLauncherFolder() {
  wchar_t* dir = g_app.launcherDir;
  GetModuleFileNameW(nullptr, dir, kPathCapacity);
  wchar_t* lastBackslash = wcsrchr(dir, L'\\');
  if (lastBackslash) *lastBackslash = L'\0';
  FormatWide(g_app.settingsPath, kPathCapacity, L"%ls\\BrindlewickLauncher.ini", dir);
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
  // The manifest declares the same awareness; this call only matters where it is ignored.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  FindLauncherFolder();
  g_app.chineseUi = DetectChineseUi();
  InitControlClasses();
  g_app.screenDpi = ReadScreenDpi();
  RegisterMainWindowClass(instance);
  HWND window = CreateMainWindow(instance);
  if (!window) return 0;  // nothing to show; a loop without a window would never end
  ShowWindow(window, showCommand);
  RunMessageLoop();
  return 0;
}
