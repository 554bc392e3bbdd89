// The launcher's one top-level window: its class, its creation and its procedure.
#pragma once

#include <windows.h>

extern const wchar_t kMainWindowClass[];

// Registers the window class; the result is not needed (creation fails without it).
void RegisterMainWindowClass(HINSTANCE instance);

// Creates the window with a client area of 560 x 536 at 96 DPI, scaled to the screen's
// DPI. The controls exist and the settings are loaded when it returns. Null on failure.
HWND CreateMainWindow(HINSTANCE instance);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
