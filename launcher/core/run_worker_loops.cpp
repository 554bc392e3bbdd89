/*
 * One loop turns pipe reads into line packets and passes them through the backlog, which holds it
 * back while the window is behind. The other side waits for that loop's ReaderDone, within a
 * limit, before it queues the exit. The two share nothing but the backlog.
 */
#include "run_worker_loops.h"

#include <vector>

#include "line_splitter.h"

namespace {

void CollectLine(void* packet, const SplitLine& line) {
  AddUtf8Line(line.bytes, line.length, static_cast<ToolLinePacket*>(packet));
}

// False when nothing more is to be queued: the run has ended or the window is gone.
bool HandOver(OutputBacklog& backlog, ToolLinePacket* packet, const WakeWindow& wake) {
  if (!backlog.WaitForRoom()) return false;
  // False from AddLines can mean that a wake-up is already pending or that the backlog was closed
  // meanwhile, so Closed has to tell them apart.
  if (backlog.AddLines(std::move(*packet))) return wake();
  return !backlog.Closed();
}

}  // namespace

void ReadToolOutput(const ReadPipe& read, OutputBacklog& backlog, const WakeWindow& wake) {
  LineSplitter splitter;
  std::vector<char> chunk(kToolReadSize);
  ToolLinePacket packet;
  bool handing = true;
  size_t got = 0;
  while (read(chunk.data(), chunk.size(), &got)) {
    if (got == 0 || !handing) continue;
    splitter.Feed(chunk.data(), got, CollectLine, &packet);
    if (!packet.lines.empty()) handing = HandOver(backlog, &packet, wake);
  }
  backlog.ReaderDone();
}

bool WaitForOutputEnd(OutputBacklog& backlog, const std::function<uint64_t()>& nowMs, uint32_t maxMs,
                      uint32_t sliceMs) {
  uint64_t counted = 0;
  uint64_t before = nowMs();
  while (!backlog.WaitForReaderDone(sliceMs)) {
    uint64_t now = nowMs();
    if (!backlog.ReaderWaiting()) counted += now - before;
    before = now;
    if (counted >= maxMs) return false;
  }
  return true;
}

void ReportToolExit(uint32_t exitCode, OutputBacklog& backlog, const std::function<uint64_t()>& nowMs,
                    const WakeWindow& wake) {
  // The result is not needed: the exit is queued even when the wait ran out.
  WaitForOutputEnd(backlog, nowMs);
  if (backlog.AddExit(exitCode)) wake();
}
