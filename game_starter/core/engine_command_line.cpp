#include "engine_command_line.h"

#include "format_wide.h"

#include <cwchar>

void BuildEngineCommandLine(const wchar_t* commandLine, wchar_t* engineCommandLine, size_t capacity) {
  // The whole line is searched, also the part that may be cut below: the caller's choice
  // stands even when its option would not fit.
  const bool graphicsChosen = std::wcsstr(commandLine, L"-force-") != nullptr;
  if (graphicsChosen) {
    FormatWide(engineCommandLine, capacity, L"%ls", commandLine);
  } else {
    FormatWide(engineCommandLine, capacity, L"-force-gles30 %ls", commandLine);
  }
}
