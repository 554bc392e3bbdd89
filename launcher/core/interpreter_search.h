// Which python.exe a tool run starts. The bundled python\python.exe in the launcher's
// folder when it exists; else "python.exe" looked for as the system's program search
// would, but never in the current folder, where anyone may have put a program of that
// name: the launcher's folder, the system folder, the Windows folder, then each folder of
// PATH. The search is the launcher's own, so the children's environment stays as it was.
#pragma once

#include <string>

#include "file_access.h"

struct InterpreterChoice {
  std::wstring path;     // the full path to start; empty when none was found
  bool bundled = false;  // it is python\python.exe in the launcher's folder
};

// launcherDir "X:" (a launcher at a drive root) is searched as "X:\".
// pathVariable: the PATH value, folders separated by ';', each possibly in double quotes.
// A folder that is not a full path (".", "tools", "\x") is skipped: it would be read
// against the current folder.
InterpreterChoice FindInterpreter(const FileAccess& files, const wchar_t* launcherDir, const wchar_t* systemDir,
                                  const wchar_t* windowsDir, const wchar_t* pathVariable);
