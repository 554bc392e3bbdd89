/*
 * Formats in one pass over the format string, while Output collects the characters and notes the
 * first one that does not fit. That note ends the pass and turns the result into -1.
 */
#include "format_wide.h"

namespace {

// Writes into the buffer while there is room and remembers whether anything was cut.
struct Output {
  wchar_t* buffer;
  size_t capacity;
  size_t length = 0;
  bool cut = false;

  void Put(wchar_t c) {
    // One slot stays free for the terminator: with capacity 4, three characters fit and the fourth
    // sets cut.
    if (length + 1 < capacity) {
      buffer[length++] = c;
    } else {
      cut = true;
    }
  }
  void PutText(const wchar_t* text) {
    for (; *text != L'\0' && !cut; ++text) Put(*text);
  }
  void PutUnsigned(unsigned long long value, bool negative) {
    // Digits come out lowest first, so 120 is stored as 0, 2, 1 and written backwards.
    wchar_t digits[24];
    int count = 0;
    do {
      digits[count++] = static_cast<wchar_t>(L'0' + value % 10);
      value /= 10;
    } while (value != 0);
    if (negative) Put(L'-');
    while (count > 0) Put(digits[--count]);
  }
};

}  // namespace

int FormatWideV(wchar_t* buffer, size_t capacity, const wchar_t* format, va_list args) {
  if (capacity == 0) return -1;
  Output out{buffer, capacity};
  for (const wchar_t* p = format; *p != L'\0' && !out.cut; ++p) {
    if (*p != L'%') {
      out.Put(*p);
      continue;
    }
    if (p[1] == L'l' && p[2] == L's') {
      const wchar_t* text = va_arg(args, const wchar_t*);
      out.PutText(text != nullptr ? text : L"(null)");
      p += 2;
    } else if (p[1] == L'd') {
      // Widened before the sign is changed, so that negating the lowest int does not overflow.
      long long value = va_arg(args, int);
      out.PutUnsigned(value < 0 ? static_cast<unsigned long long>(-value) : static_cast<unsigned long long>(value),
                      value < 0);
      p += 1;
    } else if (p[1] == L'u') {
      out.PutUnsigned(va_arg(args, unsigned int), false);
      p += 1;
    } else if (p[1] == L'%') {
      out.Put(L'%');
      p += 1;
    } else {
      // No argument is taken here, and the next turn of the loop copies the character after the
      // percent sign.
      out.Put(L'%');
    }
  }
  buffer[out.length] = L'\0';
  return out.cut ? -1 : static_cast<int>(out.length);
}

int FormatWide(wchar_t* buffer, size_t capacity, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  int result = FormatWideV(buffer, capacity, format, args);
  va_end(args);
  return result;
}
