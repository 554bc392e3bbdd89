// The command line the game starter hands to the engine.
//
// Unless the caller already chose an engine option of the "-force-" family (the text is
// searched case-sensitively anywhere in the line, so a path that contains it counts too),
// "-force-gles30 " is put in front so that the engine renders through OpenGL ES 3.0.
// The result is formatted with FormatWide: a line that does not fit is cut to
// capacity - 1 characters and always ends with a terminator.
#pragma once

#include <cstddef>

// Wide characters in the buffer the starter keeps for the whole process.
constexpr size_t kEngineCommandLineCapacity = 32768;

// commandLine: the program's arguments without the program name; never null.
void BuildEngineCommandLine(const wchar_t* commandLine, wchar_t* engineCommandLine, size_t capacity);
