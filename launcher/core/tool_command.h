// The command line that starts a preparation tool:
//   "<interpreter>" -I -u "<script>" "<ipa>" "<launcherDir>" [--lz4 "<lib>"] [--pvrtc "<lib>"]
// The interpreter is python\python.exe in the launcher's folder when it exists, else the
// bare "python.exe" for the system's program search. The library options appear only when
// bin\bw_native.dll exists; --pvrtc only for the Windows tool.
#pragma once

#include <cstddef>

#include "file_access.h"
#include "tool_kind.h"

constexpr int kToolCommandLineCapacity = 1296;  // terminator included

// The files a tool run needs, relative to the launcher's folder.
inline constexpr wchar_t kBundledInterpreter[] = L"python\\python.exe";
inline constexpr wchar_t kWindowsToolScript[] = L"tools\\prepare_win.py";
inline constexpr wchar_t kAndroidToolScript[] = L"tools\\prepare_android.py";
inline constexpr wchar_t kNativeLibraryFile[] = L"bin\\bw_native.dll";

// An IPA path fits when it has at most kPathCapacity - 1 characters. A longer one is
// refused, never cut: the cut path could name another file that exists.
bool IpaPathFits(const wchar_t* ipaPath);

// Builds the command line into out (kToolCommandLineCapacity wide characters). The
// arguments after the interpreter are quoted the way the C runtime splits a command line
// (backslashes before a quote, and at the end, doubled; an embedded quote escaped), so a
// path ending in a backslash cannot swallow its closing quote. Ordinary paths come out
// exactly as the plain "%ls" quoting would give.
// Returns false, leaving out empty, when the IPA path does not fit (IpaPathFits), when the
// line or one of the joined paths (260) would not fit, or when the interpreter path holds
// a double quote (Windows paths cannot): the caller then starts nothing and reports
// TextId::ToolPathsTooLong.
bool BuildToolCommandLine(const FileAccess& files, const wchar_t* launcherDir, ToolKind kind, const wchar_t* ipaPath,
                          wchar_t* out);

// Appends argument to out (capacity wide characters, current text terminated) in double
// quotes by the C runtime's rules. Returns false, leaving out unchanged, when it does not fit.
bool AppendQuotedArgument(wchar_t* out, size_t capacity, const wchar_t* argument);
