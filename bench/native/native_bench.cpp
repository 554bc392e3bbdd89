// Speed of bw_native. pvrtc4_decode: each kernel that this CPU runs (called inside the
// library's code, as linked here), the export through the shared library as a tool calls
// it, the literal per-pixel reference decoder, and a memcpy of the output size, at each
// size. lz4: compression and decompression through the library's exports beside lz4 1.10.0
// linked into this program directly, paired pass by pass, on synthetic text and on a mixed
// sample of files under /usr/share, whole and in 64 KiB blocks. bench/native/summarize.py
// turns a JSON run into tables with the ratios.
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

void SetPixelCounters(benchmark::State& state, const ImageSize& s) {
  const int64_t pixels = int64_t{s.width} * s.height;
  state.SetItemsProcessed(state.iterations() * pixels);
  state.counters["Mpixels"] =
      benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

template <class Decode>
void DecodeImage(benchmark::State& state, const ImageSize& s, Decode decode) {
  const std::vector<uint8_t> blocks = RandomBlocks(s);
  std::vector<uint8_t> pixels(RgbaBytes(s));
  for (auto _ : state) {
    decode(blocks.data(), s.width, s.height, pixels.data());
    benchmark::ClobberMemory();
  }
  SetPixelCounters(state, s);
}

// The floor: writing the output at all.
void MemcpyOfOutput(benchmark::State& state, const ImageSize& s) {
  const std::vector<uint8_t> source(RgbaBytes(s), 0x5A);
  std::vector<uint8_t> pixels(source.size());
  for (auto _ : state) {
    std::memcpy(pixels.data(), source.data(), source.size());
    benchmark::ClobberMemory();
  }
  SetPixelCounters(state, s);
}

void RegisterPvrtc4(const ImageSize& s) {
  const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
  const unsigned runnable = bw::pvrtc4::RunnableKernels();
  for (bw::pvrtc4::Kernel kernel : bw::pvrtc4::kKernels) {
    if ((runnable & (1u << static_cast<unsigned>(kernel))) == 0) continue;
    benchmark::RegisterBenchmark(("Pvrtc4/" + size + "/" + bw::pvrtc4::KernelName(kernel)).c_str(),
                                 [s, kernel](benchmark::State& state) {
                                   DecodeImage(state, s, [kernel](const void* b, int32_t w, int32_t h, void* p) {
                                     return bw::pvrtc4::DecodeWith(kernel, b, w, h, p);
                                   });
                                 });
  }
  benchmark::RegisterBenchmark(("Pvrtc4/" + size + "/export").c_str(),
                               [s](benchmark::State& state) { DecodeImage(state, s, Exports().pvrtc4Decode); });
  benchmark::RegisterBenchmark(("Pvrtc4/" + size + "/literal").c_str(), [s](benchmark::State& state) {
    DecodeImage(state, s, &bw::test::ReferencePvrtc4Decode);
  });
  benchmark::RegisterBenchmark(("Pvrtc4/" + size + "/memcpy").c_str(),
                               [s](benchmark::State& state) { MemcpyOfOutput(state, s); });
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

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t mid = v.size() / 2;
  return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

// Each iteration makes one pass through the exports and one through lz4 linked directly,
// back to back and in alternating order, so that both see the same load on the machine;
// the counters are the medians of the passes' speeds and of the per-iteration ratio.
template <class Pass>
void Paired(benchmark::State& state, size_t sampleBytes, Pass pass) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> exportSeconds;
  std::vector<double> directSeconds;
  std::vector<double> ratios;
  bool exportFirst = true;
  for (auto _ : state) {
    double seconds[2] = {0, 0};  // export, direct
    for (int k = 0; k < 2; ++k) {
      const bool throughExport = (k == 0) == exportFirst;
      const Clock::time_point start = Clock::now();
      pass(throughExport);
      seconds[throughExport ? 0 : 1] = std::chrono::duration<double>(Clock::now() - start).count();
    }
    exportFirst = !exportFirst;
    exportSeconds.push_back(seconds[0]);
    directSeconds.push_back(seconds[1]);
    ratios.push_back(seconds[1] / seconds[0]);
  }
  const double megabytes = static_cast<double>(sampleBytes) / 1e6;
  state.counters["export_MBps"] = megabytes / Median(exportSeconds);
  state.counters["direct_MBps"] = megabytes / Median(directSeconds);
  state.counters["export_over_direct"] = Median(ratios);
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
      Paired(state, input->size(), [&](bool throughExport) {
        CompressAll(*input, bytes, throughExport ? Exports().compress : &LZ4_compress_default, out);
      });
    });
    benchmark::RegisterBenchmark((prefix + "/decompress").c_str(), [input, bytes](benchmark::State& state) {
      const Packed packed = Pack(*input, bytes);
      std::vector<char> out(input->size());
      Paired(state, input->size(), [&](bool throughExport) {
        DecompressAll(packed, bytes, throughExport ? Exports().decompress : &LZ4_decompress_safe, out);
      });
      if (out != *input) state.SkipWithError("decompressed data differ");
    });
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
