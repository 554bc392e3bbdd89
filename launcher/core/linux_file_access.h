// FileAccess on POSIX systems, for tests and tools that run the core on Linux: wide paths
// are converted to UTF-8 and backslashes become '/'. Not built for Windows.
#pragma once

#include "file_access.h"

class LinuxFileAccess : public FileAccess {
 public:
  bool Exists(const wchar_t* path) const override;
  bool ReadHead(const wchar_t* path, char* buffer) const override;
};
