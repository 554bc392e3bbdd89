// The little file access the readiness checks need, so that they run on any platform.
// The Win32 shell implements it with GetFileAttributesW and a shared-read open.
#pragma once

#include <cstddef>

constexpr size_t kReadHeadSize = 4096;  // buffer size; at most 4095 bytes are read

class FileAccess {
 public:
  virtual ~FileAccess() = default;
  // True when something exists at path (a folder counts as well as a file).
  virtual bool Exists(const wchar_t* path) const = 0;
  // Opens path for reading without denying others read or write access and reads at
  // most kReadHeadSize - 1 bytes into buffer with one read request. The caller has
  // zeroed the buffer; a short or failed read is not an error. False only when the
  // file cannot be opened.
  virtual bool ReadHead(const wchar_t* path, char* buffer) const = 0;
};
