#include "main_window.h"

#include "app_state.h"
#include "controls.h"
#include "focus.h"
#include "fonts.h"
#include "refresh_controls.h"
#include "settings.h"
#include "tool_run.h"
#include "tool_runner.h"
#include "user_commands.h"
#include "window_messages.h"

const wchar_t kMainWindowClass[] = L"BrindlewickLauncher";

namespace {

constexpr DWORD kMainWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // fixed size, no maximize
constexpr int kClientWidth = 560;
constexpr int kClientHeight = 536;

LRESULT OnCreate(HWND window) {
  g_app.mainWindow = window;
  CreateLauncherFonts();
  wchar_t storedIpaPath[kPathCapacity] = {};
  LoadStoredIpaPath(storedIpaPath);
  CreateToolRuns();
  CreateMainControls(storedIpaPath);
  RefreshControls();
  PlaceFirstFocus();
  return 0;
}

// The text in the system's colours, so that a high-contrast scheme shows it: the device
// context's default is black whatever the scheme.
LRESULT OnCtlColorStatic(HDC dc, HWND control) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(control) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

// As a dialog does: the focus is kept while another window is active, and handed back to
// its control rather than left on the window itself.
LRESULT OnActivate(WORD state) {
  if (state == WA_INACTIVE)
    SaveFocus();
  else
    RestoreFocus();
  return 0;
}

LRESULT OnDestroy() {
  OnWindowDestroyed();
  PostQuitMessage(0);
  return 0;
}

// Identifiers 1 and 2 (the dialog navigation's OK and cancel), the texts, the bar, the log
// and the check boxes need nothing here.
LRESULT OnCommand(int id, int notification) {
  switch (id) {
    case ID_IPA_PATH:
      if (notification == EN_CHANGE) RefreshControls();
      break;
    case ID_BROWSE: ChooseIpa(); break;
    case ID_PREPARE: StartTool(ToolKind::PrepareWindows); break;
    case ID_MAKE_APK: StartTool(ToolKind::MakeAndroid); break;
    case ID_PLAY: StartGame(); break;
    case ID_OPEN_FOLDER: OpenLauncherFolder(); break;
    case ID_OPEN_ANDROID: OpenAndroidFolder(); break;
    default: break;
  }
  return 0;
}

}  // namespace

void RegisterMainWindowClass(HINSTANCE instance) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));  // none: the system's default icon shows
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  windowClass.lpszClassName = kMainWindowClass;
  RegisterClassW(&windowClass);
}

// The layout and the fonts are made once, for the DPI read at start, by design: the window
// handles no WM_DPICHANGED and keeps its size on a screen of another DPI. The manifest still
// declares per-monitor awareness, so that the system never stretches the window into a
// blurred bitmap instead.
HWND CreateMainWindow(HINSTANCE instance) {
  RECT outer = {0, 0, MulDiv(kClientWidth, g_app.screenDpi, 96), MulDiv(kClientHeight, g_app.screenDpi, 96)};
  AdjustWindowRect(&outer, kMainWindowStyle, FALSE);
  return CreateWindowExW(0, kMainWindowClass, UiText(TextId::WindowTitle), kMainWindowStyle, CW_USEDEFAULT,
                         CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance,
                         nullptr);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreate(window);
    case WM_CTLCOLORSTATIC: return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ACTIVATE: return OnActivate(LOWORD(wParam));
    case WM_SETFOCUS: RestoreFocus(); return 0;
    case WM_CLOSE: OnCloseRequested(); return 0;
    case WM_DESTROY: return OnDestroy();
    case WM_COMMAND: return OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_TOOL_WAKE: OnToolWake(); return 0;
    case WM_TIMER:
      if (wParam == kRunTimer) OnRunTimer();
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}
