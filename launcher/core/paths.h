// Joining the launcher's folder and a relative path as "<dir>\<relative>".
#pragma once

#include <cstddef>

constexpr int kPathCapacity = 260;  // every path buffer, terminator included

// Formats "%ls\%ls" into out (capacity wide characters, terminator included). Returns
// true when the whole path fit; otherwise out holds the path cut to capacity - 1.
bool JoinPath(wchar_t* out, size_t capacity, const wchar_t* dir, const wchar_t* relative);
