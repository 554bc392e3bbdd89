// The nineteen controls of the main window: their table and their creation.
#pragma once

#include <windows.h>

// Creates one child control of the main window; position and size are in 96-DPI units
// and scaled to the screen's DPI. Edit boxes get the sunken client edge.
HWND CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int width, int height,
                   int id, HFONT font);

// Creates all controls in tab order. The path box starts with storedIpaPath; the check
// boxes are set from the settings right after they exist.
void CreateMainControls(const wchar_t* storedIpaPath);
