/*
 * Builds the command line that starts a preparation tool: interpreter, script, IPA path, launcher
 * folder and, when the native library exists, its options. The line grows in a local buffer
 * through Append and AppendQuotedArgument, which both refuse text that does not fit, and it
 * reaches the caller only when every piece went in. Paths are quoted so that the started program
 * gets each one back as a single argument.
 */
#include "tool_command.h"

#include <cwchar>

#include "paths.h"

namespace {

// Appends text when it fits (terminator included); otherwise leaves out unchanged.
bool Append(wchar_t* out, size_t capacity, const wchar_t* text) {
  size_t used = std::wcslen(out);
  size_t length = std::wcslen(text);
  if (used + length + 1 > capacity) return false;
  std::wmemcpy(out + used, text, length + 1);
  return true;
}

}  // namespace

bool IpaPathFits(const wchar_t* ipaPath) { return std::wcslen(ipaPath) < static_cast<size_t>(kPathCapacity); }

bool AppendQuotedArgument(wchar_t* out, size_t capacity, const wchar_t* argument) {
  size_t start = std::wcslen(out);
  size_t at = start;
  auto put = [&](wchar_t c, size_t times) {
    for (size_t i = 0; i < times; ++i) {
      // One place is kept free for the terminator written at the end.
      if (at + 1 >= capacity) return false;
      out[at++] = c;
    }
    return true;
  };
  bool fits = put(L'"', 1);
  for (const wchar_t* p = argument; fits && *p != L'\0';) {
    size_t backslashes = 0;
    while (p[backslashes] == L'\\') ++backslashes;
    const wchar_t next = p[backslashes];
    if (next == L'\0') {
      // Before the closing quote every backslash is doubled, so none escapes it.
      fits = put(L'\\', backslashes * 2);
    } else if (next == L'"') {
      // Doubling keeps the backslashes literal and the extra one escapes the quote: one backslash
      // before a quote comes out as three and the quote.
      fits = put(L'\\', backslashes * 2 + 1) && put(L'"', 1);
    } else {
      fits = put(L'\\', backslashes) && put(next, 1);
    }
    // At the terminator only the backslashes are skipped, so the loop sees it and ends instead of
    // stepping past it.
    p += backslashes + (next != L'\0' ? 1 : 0);
  }
  fits = fits && put(L'"', 1);
  if (!fits) {
    // A failed put has already overwritten the old terminator; restoring it gives back the text as
    // it was before the call.
    out[start] = L'\0';
    return false;
  }
  out[at] = L'\0';
  return true;
}

bool BuildToolCommandLine(const FileAccess& files, const wchar_t* launcherDir, ToolKind kind, const wchar_t* ipaPath,
                          wchar_t* out) {
  // Set before the first check, so each failure leaves an empty command line in out.
  out[0] = L'\0';
  if (!IpaPathFits(ipaPath)) return false;
  wchar_t interpreter[kPathCapacity];
  wchar_t script[kPathCapacity];
  wchar_t library[kPathCapacity];
  const wchar_t* scriptName = kind == ToolKind::MakeAndroid ? kAndroidToolScript : kWindowsToolScript;
  if (!JoinPath(interpreter, kPathCapacity, launcherDir, kBundledInterpreter) ||
      !JoinPath(script, kPathCapacity, launcherDir, scriptName) ||
      !JoinPath(library, kPathCapacity, launcherDir, kNativeLibraryFile)) {
    return false;
  }
  const wchar_t* program = files.Exists(interpreter) ? interpreter : L"python.exe";
  // The program name is split by its own rule: everything up to the next quote, with no
  // escapes, so it is quoted as it stands.
  if (std::wcschr(program, L'"') != nullptr) return false;

  wchar_t line[kToolCommandLineCapacity] = {};
  const size_t cap = kToolCommandLineCapacity;
  bool fits = Append(line, cap, L"\"") && Append(line, cap, program) && Append(line, cap, L"\" -I -u ") &&
              AppendQuotedArgument(line, cap, script) && Append(line, cap, L" ") &&
              AppendQuotedArgument(line, cap, ipaPath) && Append(line, cap, L" ") &&
              AppendQuotedArgument(line, cap, launcherDir);
  if (fits && files.Exists(library)) {
    fits = Append(line, cap, L" --lz4 ") && AppendQuotedArgument(line, cap, library);
  }
  // The same library file serves both options, but only a Windows preparation gets this one.
  if (fits && kind == ToolKind::PrepareWindows && files.Exists(library)) {
    fits = Append(line, cap, L" --pvrtc ") && AppendQuotedArgument(line, cap, library);
  }
  if (!fits) return false;
  // Copies the full capacity, not just the text, so out must have room for
  // kToolCommandLineCapacity wide characters.
  std::wmemcpy(out, line, cap);
  return true;
}
