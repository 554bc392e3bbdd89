#include "engine_options.h"

#include <cwchar>

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Reads the positive decimal number at text after blanks; 0 when there is none.
int ReadNumber(const wchar_t* text) {
  while (IsBlank(*text)) ++text;
  long value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) {
    value = value * 10 + (*text - L'0');
    if (value > 100000) return 0;  // no screen is that big
  }
  return (*text == L'\0' || IsBlank(*text)) ? static_cast<int>(value) : 0;
}

}  // namespace

int ReadNumberOption(const wchar_t* commandLine, const wchar_t* name, int fallback) {
  const size_t nameLength = std::wcslen(name);
  int result = fallback;
  for (const wchar_t* at = std::wcsstr(commandLine, name); at != nullptr; at = std::wcsstr(at + 1, name)) {
    const bool wholeArgument = (at == commandLine || IsBlank(at[-1])) && IsBlank(at[nameLength]);
    const int value = wholeArgument ? ReadNumber(at + nameLength) : 0;
    if (value > 0) result = value;
  }
  return result;
}
