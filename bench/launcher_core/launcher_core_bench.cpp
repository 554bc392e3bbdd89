// Throughput of the tool output path: protocol lines classified and applied, and the
// reader's split + UTF-8 conversion (+ classify) over a synthetic tool log.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "line_splitter.h"
#include "tool_line_protocol.h"
#include "utf8_to_utf16.h"

namespace {

// A log shaped like a preparation run: stage lines, many progress lines, plain lines of
// file names (some non-ASCII), an occasional CR LF ending.
std::string SyntheticLog(size_t lineCount) {
  static const char* const kKeys[] = {"check", "extract", "player data", "asset bundles", "image", "icon"};
  std::string log;
  int stage = 0;
  for (size_t i = 0; i < lineCount; ++i) {
    if (i % 500 == 0) {
      stage = stage % 6 + 1;
      log += "@stage " + std::to_string(stage) + " 7 " + kKeys[stage - 1] + "\n";
    } else if (i % 3 == 0) {
      log += "@progress " + std::to_string(i % 500) + " 500\n";
    } else if (i % 3 == 1) {
      log += "converted Data/StreamingAssets/bundles/level_" + std::to_string(i) + ".bundle (2048x2048 PVRTC4)\n";
    } else {
      log += "\xE8\xB2\xBC\xE5\x9C\x96 texture_" + std::to_string(i) + ".png\r\n";
    }
  }
  return log;
}

std::vector<std::wstring> ProtocolLines() {
  return {L"@stage 1 7 check",         L"@progress 12 500",  L"@progress 0.25", L"converted level_12.bundle",
          L"@stage 4 7 asset bundles", L"@progress 499 500", L"@done",          L"@stage 2 7 unknown key"};
}

void BM_ApplyToolLine(benchmark::State& state) {
  std::vector<std::wstring> lines = ProtocolLines();
  int32_t stageIndex = 0, stageCount = 1;
  LineEffect effect;
  size_t count = 0;
  for (auto _ : state) {
    for (const std::wstring& line : lines) {
      ApplyToolLine(line.c_str(), stageIndex, stageCount, false, &effect);
      benchmark::DoNotOptimize(effect.position);
    }
    count += lines.size();
  }
  state.SetItemsProcessed(static_cast<int64_t>(count));
}
BENCHMARK(BM_ApplyToolLine);

struct Pipeline {
  bool apply;
  size_t lines = 0;
  int32_t stageIndex = 0;
  int32_t stageCount = 1;
  LineEffect effect;
};

// What the reader does per line (an exactly sized heap string) and, with apply, what the
// window does with it.
void OnLine(void* context, const SplitLine& line) {
  Pipeline& p = *static_cast<Pipeline*>(context);
  size_t units = Utf8ToUtf16(line.bytes, line.length, nullptr);
  wchar_t* text = static_cast<wchar_t*>(std::malloc((units + 1) * sizeof(wchar_t)));
  Utf8ToUtf16(line.bytes, line.length, text);
  if (p.apply) {
    ApplyToolLine(text, p.stageIndex, p.stageCount, false, &p.effect);
    benchmark::DoNotOptimize(p.effect.position);
  }
  benchmark::DoNotOptimize(text);
  std::free(text);
  ++p.lines;
}

void RunPipeline(benchmark::State& state, bool apply) {
  const std::string log = SyntheticLog(100000);
  static LineSplitter splitter;
  Pipeline pipeline;
  pipeline.apply = apply;
  for (auto _ : state) {
    for (size_t at = 0; at < log.size(); at += 4096) {
      size_t chunk = log.size() - at < 4096 ? log.size() - at : 4096;
      splitter.Feed(log.data() + at, chunk, OnLine, &pipeline);
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(log.size()));
  state.SetItemsProcessed(static_cast<int64_t>(pipeline.lines));
}

void BM_SplitConvert(benchmark::State& state) { RunPipeline(state, false); }
void BM_SplitConvertApply(benchmark::State& state) { RunPipeline(state, true); }
BENCHMARK(BM_SplitConvert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitConvertApply)->Unit(benchmark::kMillisecond);

}  // namespace
