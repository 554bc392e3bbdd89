#include "utf8_to_utf16.h"

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Allowed range of the second byte of a sequence, which rules out overlong forms,
// encoded surrogates and code points above U+10FFFF; the later bytes are 80..BF.
struct Lead {
  int continuationCount;
  unsigned char secondLow;
  unsigned char secondHigh;
};

Lead ClassifyLead(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
  if (b == 0xE0) return {2, 0xA0, 0xBF};
  if (b == 0xED) return {2, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
  if (b == 0xF0) return {3, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
  if (b == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};  // a continuation byte, C0, C1 or F5..FF: never valid here
}

struct Writer {
  wchar_t* out;
  size_t count = 0;
  void Put(unsigned long unit) {
    if (out != nullptr) out[count] = static_cast<wchar_t>(unit);
    ++count;
  }
};

}  // namespace

size_t Utf8ToUtf16(const char* text, size_t length, wchar_t* out) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  Writer writer{out};
  size_t i = 0;
  while (i < length && bytes[i] != 0) {
    unsigned char b = bytes[i];
    if (b < 0x80) {
      writer.Put(b);
      ++i;
      continue;
    }
    Lead lead = ClassifyLead(b);
    if (lead.continuationCount == 0) {
      writer.Put(kReplacement);
      ++i;
      continue;
    }
    unsigned long codePoint = b & (0x3F >> lead.continuationCount);
    size_t j = i + 1;
    int taken = 0;
    for (; taken < lead.continuationCount && j < length; ++taken, ++j) {
      unsigned char c = bytes[j];
      unsigned char low = taken == 0 ? lead.secondLow : 0x80;
      unsigned char high = taken == 0 ? lead.secondHigh : 0xBF;
      if (c < low || c > high) break;  // a NUL byte ends up here as well
      codePoint = (codePoint << 6) | (c & 0x3F);
    }
    i = j;
    if (taken < lead.continuationCount) {
      writer.Put(kReplacement);  // the maximal subpart read so far becomes one replacement
      continue;
    }
    if (codePoint >= 0x10000) {
      codePoint -= 0x10000;
      writer.Put(0xD800 + (codePoint >> 10));
      writer.Put(0xDC00 + (codePoint & 0x3FF));
    } else {
      writer.Put(codePoint);
    }
  }
  if (out != nullptr) out[writer.count] = L'\0';
  return writer.count;
}
