// An owner for a kernel handle: closed when the owner goes, on every path, so that no
// error path needs a CloseHandle of its own.
#pragma once

#include <windows.h>

#include <memory>

struct HandleCloser {
  void operator()(HANDLE handle) const {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

using UniqueHandle = std::unique_ptr<void, HandleCloser>;
