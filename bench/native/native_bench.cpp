// Speed of bw_native. pvrtc4_decode: each kernel that this CPU runs (called inside the
// library's code, as linked here), the export through the shared library as a tool calls
// it, the literal per-pixel reference decoder, and a memcpy of the output size, at each
// size. lz4: compression and decompression through the library's exports beside lz4 1.10.0
// linked into this program directly, on synthetic text and on a mixed sample of files under
// /usr/share, whole and in 64 KiB blocks.
//
// What is compared takes turns within each iteration, and every ratio is the median of the
// iterations' ratios: on a machine shared with other work, the load then falls on all
// sides alike. bench/native/summarize.py turns a JSON run into tables.
//
// The library is opened with RTLD_LOCAL, so its lz4 and the directly linked one never
// resolve to each other.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <lz4.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "bw_native.h"
#include "pvrtc4_decoder.h"
#include "pvrtc4_reference.h"

namespace {

using DecodeFn = int32_t (*)(const void*, int32_t, int32_t, void*);
using CompressFn = int (*)(const char*, char*, int, int);
using DecompressFn = int (*)(const char*, char*, int, int);

struct Library {
  DecodeFn pvrtc4Decode = nullptr;
  CompressFn compress = nullptr;
  DecompressFn decompress = nullptr;
};

const Library& Exports() {
  static const Library library = [] {
    Library lib;
    void* handle = dlopen(BW_NATIVE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      std::fprintf(stderr, "cannot open %s: %s\n", BW_NATIVE_LIBRARY, dlerror());
      std::exit(1);
    }
    lib.pvrtc4Decode = reinterpret_cast<DecodeFn>(dlsym(handle, "pvrtc4_decode"));
    lib.compress = reinterpret_cast<CompressFn>(dlsym(handle, "LZ4_compress_default"));
    lib.decompress = reinterpret_cast<DecompressFn>(dlsym(handle, "LZ4_decompress_safe"));
    if (!lib.pvrtc4Decode || !lib.compress || !lib.decompress) {
      std::fprintf(stderr, "missing export in %s\n", BW_NATIVE_LIBRARY);
      std::exit(1);
    }
    return lib;
  }();
  return library;
}

// --- pvrtc4_decode

struct ImageSize {
  int32_t width;
  int32_t height;
};

const ImageSize kImageSizes[] = {{32, 32}, {128, 128}, {512, 512}, {1024, 1024}, {2048, 2048}, {2048, 512}};

std::vector<uint8_t> RandomBlocks(const ImageSize& s) {
  std::vector<uint8_t> blocks(static_cast<size_t>(PVRTC4_INPUT_SIZE(s.width, s.height)));
  std::mt19937 random(static_cast<uint32_t>(s.width * 7 + s.height));
  for (uint8_t& b : blocks) b = static_cast<uint8_t>(random());
  return blocks;
}

size_t RgbaBytes(const ImageSize& s) { return static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4; }

double Seconds(const std::function<void()>& pass, int64_t calls) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  for (int64_t i = 0; i < calls; ++i) pass();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times every pass `calls[i]` times in each iteration, in an order that rotates from one
// iteration to the next, so that all passes see the same load on the machine. Returns the
// seconds of each pass per iteration: seconds[pass][iteration].
std::vector<std::vector<double>> TakeTurns(benchmark::State& state, const std::vector<std::function<void()>>& passes,
                                           const std::vector<int64_t>& calls) {
  std::vector<std::vector<double>> seconds(passes.size());
  size_t first = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < passes.size(); ++k) {
      const size_t i = (first + k) % passes.size();
      seconds[i].push_back(Seconds(passes[i], calls[i]));
    }
    first = (first + 1) % passes.size();
  }
  return seconds;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t mid = v.size() / 2;
  return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

// The median over the iterations of a / b.
double MedianRatio(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> ratios(a.size());
  for (size_t i = 0; i < a.size(); ++i) ratios[i] = a[i] / b[i];
  return Median(ratios);
}

// Each kernel that this CPU runs, the export, the literal decoder and a memcpy of the output
// (the floor: writing the output at all) take turns on one image. Counters per decoder d:
// d_Mpixels (median speed), d_x_literal and d_x_sse2 (its speed as a multiple of theirs),
// d_memcpy_x (how many times faster the memcpy is); each ratio is the median of the
// iterations' ratios.
void Pvrtc4TakingTurns(benchmark::State& state, const ImageSize& s) {
  const std::vector<uint8_t> blocks = RandomBlocks(s);
  const std::vector<uint8_t> source(RgbaBytes(s), 0x5A);
  std::vector<uint8_t> pixels(RgbaBytes(s));
  const auto decodeWith = [&](DecodeFn decode) {
    return [&, decode] {
      decode(blocks.data(), s.width, s.height, pixels.data());
      benchmark::ClobberMemory();
    };
  };

  std::vector<std::string> names;
  std::vector<std::function<void()>> passes;
  const unsigned runnable = bw::pvrtc4::RunnableKernels();
  for (bw::pvrtc4::Kernel kernel : bw::pvrtc4::kKernels) {
    if ((runnable & (1u << static_cast<unsigned>(kernel))) == 0) continue;
    names.emplace_back(bw::pvrtc4::KernelName(kernel));
    passes.emplace_back([&, kernel] {
      bw::pvrtc4::DecodeWith(kernel, blocks.data(), s.width, s.height, pixels.data());
      benchmark::ClobberMemory();
    });
  }
  names.emplace_back("export");
  passes.emplace_back(decodeWith(Exports().pvrtc4Decode));
  names.emplace_back("literal");
  passes.emplace_back(decodeWith(&bw::test::ReferencePvrtc4Decode));
  names.emplace_back("memcpy");
  passes.emplace_back([&] {
    std::memcpy(pixels.data(), source.data(), source.size());
    benchmark::ClobberMemory();
  });

  // Enough calls per turn for a few milliseconds, so that the clock's grain does not count.
  std::vector<int64_t> calls;
  for (const std::function<void()>& pass : passes) {
    int64_t n = 1;
    while (Seconds(pass, n) < 0.002) n *= 2;
    calls.push_back(n);
  }

  const std::vector<std::vector<double>> seconds = TakeTurns(state, passes, calls);
  const double pixelCount = static_cast<double>(s.width) * s.height;
  const auto secondsPerCall = [&](size_t i) {
    std::vector<double> v = seconds[i];
    for (double& t : v) t /= static_cast<double>(calls[i]);
    return v;
  };
  const auto index = [&](const char* name) {
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  };
  const std::vector<double> literal = secondsPerCall(index("literal"));
  const std::vector<double> copy = secondsPerCall(index("memcpy"));
  const bool hasSse2 = index("sse2") < names.size();
  const std::vector<double> sse2 = hasSse2 ? secondsPerCall(index("sse2")) : std::vector<double>{};
  for (size_t i = 0; i < names.size(); ++i) {
    const std::vector<double> t = secondsPerCall(i);
    state.counters[names[i] + "_Mpixels"] = pixelCount / Median(t) / 1e6;
    state.counters[names[i] + "_x_literal"] = MedianRatio(literal, t);
    state.counters[names[i] + "_memcpy_x"] = MedianRatio(t, copy);
    if (hasSse2) state.counters[names[i] + "_x_sse2"] = MedianRatio(sse2, t);
  }
}

void RegisterPvrtc4(const ImageSize& s) {
  const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
  benchmark::RegisterBenchmark(("Pvrtc4/" + size).c_str(),
                               [s](benchmark::State& state) { Pvrtc4TakingTurns(state, s); })
      ->Iterations(15)
      ->Unit(benchmark::kMillisecond);
}

// --- lz4

constexpr size_t kSampleBytes = 8u << 20;

// Compressible text: words and numbers.
std::vector<char> SyntheticSample() {
  static const char* const kWords[] = {"texture ", "block ", "mesh ", "atlas ", "0x1F ", "\n", "sound ", "level "};
  std::mt19937 random(7);
  std::string text;
  while (text.size() < kSampleBytes) {
    text += kWords[random() % 8];
    if (random() % 3 == 0) text += std::to_string(random() % 100000);
  }
  return std::vector<char>(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(kSampleBytes));
}

// Real files of every kind (text, documentation, compressed pages, images, locale
// catalogues, binaries' data): the first 64 KiB of each regular file under /usr/share, in
// path order, until the sample is full.
std::vector<char> MixedFilesSample() {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  const auto options = std::filesystem::directory_options::skip_permission_denied;
  for (std::filesystem::recursive_directory_iterator it("/usr/share", options, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error) && !it->is_symlink(error)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  std::vector<char> sample;
  std::vector<char> chunk(64u << 10);
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    in.read(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), kSampleBytes - sample.size())));
    sample.insert(sample.end(), chunk.begin(), chunk.begin() + in.gcount());
    if (sample.size() == kSampleBytes) break;
  }
  return sample;
}

struct Packed {
  std::vector<char> data;
  std::vector<int> blockSizes;  // compressed size of each block
};

// Compressed with the directly linked lz4, block by block.
Packed Pack(const std::vector<char>& src, size_t blockBytes) {
  Packed packed;
  std::vector<char> out(static_cast<size_t>(LZ4_compressBound(static_cast<int>(blockBytes))));
  for (size_t at = 0; at < src.size(); at += blockBytes) {
    const int n = static_cast<int>(std::min(blockBytes, src.size() - at));
    const int size = LZ4_compress_default(src.data() + at, out.data(), n, static_cast<int>(out.size()));
    packed.data.insert(packed.data.end(), out.begin(), out.begin() + size);
    packed.blockSizes.push_back(size);
  }
  return packed;
}

// One pass over the sample, compressing each block into `out`.
void CompressAll(const std::vector<char>& src, size_t blockBytes, CompressFn compress, std::vector<char>& out) {
  for (size_t at = 0; at < src.size(); at += blockBytes) {
    const int n = static_cast<int>(std::min(blockBytes, src.size() - at));
    benchmark::DoNotOptimize(compress(src.data() + at, out.data(), n, static_cast<int>(out.size())));
  }
  benchmark::ClobberMemory();
}

// One pass over the packed sample, decompressing each block into its place in `out`.
void DecompressAll(const Packed& packed, size_t blockBytes, DecompressFn decompress, std::vector<char>& out) {
  const char* in = packed.data.data();
  char* to = out.data();
  for (int size : packed.blockSizes) {
    const int n = decompress(in, to, size, static_cast<int>(blockBytes));
    in += size;
    to += n;
  }
  benchmark::ClobberMemory();
}

// lz4 through the exports and lz4 linked directly take turns, one pass over the sample each
// per iteration. Counters: the median speed of each, and the median of the iterations'
// ratio.
void Lz4TakingTurns(benchmark::State& state, size_t sampleBytes, const std::function<void()>& throughExport,
                    const std::function<void()>& direct) {
  const std::vector<std::vector<double>> seconds = TakeTurns(state, {throughExport, direct}, {1, 1});
  const double megabytes = static_cast<double>(sampleBytes) / 1e6;
  state.counters["export_MBps"] = megabytes / Median(seconds[0]);
  state.counters["direct_MBps"] = megabytes / Median(seconds[1]);
  state.counters["export_over_direct"] = MedianRatio(seconds[1], seconds[0]);
}

void RegisterLz4(const char* inputName, const std::vector<char>* input) {
  const struct {
    const char* name;
    size_t bytes;
  } blockings[] = {{"64KiB", 64u << 10}, {"whole", input->size()}};
  for (const auto& b : blockings) {
    const std::string prefix = std::string("Lz4/") + inputName + "/" + b.name;
    const size_t bytes = b.bytes;
    benchmark::RegisterBenchmark((prefix + "/compress").c_str(), [input, bytes](benchmark::State& state) {
      std::vector<char> out(static_cast<size_t>(LZ4_compressBound(static_cast<int>(bytes))));
      Lz4TakingTurns(
          state, input->size(), [&] { CompressAll(*input, bytes, Exports().compress, out); },
          [&] { CompressAll(*input, bytes, &LZ4_compress_default, out); });
    })->MinTime(2);
    benchmark::RegisterBenchmark((prefix + "/decompress").c_str(), [input, bytes](benchmark::State& state) {
      const Packed packed = Pack(*input, bytes);
      std::vector<char> out(input->size());
      Lz4TakingTurns(
          state, input->size(), [&] { DecompressAll(packed, bytes, Exports().decompress, out); },
          [&] { DecompressAll(packed, bytes, &LZ4_decompress_safe, out); });
      if (out != *input) state.SkipWithError("decompressed data differ");
    })->MinTime(2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const ImageSize& s : kImageSizes) RegisterPvrtc4(s);
  static const std::vector<char> synthetic = SyntheticSample();
  static const std::vector<char> mixed = MixedFilesSample();
  RegisterLz4("synthetic", &synthetic);
  RegisterLz4("usr-share", &mixed);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
