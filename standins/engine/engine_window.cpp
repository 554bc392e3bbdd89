/*
 * Shows a text in one top-level window and blocks until that window is gone. The class is
 * registered first, then the window is created, then the text goes in as a child control, and only
 * then is the window shown and the message loop started. Esc destroys the window, which posts the
 * quit message that ends the loop.
 */
#include "engine_window.h"

namespace {

const wchar_t kClassName[] = L"BrindlewickStandInEngine";
const int kTextId = 1;
const int kMargin = 16;

// Keeps a 16-pixel margin on each side: a 1024 by 768 client area gives a text of 992 by 736.
void OnSize(HWND window, int width, int height) {
  MoveWindow(GetDlgItem(window, kTextId), kMargin, kMargin, width - 2 * kMargin, height - 2 * kMargin, TRUE);
}

LRESULT CALLBACK EngineWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: OnSize(window, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) DestroyWindow(window);
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    // The close box also ends here: the default handling of WM_CLOSE destroys the window, which
    // leads to WM_DESTROY above.
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

bool RegisterEngineClass(HINSTANCE instance) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = EngineWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  return RegisterClassW(&windowClass) != 0;
}

HWND CreateEngineWindow(HINSTANCE instance, const EngineWindowSetup& setup) {
  DWORD style = WS_OVERLAPPEDWINDOW;
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  RECT frame = {0, 0, setup.clientWidth, setup.clientHeight};
  if (setup.fullScreen) {
    style = WS_POPUP;
    x = 0;
    y = 0;
    frame.right = GetSystemMetrics(SM_CXSCREEN);
    frame.bottom = GetSystemMetrics(SM_CYSCREEN);
  } else {
    // Grows the rectangle outwards by the borders and caption, so left and top can turn negative;
    // the size must therefore be taken as right - left and bottom - top.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
  }
  return CreateWindowExW(0, kClassName, setup.title, style, x, y, frame.right - frame.left, frame.bottom - frame.top,
                         nullptr, nullptr, instance, nullptr);
}

void AddText(HWND window, HINSTANCE instance, const wchar_t* text) {
  // A static control rather than painted text, so that its content can be read from outside.
  HWND label = CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)), instance, nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  RECT client;
  GetClientRect(window, &client);
  // The label was created with no size, so it is laid out once here without waiting for a WM_SIZE.
  OnSize(window, client.right, client.bottom);
}

}  // namespace

int RunEngineWindow(HINSTANCE instance, int showCommand, const EngineWindowSetup& setup) {
  if (!RegisterEngineClass(instance)) return 1;
  HWND window = CreateEngineWindow(instance, setup);
  if (window == nullptr) return 1;
  AddText(window, instance, setup.text);
  ShowWindow(window, setup.fullScreen ? SW_SHOW : showCommand);
  MSG message;
  // GetMessageW returns 0 for the quit message and -1 on an error; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  UnregisterClassW(kClassName, instance);
  return 0;
}
