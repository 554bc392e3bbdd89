// UTF-8 to UTF-16 as the system's UTF-8 conversion does it without flags: invalid input
// becomes U+FFFD, one per maximal invalid subpart (a lone or misplaced byte, or the valid
// start of a sequence that is cut short); encoded surrogates and overlong forms are
// invalid; code points above U+FFFF become surrogate pairs.
#pragma once

#include <cstddef>

// Converts text up to its first NUL byte or length bytes, whichever comes first, into out
// and terminates it. Returns the UTF-16 units written, without the terminator. With out
// null it only counts. Never more units than bytes, so length + 1 units always suffice.
size_t Utf8ToUtf16(const char* text, size_t length, wchar_t* out);
