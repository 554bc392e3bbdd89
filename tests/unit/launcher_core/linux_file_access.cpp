/*
 * Answers the launcher's file questions from a real POSIX file system. Both methods first convert
 * the Windows-style wide path to a UTF-8 path with forward slashes, then ask the C library. A
 * failed lookup or open is reported as false.
 */
#include "linux_file_access.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {

// UTF-16 code units (one per wchar_t) to UTF-8; backslashes become '/' so that the
// launcher's joined paths work here. An unpaired surrogate becomes U+FFFD.
std::string ToNativePath(const wchar_t* path) {
  std::string out;
  for (const wchar_t* p = path; *p != L'\0'; ++p) {
    // wchar_t is usually 32 bits wide here, so the mask keeps just the UTF-16 unit.
    unsigned long c = static_cast<unsigned long>(*p) & 0xFFFF;
    // Reading p[1] stays inside the string: at the end it is the terminator, which is no low
    // surrogate. Example: D83D DE00 gives 10000 + F400 + 200 = 1F600 (hex).
    if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + ((static_cast<unsigned long>(p[1]) & 0xFFFF) - 0xDC00);
      ++p;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c == '\\') c = '/';
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

bool LinuxFileAccess::Exists(const wchar_t* path) const {
  struct stat info;
  // stat succeeds for folders as well as files, so a path to a folder also counts as existing.
  return stat(ToNativePath(path).c_str(), &info) == 0;
}

bool LinuxFileAccess::ReadHead(const wchar_t* path, char* buffer) const {
  std::FILE* file = std::fopen(ToNativePath(path).c_str(), "rb");
  if (file == nullptr) return false;
  // The count is not needed: a file shorter than the limit still counts as read.
  size_t ignored = std::fread(buffer, 1, kReadHeadSize - 1, file);
  (void)ignored;
  std::fclose(file);
  return true;
}
