// Speed of bw_native, measured through the shared library's exports as a tool calls them:
// pvrtc4_decode beside the literal per-pixel reference decoder and a memcpy of the output
// size, and lz4 through the exports beside lz4 linked into this program directly.
//
// The library is opened with RTLD_LOCAL, so its lz4 and the directly linked one never
// resolve to each other.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <lz4.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bw_native.h"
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

std::vector<uint8_t> RandomBlocks(int side) {
  std::vector<uint8_t> blocks(static_cast<size_t>(PVRTC4_INPUT_SIZE(side, side)));
  std::mt19937 random(static_cast<uint32_t>(side));
  for (uint8_t& b : blocks) b = static_cast<uint8_t>(random());
  return blocks;
}

// Bytes of a side x side RGBA image.
size_t RgbaBytes(int side) { return static_cast<size_t>(side) * static_cast<size_t>(side) * 4; }

void SetPixelCounters(benchmark::State& state, int side) {
  const int64_t pixels = int64_t{side} * side;
  state.SetItemsProcessed(state.iterations() * pixels);
  state.counters["Mpixels"] =
      benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Pvrtc4Decode(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const std::vector<uint8_t> blocks = RandomBlocks(side);
  std::vector<uint8_t> pixels(RgbaBytes(side));
  const DecodeFn decode = Exports().pvrtc4Decode;
  for (auto _ : state) {
    decode(blocks.data(), side, side, pixels.data());
    benchmark::ClobberMemory();
  }
  SetPixelCounters(state, side);
}

void BM_Pvrtc4ReferenceDecode(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const std::vector<uint8_t> blocks = RandomBlocks(side);
  std::vector<uint8_t> pixels(RgbaBytes(side));
  for (auto _ : state) {
    bw::test::ReferencePvrtc4Decode(blocks.data(), side, side, pixels.data());
    benchmark::ClobberMemory();
  }
  SetPixelCounters(state, side);
}

// The floor: writing the output at all.
void BM_MemcpyOfOutputSize(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const std::vector<uint8_t> source(RgbaBytes(side), 0x5A);
  std::vector<uint8_t> pixels(source.size());
  for (auto _ : state) {
    std::memcpy(pixels.data(), source.data(), source.size());
    benchmark::ClobberMemory();
  }
  SetPixelCounters(state, side);
}

BENCHMARK(BM_Pvrtc4Decode)->Arg(256)->Arg(1024)->Arg(2048);
BENCHMARK(BM_Pvrtc4ReferenceDecode)->Arg(256)->Arg(1024)->Arg(2048);
BENCHMARK(BM_MemcpyOfOutputSize)->Arg(256)->Arg(1024)->Arg(2048);

// Compressible sample: words and numbers, 4 MB.
const std::vector<char>& Lz4Sample() {
  static const std::vector<char> sample = [] {
    static const char* const kWords[] = {"texture ", "block ", "mesh ", "atlas ", "0x1F ", "\n", "sound ", "level "};
    std::mt19937 random(7);
    std::string text;
    while (text.size() < (4u << 20)) {
      text += kWords[random() % 8];
      if (random() % 3 == 0) text += std::to_string(random() % 100000);
    }
    return std::vector<char>(text.begin(), text.begin() + (4 << 20));
  }();
  return sample;
}

void Compress(benchmark::State& state, CompressFn compress) {
  const std::vector<char>& src = Lz4Sample();
  std::vector<char> packed(static_cast<size_t>(LZ4_compressBound(static_cast<int>(src.size()))));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        compress(src.data(), packed.data(), static_cast<int>(src.size()), static_cast<int>(packed.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(src.size()));
}

void Decompress(benchmark::State& state, DecompressFn decompress) {
  const std::vector<char>& src = Lz4Sample();
  std::vector<char> packed(static_cast<size_t>(LZ4_compressBound(static_cast<int>(src.size()))));
  const int packedSize =
      LZ4_compress_default(src.data(), packed.data(), static_cast<int>(src.size()), static_cast<int>(packed.size()));
  std::vector<char> out(src.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(decompress(packed.data(), out.data(), packedSize, static_cast<int>(out.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(src.size()));
}

void BM_Lz4CompressThroughExport(benchmark::State& state) { Compress(state, Exports().compress); }
void BM_Lz4CompressDirect(benchmark::State& state) { Compress(state, &LZ4_compress_default); }
void BM_Lz4DecompressThroughExport(benchmark::State& state) { Decompress(state, Exports().decompress); }
void BM_Lz4DecompressDirect(benchmark::State& state) { Decompress(state, &LZ4_decompress_safe); }

BENCHMARK(BM_Lz4CompressThroughExport);
BENCHMARK(BM_Lz4CompressDirect);
BENCHMARK(BM_Lz4DecompressThroughExport);
BENCHMARK(BM_Lz4DecompressDirect);

}  // namespace

BENCHMARK_MAIN();
