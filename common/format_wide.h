// FormatWide: printf-style formatting of wide text into a caller's fixed buffer.
//
// Conversions: %ls (wide string; a null pointer prints "(null)"), %d (int), %u (unsigned),
// %% (a percent sign). Anything else after % is copied as it stands.
//
// The output always ends with a terminator when capacity > 0. When the text does not fit,
// the buffer holds its first capacity - 1 characters and the result is -1; otherwise the
// result is the number of characters written, without the terminator. A capacity of 0
// writes nothing and gives -1.
//
// Strings are sequences of UTF-16 code units; on Linux each wchar_t carries one code unit.
#pragma once

#include <cstdarg>
#include <cstddef>

int FormatWide(wchar_t* buffer, size_t capacity, const wchar_t* format, ...);
int FormatWideV(wchar_t* buffer, size_t capacity, const wchar_t* format, va_list args);
