// FileAccess on POSIX systems, for the tests that run the readiness checks on real
// folders: wide paths are converted to UTF-8 and backslashes become '/'.
#pragma once

#include "file_access.h"

class LinuxFileAccess : public FileAccess {
 public:
  bool Exists(const wchar_t* path) const override;
  bool ReadHead(const wchar_t* path, char* buffer) const override;
};
