#include "number_scan.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <system_error>

namespace {

// The white space that scanf skips in the "C" locale.
bool IsScanSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r'; }

const wchar_t* SkipSpace(const wchar_t* p) {
  while (IsScanSpace(*p)) ++p;
  return p;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsHexDigit(wchar_t c) { return IsDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }

wchar_t Lower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }

// Length of the case-insensitive ASCII word at p, or 0 when p does not start with it.
size_t MatchWord(const wchar_t* p, const char* word) {
  size_t i = 0;
  for (; word[i] != '\0'; ++i) {
    if (Lower(p[i]) != static_cast<wchar_t>(word[i])) return 0;
  }
  return i;
}

// Digits with at most one point; true when at least one digit was seen. Tracks where the
// first nonzero digit stands relative to the point, to tell overflow from underflow.
struct Mantissa {
  const wchar_t* end;
  bool anyDigit = false;
  bool nonZero = false;
  long long magnitude = 0;  // digits before the point, counted from the first nonzero digit,
                            // minus the zeros between the point and the first nonzero digit
};

Mantissa ScanMantissa(const wchar_t* p, bool hex) {
  Mantissa m{p};
  bool seenPoint = false;
  for (;; ++p) {
    wchar_t c = *p;
    if (c == L'.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (!(hex ? IsHexDigit(c) : IsDigit(c))) break;
    m.anyDigit = true;
    if (c != L'0') m.nonZero = true;
    if (!seenPoint && m.nonZero) ++m.magnitude;
    if (seenPoint && !m.nonZero) --m.magnitude;
  }
  m.end = p;
  return m;
}

// An optional exponent: the marker, an optional sign and decimal digits. Returns the end,
// or null when the marker is there without digits (a number cut short).
const wchar_t* ScanExponent(const wchar_t* p, wchar_t marker, long long* exponent) {
  *exponent = 0;
  if (Lower(*p) != marker) return p;
  const wchar_t* q = p + 1;
  bool negative = false;
  if (*q == L'+' || *q == L'-') negative = (*q++ == L'-');
  if (!IsDigit(*q)) return nullptr;
  long long value = 0;
  for (; IsDigit(*q); ++q) {
    if (value < 100000000) value = value * 10 + (*q - L'0');  // far beyond any double
  }
  *exponent = negative ? -value : value;
  return q;
}

// Converts the ASCII text [begin, end) with from_chars, which needs no locale. A result
// beyond the double range becomes infinity (overflow) or zero (underflow), as strtod gives.
double ConvertNumber(const wchar_t* begin, const wchar_t* end, std::chars_format format, bool overflows) {
  char small[96];
  std::string large;
  size_t length = static_cast<size_t>(end - begin);
  char* text = small;
  if (length > sizeof(small)) {
    large.resize(length);
    text = &large[0];
  }
  for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>(begin[i]);
  double value = 0.0;
  std::from_chars_result result = std::from_chars(text, text + length, value, format);
  if (result.ec == std::errc::result_out_of_range) {
    value = overflows ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

// "nan" with an optional "(chars)"; null when the parenthesis is left open.
const wchar_t* ScanNanTail(const wchar_t* end) {
  if (*end != L'(') return end;
  const wchar_t* q = end + 1;
  while (IsDigit(*q) || (Lower(*q) >= L'a' && Lower(*q) <= L'z') || *q == L'_') ++q;
  return *q == L')' ? q + 1 : nullptr;
}

// "inf" or "infinity"; null when the text stops partway into "infinity".
const wchar_t* ScanInfinityTail(const wchar_t* end) {
  size_t more = 0;
  while (more < 5 && Lower(end[more]) == static_cast<wchar_t>("inity"[more])) ++more;
  if (more == 5) return end + 5;
  return more == 0 ? end : nullptr;
}

// Reads one floating-point number as "%lf" does: the longest text that is a number or
// the start of one is the input item, and when that item is not a whole number (".",
// "1e+", "0x", "infin", "nan(") the scan fails. Returns the end, or null on failure.
const wchar_t* ScanDouble(const wchar_t* p, double* out) {
  p = SkipSpace(p);
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = (*p++ == L'-');
  double value = 0.0;
  const wchar_t* end = nullptr;
  if (MatchWord(p, "inf") != 0) {
    value = std::numeric_limits<double>::infinity();
    end = ScanInfinityTail(p + 3);
  } else if (MatchWord(p, "nan") != 0) {
    value = std::numeric_limits<double>::quiet_NaN();
    end = ScanNanTail(p + 3);
  } else if (p[0] == L'0' && Lower(p[1]) == L'x') {
    Mantissa m = ScanMantissa(p + 2, true);
    if (!m.anyDigit) return nullptr;
    long long exponent = 0;
    end = ScanExponent(m.end, L'p', &exponent);
    if (end == nullptr) return nullptr;
    bool overflows = m.nonZero && m.magnitude * 4 + exponent > 0;
    value = ConvertNumber(p + 2, end, std::chars_format::hex, overflows);
  } else {
    Mantissa m = ScanMantissa(p, false);
    if (!m.anyDigit) return nullptr;
    long long exponent = 0;
    end = ScanExponent(m.end, L'e', &exponent);
    if (end == nullptr) return nullptr;
    bool overflows = m.nonZero && m.magnitude + exponent > 0;
    value = ConvertNumber(p, end, std::chars_format::general, overflows);
  }
  if (end == nullptr) return nullptr;
  *out = negative ? -value : value;
  return end;
}

// Reads one decimal int as "%d" does, clamping a value beyond the range; null when
// there is no number at p.
const wchar_t* ScanInt(const wchar_t* p, int32_t* out) {
  p = SkipSpace(p);
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = (*p++ == L'-');
  if (!IsDigit(*p)) return nullptr;
  const long long limit = negative ? 2147483648LL : 2147483647LL;
  long long value = 0;
  for (; IsDigit(*p); ++p) {
    value = value * 10 + (*p - L'0');
    if (value > limit) value = limit;  // keeps reading the digits, as strtol does
  }
  *out = static_cast<int32_t>(negative ? -value : value);
  return p;
}

}  // namespace

int ScanTwoDoubles(const wchar_t* text, double* first, double* second) {
  const wchar_t* p = ScanDouble(text, first);
  if (p == nullptr) return 0;
  if (ScanDouble(p, second) == nullptr) return 1;
  return 2;
}

int ScanTwoInts(const wchar_t* text, int32_t* first, int32_t* second, int* consumed) {
  const wchar_t* p = ScanInt(text, first);
  if (p == nullptr) return 0;
  p = ScanInt(p, second);
  if (p == nullptr) return 1;
  p = SkipSpace(p);
  *consumed = static_cast<int>(p - text);
  return 2;
}
