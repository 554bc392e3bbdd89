#include "win32_file_access.h"

#include <windows.h>

#include <share.h>
#include <stdio.h>

namespace {

class Win32FileAccess : public FileAccess {
 public:
  bool Exists(const wchar_t* path) const override { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

  // A tool may be writing the file at this moment: open it without locking anyone out.
  bool ReadHead(const wchar_t* path, char* buffer) const override {
    FILE* file = _wfsopen(path, L"rb", _SH_DENYNO);
    if (!file) return false;
    fread(buffer, 1, kReadHeadSize - 1, file);
    fclose(file);
    return true;
  }
};

}  // namespace

const FileAccess& LauncherFiles() {
  static const Win32FileAccess files;
  return files;
}
