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

// Takes the current folder out of the DLL search, for the engine library and for whatever
// it loads by name later: anyone may have put a UnityPlayer.dll there. The game's own
// folder, the system folders and PATH stay. The system folder in the place of the current
// folder gives the same search as the documented empty string, which Wine ignores. The
// setting holds for the whole process and passes to the processes the engine starts.
void LeaveCurrentFolderOutOfDllSearch() {
  wchar_t systemFolder[MAX_PATH];
  UINT length = GetSystemDirectoryW(systemFolder, MAX_PATH);
  SetDllDirectoryW(length > 0 && length < MAX_PATH ? systemFolder : L"");
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand) {
  LeaveCurrentFolderOutOfDllSearch();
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
