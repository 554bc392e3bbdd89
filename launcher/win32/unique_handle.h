// Owners for kernel handles: closed when the owner goes, on every path, so that no error
// path needs a CloseHandle of its own. Windows has two "no handle" values: most creating
// calls (processes, threads, jobs, pipes) give nullptr, CreateFileW gives
// INVALID_HANDLE_VALUE. Each owner knows one of them, so that neither closes the other's
// "none" (INVALID_HANDLE_VALUE is also the current process's pseudo-handle).
#pragma once

#include <windows.h>

#include <memory>

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};

// A handle whose "none" is nullptr; unique_ptr never hands nullptr to its closer.
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// A handle whose "none" is INVALID_HANDLE_VALUE: what CreateFileW returns.
class UniqueFileHandle {
 public:
  UniqueFileHandle() = default;
  explicit UniqueFileHandle(HANDLE handle) : handle_(handle) {}
  UniqueFileHandle(UniqueFileHandle&& other) noexcept : handle_(other.release()) {}
  UniqueFileHandle& operator=(UniqueFileHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  UniqueFileHandle(const UniqueFileHandle&) = delete;
  UniqueFileHandle& operator=(const UniqueFileHandle&) = delete;
  ~UniqueFileHandle() { reset(); }

  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }

  HANDLE release() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }

  void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
    HANDLE old = handle_;
    handle_ = handle;
    if (old != INVALID_HANDLE_VALUE) HandleCloser()(old);
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};
