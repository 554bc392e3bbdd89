/*
 * Picks one of four static row tables by tool kind and exit code and returns a pointer into it
 * with its length, so callers have nothing to free.
 */
#include "tool_outcome.h"

#include <cstddef>

namespace {

const TextId kAndroidStopped[] = {TextId::AndroidStopped};
const TextId kAndroidReady[] = {TextId::AndroidReady1, TextId::AndroidReady2, TextId::AndroidReady3,
                                TextId::AndroidReady4, TextId::AndroidReady5};
const TextId kWindowsStopped[] = {TextId::WindowsStopped};
const TextId kWindowsReady[] = {TextId::WindowsReady};

// N is deduced from the table, so the count cannot drift from it, and a sixth row fails to
// compile.
template <size_t N>
ClosingRows Rows(const TextId (&rows)[N]) {
  static_assert(N <= kMaxClosingRows, "a closing row more than the shell has room for");
  return {rows, N};
}

}  // namespace

ClosingRows ClosingLogRows(ToolKind kind, uint32_t exitCode, bool productReady) {
  const bool android = kind == ToolKind::MakeAndroid;
  if (exitCode != 0) return android ? Rows(kAndroidStopped) : Rows(kWindowsStopped);
  if (!productReady) return {nullptr, 0};
  return android ? Rows(kAndroidReady) : Rows(kWindowsReady);
}
