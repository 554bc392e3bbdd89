// UnityMain of the stand-in engine: shows in a window what the game starter handed over
// (its command line and the BW_ variables), so that Play can be tried without the engine.
#include "engine_options.h"
#include "engine_window.h"
#include "format_wide.h"

#include <windows.h>

namespace {

const int kDefaultClientWidth = 1024;
const int kDefaultClientHeight = 768;

// The variable's value, or "(not set)".
const wchar_t* ReadVariable(const wchar_t* name, wchar_t* value, DWORD capacity) {
  DWORD length = GetEnvironmentVariableW(name, value, capacity);
  if (length == 0 || length >= capacity) FormatWide(value, capacity, L"(not set)");
  return value;
}

bool VariableIsOne(const wchar_t* value) { return value[0] == L'1' && value[1] == L'\0'; }

}  // namespace

// Declared apart from its definition, which then fits one line: clang-format's releases
// break the long one-line form in different places.
extern "C" __declspec(dllexport) int WINAPI UnityMain(HINSTANCE, HINSTANCE, LPWSTR, int);

int WINAPI UnityMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand) {
  wchar_t gles[64];
  wchar_t fullScreen[64];
  wchar_t noGc[64];
  ReadVariable(L"BW_GLES", gles, 64);
  ReadVariable(L"BW_FULLSCREEN", fullScreen, 64);
  ReadVariable(L"BW_NOGC", noGc, 64);

  // Room for the longest command line the starter can hand over, and the lines above it.
  static wchar_t text[33000];
  FormatWide(text, sizeof text / sizeof text[0],
             L"This is a stand-in for the engine player library: no game runs here. "
             L"Esc or the close box ends it.\n\n"
             L"BW_GLES=%ls\nBW_FULLSCREEN=%ls\nBW_NOGC=%ls\n\nCommand line:\n%ls",
             gles, fullScreen, noGc, commandLine);

  EngineWindowSetup setup = {};
  setup.title = L"Brindlewick";
  setup.text = text;
  setup.clientWidth = ReadNumberOption(commandLine, L"-screen-width", kDefaultClientWidth);
  setup.clientHeight = ReadNumberOption(commandLine, L"-screen-height", kDefaultClientHeight);
  setup.fullScreen = VariableIsOne(fullScreen);
  return RunEngineWindow(instance, showCommand, setup);
}
