// Randomized cross-check of bw_native.dll's pvrtc4_decode against the literal reference
// decoder, on the real DLL loaded the way a preparation tool loads it (LoadLibraryW,
// GetProcAddress). The host unit tests check the same on the Linux library; this proves the
// Windows build, with its own compiler and kernel, gives the same bytes.
// Prints the first difference and exits with 1 if there is one.
//
// usage: pvrtc4_dll_cross_check <path of bw_native.dll>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <vector>

#include "bw_native.h"
#include "pvrtc4_reference.h"
#include "pvrtc4_test_blocks.h"

namespace {

using bw::test::ImageSize;

using Pvrtc4Decode = int32_t (*)(const void*, int32_t, int32_t, void*);

constexpr size_t kCanary = 64;

// Decodes one size with the DLL, once per filling of the output, and compares with the
// reference's bytes. Prints what went wrong and returns false on the first fault.
bool MatchesReference(Pvrtc4Decode decode, const ImageSize& s, const uint8_t* blocks,
                      const std::vector<uint8_t>& expected) {
  const size_t size = expected.size();
  // Two different fillings prove every byte is written; the tail proves none beyond.
  for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}}) {
    std::vector<uint8_t> out(size + kCanary, fill);
    const int32_t result = decode(blocks, s.width, s.height, out.data());
    if (result != 0) {
      std::printf("FAIL: pvrtc4_decode %d x %d returns %d\n", s.width, s.height, result);
      return false;
    }
    for (size_t i = size; i < out.size(); ++i) {
      if (out[i] != fill) {
        std::printf("FAIL: pvrtc4_decode %d x %d wrote past the image, at byte %zu of the tail (fill 0x%02X)\n",
                    s.width, s.height, i - size, fill);
        return false;
      }
    }
    for (size_t i = 0; i < size; ++i) {
      if (out[i] == expected[i]) continue;
      const size_t pixel = i / 4;
      const uint8_t* got = &out[4 * pixel];
      const uint8_t* want = &expected[4 * pixel];
      std::printf(
          "FAIL: pvrtc4_decode differs from the reference at %d x %d, pixel %zu (%zu, %zu), fill 0x%02X: "
          "got %u,%u,%u,%u, expected %u,%u,%u,%u\n",
          s.width, s.height, pixel, pixel % static_cast<size_t>(s.width), pixel / static_cast<size_t>(s.width), fill,
          got[0], got[1], got[2], got[3], want[0], want[1], want[2], want[3]);
      return false;
    }
  }
  return true;
}

bool CrossCheck(Pvrtc4Decode decode) {
  std::mt19937 random(20240611);
  const std::vector<ImageSize> sizes = bw::test::CrossCheckSizes();
  for (const ImageSize& s : sizes) {
    const size_t bytes = static_cast<size_t>(PVRTC4_INPUT_SIZE(s.width, s.height));
    // One byte of offset: the block array needs no alignment.
    std::vector<uint8_t> input(bytes + 1);
    for (uint8_t& b : input) b = static_cast<uint8_t>(random());
    const uint8_t* blocks = input.data() + 1;

    std::vector<uint8_t> expected(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4);
    if (bw::test::ReferencePvrtc4Decode(blocks, s.width, s.height, expected.data()) != 0) {
      std::printf("FAIL: the reference refuses %d x %d\n", s.width, s.height);
      return false;
    }
    if (!MatchesReference(decode, s, blocks, expected)) return false;
  }
  // The kernel the tests forced in the DLL, if any, so that the log says which one passed.
  const char* forced = std::getenv("BW_PVRTC4_KERNEL");
  std::printf("pvrtc4_dll_cross_check: %zu sizes match the reference (kernel: %s)\n", sizes.size(),
              forced ? forced : "the DLL's own choice");
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::printf("usage: pvrtc4_dll_cross_check <path of bw_native.dll>\n");
    return 2;
  }
  HMODULE dll = LoadLibraryW(argv[1]);
  if (!dll) {
    std::printf("FAIL: LoadLibraryW, error %lu\n", GetLastError());
    return 1;
  }
  const auto decode = reinterpret_cast<Pvrtc4Decode>(reinterpret_cast<void*>(GetProcAddress(dll, "pvrtc4_decode")));
  bool ok = false;
  if (decode) {
    ok = CrossCheck(decode);
  } else {
    std::printf("FAIL: no export pvrtc4_decode\n");
  }
  FreeLibrary(dll);
  return ok ? 0 : 1;
}
