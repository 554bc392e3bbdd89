// The two number scans of the tool output protocol, done by hand so that they never depend
// on the C library's locale: "%lf %lf" for progress lines and "%d %d %n" for stage lines.
#pragma once

#include <cstdint>

// The scan "%lf %lf" on wide text, without locale: reads up to two doubles, each after
// optional white space (blank, tab, LF, VT, FF, CR) with an optional sign: decimals with
// an exponent, "inf"/"infinity", "nan"/"nan(chars)" (any case) and hex floats "0x1.8p3".
// As scanf defines it, the longest text that is a number or the start of one is taken,
// and when it is not a whole number ("1e+", "0x", "infin", "nan(", ".") the scan fails
// there. A number beyond the double range reads as infinity or zero. Stops at the first
// number that cannot be read; returns how many were stored (0, 1 or 2).
int ScanTwoDoubles(const wchar_t* text, double* first, double* second);

// The scan "%d %d %n": up to two decimal ints, each after optional white space and with
// an optional sign; a value beyond the int range is clamped to INT32_MIN / INT32_MAX (as
// strtol clamps). When both were read, the white space after the second is skipped and
// *consumed gets the number of characters used; otherwise *consumed is left alone.
// Returns how many ints were stored (0, 1 or 2).
int ScanTwoInts(const wchar_t* text, int32_t* first, int32_t* second, int* consumed);
