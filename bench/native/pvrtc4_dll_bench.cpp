// Speed of bw_native.dll's pvrtc4_decode on Windows (or under Wine), loaded the way a
// preparation tool loads it, beside the literal per-pixel reference decoder and a memcpy of
// the output, all in one process. The DLL chooses its kernel once per process, so
// run_dll_bench.sh runs this program once per kernel with BW_PVRTC4_KERNEL set.
// Prints one line per size: the median Mpixel/s of each of the three.
//
// usage: pvrtc4_dll_bench <path of bw_native.dll> [repetitions]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "bw_native.h"
#include "pvrtc4_reference.h"

namespace {

using Pvrtc4Decode = int32_t (*)(const void*, int32_t, int32_t, void*);

struct ImageSize {
  int32_t width;
  int32_t height;
};

// Read after each copy, so that the copy is never dropped as a dead store.
volatile uint8_t g_sink;

const ImageSize kImageSizes[] = {{32, 32}, {128, 128}, {512, 512}, {1024, 1024}, {2048, 2048}, {2048, 512}};

// Median over the repetitions of the Mpixel/s of `run`, each repetition timing enough calls
// to take at least 50 ms.
template <class Run>
double MedianMpixels(int repetitions, int64_t pixels, Run run) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> speeds;
  for (int r = 0; r < repetitions; ++r) {
    int64_t calls = 0;
    const Clock::time_point start = Clock::now();
    double seconds = 0;
    do {
      run();
      ++calls;
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
    } while (seconds < 0.05);
    speeds.push_back(static_cast<double>(pixels * calls) / seconds / 1e6);
  }
  std::sort(speeds.begin(), speeds.end());
  return speeds[speeds.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2 || argc > 3) {
    std::printf("usage: pvrtc4_dll_bench <path of bw_native.dll> [repetitions]\n");
    return 2;
  }
  const int repetitions = argc == 3 ? std::max(1, _wtoi(argv[2])) : 5;
  HMODULE dll = LoadLibraryW(argv[1]);
  if (!dll) {
    std::printf("FAIL: LoadLibraryW, error %lu\n", GetLastError());
    return 1;
  }
  const auto decode = reinterpret_cast<Pvrtc4Decode>(reinterpret_cast<void*>(GetProcAddress(dll, "pvrtc4_decode")));
  if (!decode) {
    std::printf("FAIL: no export pvrtc4_decode\n");
    return 1;
  }
  std::printf("# size export_Mpixel/s literal_Mpixel/s memcpy_Mpixel/s\n");
  for (const ImageSize& s : kImageSizes) {
    std::vector<uint8_t> blocks(static_cast<size_t>(PVRTC4_INPUT_SIZE(s.width, s.height)));
    std::mt19937 random(static_cast<uint32_t>(s.width * 7 + s.height));
    for (uint8_t& b : blocks) b = static_cast<uint8_t>(random());
    const int64_t pixels = int64_t{s.width} * s.height;
    std::vector<uint8_t> out(static_cast<size_t>(pixels) * 4);
    const std::vector<uint8_t> source(out.size(), 0x5A);
    const double dllSpeed =
        MedianMpixels(repetitions, pixels, [&] { decode(blocks.data(), s.width, s.height, out.data()); });
    const double literal = MedianMpixels(std::min(repetitions, 3), pixels, [&] {
      bw::test::ReferencePvrtc4Decode(blocks.data(), s.width, s.height, out.data());
    });
    const double copy = MedianMpixels(repetitions, pixels, [&] {
      std::memcpy(out.data(), source.data(), source.size());
      g_sink = out[static_cast<size_t>(pixels) * 2];
    });
    std::printf("%dx%d %.1f %.2f %.0f\n", s.width, s.height, dllSpeed, literal, copy);
  }
  FreeLibrary(dll);
  return 0;
}
