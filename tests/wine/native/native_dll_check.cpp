// Loads bw_native.dll by path and calls its exports by name, the way a preparation tool
// does: LoadLibraryW, GetProcAddress, plain arguments. Prints every failed check and exits
// with 1 if there was one.
//
// usage: native_dll_check <path of bw_native.dll>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bw_native.h"
#include "bw_native_exports.h"

namespace {

// Shared by Check and wmain's export loop. A failure is only counted, so later checks still run,
// and the exit code is settled at the end.
int g_failures = 0;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAIL: %s\n", what);
    ++g_failures;
  }
}

using Pvrtc4Decode = int32_t (*)(const void*, int32_t, int32_t, void*);
using VersionNumber = int (*)();
using VersionString = const char* (*)();
using CompressBound = int (*)(int);
using CompressDefault = int (*)(const char*, char*, int, int);
using DecompressSafe = int (*)(const char*, char*, int, int);

// Gives null when the name is not exported, so callers test the pointer before calling it. The
// cast verifies nothing: the alias passed as Fn must match the DLL's real signature. The step
// through void* keeps compilers from warning about a cast between unrelated function types.
template <class Fn>
Fn Export(HMODULE dll, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

// Fills the 8-byte block number index: modulation in bytes 0 to 3, colour in bytes 4 to 7, low
// byte first. Colour 0xFFFE thus becomes FE FF 00 00. Colour A is the low half of the colour word,
// colour B the high half.
void SetBlock(uint8_t* blocks, int index, uint32_t modulation, uint32_t colour) {
  for (int i = 0; i < 4; ++i) {
    blocks[index * 8 + i] = static_cast<uint8_t>(modulation >> (8 * i));
    blocks[index * 8 + 4 + i] = static_cast<uint8_t>(colour >> (8 * i));
  }
}

void CheckPvrtc4(HMODULE dll) {
  const Pvrtc4Decode decode = Export<Pvrtc4Decode>(dll, "pvrtc4_decode");
  // Returns without a message, relying on wmain's loop over the export names to have counted the
  // absence.
  if (!decode) return;

  // 8 x 8: the first block opaque white, the other three opaque black, all indices 0.
  static const uint8_t kRed[64] = {64,  96,  128, 96,  64,  32, 0, 32, 96, 143, 191, 143, 96, 48, 0, 48,
                                   128, 191, 255, 191, 128, 64, 0, 64, 96, 143, 191, 143, 96, 48, 0, 48,
                                   64,  96,  128, 96,  64,  32, 0, 32, 32, 48,  64,  48,  32, 16, 0, 16,
                                   0,   0,   0,   0,   0,   0,  0, 0,  32, 48,  64,  48,  32, 16, 0, 16};
  // Index 0 selects colour A alone, so the picture is the blend of the four A colours. White peaks
  // at row 2, column 2 and loses a quarter per pixel: 255, 191, 128, 64, 0. It wraps round the
  // edges, which is why column 7 of that row is 64 again. The top left pixel is half by half, 255
  // / 4, rounded to 64.
  uint8_t blocks[PVRTC4_INPUT_SIZE(8, 8)];
  SetBlock(blocks, 0, 0, 0xFFFEu);
  for (int i = 1; i < 4; ++i) SetBlock(blocks, i, 0, 0x8000u);
  // The image takes 256 bytes; the 16 after it are a guard, tested at its first and last byte.
  uint8_t pixels[8 * 8 * 4 + 16];
  std::memset(pixels, 0xA5, sizeof(pixels));
  Check(decode(blocks, 8, 8, pixels) == 0, "pvrtc4_decode 8 x 8 returns 0");
  bool same = true;
  for (size_t i = 0; i < 64; ++i) {
    const uint8_t* p = pixels + 4 * i;
    same = same && p[0] == kRed[i] && p[1] == kRed[i] && p[2] == kRed[i] && p[3] == 255;
  }
  Check(same, "pvrtc4_decode 8 x 8 pixels");
  Check(pixels[256] == 0xA5 && pixels[271] == 0xA5, "pvrtc4_decode writes nothing past the image");

  // Identical blocks, translucent white A, opaque red B, index 1: (255, 159, 159, 255).
  for (int i = 0; i < 4; ++i) SetBlock(blocks, i, 0x55555555u, 0xFC007FFEu);
  // 0x55555555 puts 01 in each 2-bit index, which mixes 5/8 of A with 3/8 of B: green and blue are
  // 255 * 5 / 8 = 159, red stays 255. Equal blocks leave interpolation nothing to change.
  Check(decode(blocks, 3, 2, pixels) == 0, "pvrtc4_decode 3 x 2 returns 0");
  same = true;
  for (size_t i = 0; i < 6; ++i) {
    same = same && pixels[4 * i] == 255 && pixels[4 * i + 1] == 159 && pixels[4 * i + 2] == 159 &&
           pixels[4 * i + 3] == 255;
  }
  Check(same, "pvrtc4_decode 3 x 2 pixels");

  // The earlier decodes overwrote the pattern, so it is laid down again before testing that
  // nothing is written. 12 x 8 would need six blocks and 384 output bytes, more than these buffers
  // hold.
  std::memset(pixels, 0xA5, sizeof(pixels));
  Check(decode(blocks, 12, 8, pixels) == -1, "pvrtc4_decode 12 x 8 returns -1");
  Check(decode(blocks, 0, 8, pixels) == 0, "pvrtc4_decode 0 x 8 returns 0");
  Check(pixels[0] == 0xA5 && pixels[sizeof(pixels) - 1] == 0xA5, "refused sizes write nothing");
}

void CheckLz4(HMODULE dll) {
  const VersionNumber versionNumber = Export<VersionNumber>(dll, "LZ4_versionNumber");
  const VersionString versionString = Export<VersionString>(dll, "LZ4_versionString");
  const CompressBound compressBound = Export<CompressBound>(dll, "LZ4_compressBound");
  const CompressDefault compress = Export<CompressDefault>(dll, "LZ4_compress_default");
  const DecompressSafe decompress = Export<DecompressSafe>(dll, "LZ4_decompress_safe");
  if (!versionNumber || !versionString || !compressBound || !compress || !decompress) return;

  // LZ4 packs its version as major * 10000 + minor * 100 + release.
  Check(versionNumber() == 11000, "LZ4_versionNumber is 11000");
  Check(std::strcmp(versionString(), "1.10.0") == 0, "LZ4_versionString is 1.10.0");
  // The bound is n + n / 255 + 16, here 1000 + 3 + 16.
  Check(compressBound(1000) == 1019, "LZ4_compressBound(1000) is 1019");

  std::vector<char> src(100000);
  // A repeated phrase whose letters move up by one every 5000 bytes.
  for (size_t i = 0; i < src.size(); ++i) {
    // The modulo stays within the 14 letters, short of the terminating zero. The shift runs from 0
    // to 19.
    src[i] = static_cast<char>("texture block "[i % 14] + static_cast<int>(i / 5000));
  }
  // With the full bound as capacity, compression cannot fail for lack of room.
  std::vector<char> packed(static_cast<size_t>(compressBound(static_cast<int>(src.size()))));
  const int packedSize =
      compress(src.data(), packed.data(), static_cast<int>(src.size()), static_cast<int>(packed.size()));
  Check(packedSize > 0 && packedSize < static_cast<int>(src.size()) / 4, "LZ4_compress_default compresses");
  std::vector<char> out(src.size());
  Check(decompress(packed.data(), out.data(), packedSize, static_cast<int>(out.size())) == static_cast<int>(src.size()),
        "LZ4_decompress_safe returns the size");
  Check(out == src, "LZ4 round trip gives the input back");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::printf("usage: native_dll_check <path of bw_native.dll>\n");
    return 2;
  }
  HMODULE dll = LoadLibraryW(argv[1]);
  if (!dll) {
    std::printf("FAIL: LoadLibraryW, error %lu\n", GetLastError());
    return 1;
  }
  // Every name of bw_native.def, the list the DLL was linked with.
  for (const char* name : bw::native::kExportNames) {
    if (!GetProcAddress(dll, name)) {
      std::printf("FAIL: no export %s\n", name);
      ++g_failures;
    }
  }
  CheckPvrtc4(dll);
  CheckLz4(dll);
  // Comes last because the function pointers fetched from the DLL are invalid once it is unloaded.
  Check(FreeLibrary(dll) != 0, "FreeLibrary");
  if (g_failures == 0) std::printf("native_dll_check: all passed\n");
  return g_failures == 0 ? 0 : 1;
}
