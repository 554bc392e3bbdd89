// The stand-in engine's only window: a plain top-level window that shows a text and
// closes with Esc or the close box.
#pragma once

#include <windows.h>

struct EngineWindowSetup {
  const wchar_t* title;
  const wchar_t* text;
  int clientWidth;
  int clientHeight;
  bool fullScreen;  // borderless, covering the primary screen; the client size is ignored
};

// Opens the window, runs its message loop until it is closed, and returns 0; 1 when the
// window cannot be created.
int RunEngineWindow(HINSTANCE instance, int showCommand, const EngineWindowSetup& setup);
