// Brindlewick.exe: loads the engine player library from the game's folder, puts the
// graphics option in front of the command line and hands the process over to the engine.
#include "engine_command_line.h"

#include <windows.h>

namespace {

// The engine's entry: instance, previous instance, command line, show command.
using UnityMainFunction = int(WINAPI*)(HINSTANCE, HINSTANCE, LPWSTR, int);

// The engine may keep the pointer it is given, so the line lives as long as the process.
wchar_t engineCommandLine[kEngineCommandLineCapacity];

int ReportMissingEngine() {
  MessageBoxW(nullptr, L"UnityPlayer.dll not found", L"Brindlewick", MB_OK | MB_ICONERROR);
  return 1;
}

UnityMainFunction FindUnityMain(HMODULE engine) {
  // GetProcAddress gives a generic function pointer; the engine's entry has the form above.
  return reinterpret_cast<UnityMainFunction>(reinterpret_cast<void*>(GetProcAddress(engine, "UnityMain")));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand) {
  HMODULE engine = LoadLibraryW(L"UnityPlayer.dll");
  if (engine == nullptr) return ReportMissingEngine();
  UnityMainFunction unityMain = FindUnityMain(engine);
  if (unityMain == nullptr) {
    FreeLibrary(engine);
    return ReportMissingEngine();
  }
  BuildEngineCommandLine(commandLine, engineCommandLine, kEngineCommandLineCapacity);
  SetEnvironmentVariableW(L"BW_GLES", L"1");
  return unityMain(instance, previousInstance, engineCommandLine, showCommand);
}
