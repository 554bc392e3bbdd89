// The decoder's fixed cases run on every decoder: the library's export, each of the
// library's kernels that this CPU runs, and the literal reference (which makes the
// reference trustworthy as the oracle of the randomized cross-check below).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "bw_native.h"
#include "pvrtc4_decoder.h"
#include "pvrtc4_reference.h"
#include "pvrtc4_test_blocks.h"

namespace bw::test {
namespace {

using bw::pvrtc4::Kernel;
using DecodeFn = int32_t (*)(const void*, int32_t, int32_t, void*);

struct Decoder {
  const char* name;
  DecodeFn decode;
  bool runs;  // false for a kernel that this CPU cannot run
};

void PrintTo(const Decoder& d, std::ostream* os) { *os << d.name; }

template <Kernel kKernel>
int32_t DecodeWithKernel(const void* blocks, int32_t width, int32_t height, void* pixels) {
  return bw::pvrtc4::DecodeWith(kKernel, blocks, width, height, pixels);
}

bool Runs(Kernel kernel) { return (bw::pvrtc4::RunnableKernels() & (1u << static_cast<unsigned>(kernel))) != 0; }

const Decoder kDecoders[] = {
    {"Export", &pvrtc4_decode, true},
    {"ScalarKernel", &DecodeWithKernel<Kernel::Scalar>, Runs(Kernel::Scalar)},
    {"Sse2Kernel", &DecodeWithKernel<Kernel::Sse2>, Runs(Kernel::Sse2)},
    {"Ssse3Kernel", &DecodeWithKernel<Kernel::Ssse3>, Runs(Kernel::Ssse3)},
    {"Avx2Kernel", &DecodeWithKernel<Kernel::Avx2>, Runs(Kernel::Avx2)},
    {"Reference", &ReferencePvrtc4Decode, true},
};

class Pvrtc4Decode : public testing::TestWithParam<Decoder> {
 protected:
  void SetUp() override {
    if (!GetParam().runs) GTEST_SKIP() << "this CPU cannot run " << GetParam().name;
  }

  // Decodes into a buffer of exactly width x height x 4 bytes plus a canary tail.
  std::vector<uint8_t> Decode(const std::vector<uint8_t>& blocks, int32_t width, int32_t height) {
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::vector<uint8_t> out(size + kCanary, 0xA5);
    EXPECT_EQ(0, GetParam().decode(blocks.data(), width, height, out.data()));
    for (size_t i = size; i < out.size(); ++i) {
      EXPECT_EQ(0xA5, out[i]) << "written past the image at byte " << i;
    }
    out.resize(size);
    return out;
  }

  static constexpr size_t kCanary = 64;
};

std::string PixelAt(const std::vector<uint8_t>& out, int32_t width, int x, int y) {
  const uint8_t* p = &out[4 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x))];
  return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
}

// --- Size rule: result, and nothing written on any refusal or empty size.

struct SizeCase {
  int32_t width;
  int32_t height;
  int32_t result;
};

TEST_P(Pvrtc4Decode, SizesThatDecodeNothingWriteNothing) {
  // clang-format off
  const SizeCase cases[] = {
      {0, 8, 0},   {8, 0, 0},   {-4, 8, 0},  {8, -4, 0},  {0, 0, 0},     {-1, -1, 0},  {INT32_MIN, 16, 0},
      {12, 8, -1}, {9, 8, -1},  {8, 12, -1}, {12, 0, -1}, {0, 12, -1},   {7, 9, -1},   {100, 16, -1},
      {16, 100, -1}, {INT32_MAX, 8, -1}, {8, INT32_MAX, -1}, {-4, 12, -1}, {1 << 30, 3 << 28, -1},
  };
  // clang-format on
  const std::vector<uint8_t> blocks(4096, 0x5A);
  for (const SizeCase& c : cases) {
    std::vector<uint8_t> out(4096, 0xC3);
    EXPECT_EQ(c.result, GetParam().decode(blocks.data(), c.width, c.height, out.data()))
        << c.width << " x " << c.height;
    EXPECT_EQ(std::vector<uint8_t>(4096, 0xC3), out) << c.width << " x " << c.height;
  }
}

TEST_P(Pvrtc4Decode, SmallAndPaddedSizesDecode) {
  const SizeCase cases[] = {{1, 1, 0}, {4, 4, 0}, {7, 8, 0}, {8, 7, 0}, {3, 5, 0}, {1, 16, 0}, {16, 1, 0}, {8, 8, 0}};
  for (const SizeCase& c : cases) {
    const std::vector<uint8_t> blocks = UniformBlocks(c.width, c.height, 0, OpaqueA(0, 0, 0) | OpaqueB(0, 0, 0));
    const std::vector<uint8_t> out = Decode(blocks, c.width, c.height);
    for (size_t i = 0; i < out.size(); i += 4) {
      ASSERT_EQ("0,0,0,255", PixelAt(out, 1, static_cast<int>(i / 4), 0)) << c.width << " x " << c.height;
    }
  }
}

// Every block alike: its modulation word, its colour word, and the pixel expected everywhere.
struct UniformBlockCase {
  const char* what;
  uint32_t modulation;
  uint32_t colour;
  const char* pixel;
};

// --- Uniform inputs give uniform outputs.

TEST_P(Pvrtc4Decode, UniformInputs) {
  const UniformBlockCase cases[] = {
      {"all zero bytes", 0, 0, "0,0,0,0"},
      {"all 0xFF bytes", 0xFFFFFFFFu, 0xFFFFFFFFu, "255,255,255,255"},
      {"opaque black", 0, 0x80008000u, "0,0,0,255"},
  };
  const SizeCase sizes[] = {{1, 1, 0}, {5, 3, 0}, {8, 8, 0}, {32, 16, 0}, {16, 64, 0}};
  for (const UniformBlockCase& c : cases) {
    for (const SizeCase& s : sizes) {
      const std::vector<uint8_t> out =
          Decode(UniformBlocks(s.width, s.height, c.modulation, c.colour), s.width, s.height);
      for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
          ASSERT_EQ(c.pixel, PixelAt(out, s.width, x, y)) << c.what << ", " << s.width << " x " << s.height;
        }
      }
    }
  }
}

// --- Identical blocks: the bilinear step returns the block colours, the blend truncates.

TEST_P(Pvrtc4Decode, BlendOfIdenticalBlocks) {
  const uint32_t whiteAndRed = TranslucentA(7, 15, 15, 7) | OpaqueB(31, 0, 0);
  const UniformBlockCase cases[] = {
      {"standard, index 1 (m = 3)", AllIndices(1), whiteAndRed, "255,159,159,255"},
      {"punch-through, index 2: mean colour, alpha 0", AllIndices(2), whiteAndRed | 1u, "255,127,127,0"},
      {"punch-through, index 3: colour B with its alpha", AllIndices(3), whiteAndRed | 1u, "255,0,0,255"},
      {"punch-through, index 3, translucent B", AllIndices(3),
       TranslucentA(7, 15, 15, 7) | TranslucentB(3, 1, 2, 3) | 1u, "17,34,51,109"},
      {"punch-through, index 1 (m = 4)", AllIndices(1), TranslucentA(2, 4, 8, 3) | OpaqueB(0, 31, 0) | 1u,
       "34,195,54,164"},
      {"standard, index 2 (m = 5)", AllIndices(2), OpaqueA(8, 16, 5) | TranslucentB(5, 9, 0, 15), "120,49,190,209"},
      {"standard, index 0: colour A", AllIndices(0), OpaqueA(1, 2, 9) | OpaqueB(31, 31, 31), "8,16,156,255"},
  };
  for (const UniformBlockCase& c : cases) {
    const std::vector<uint8_t> out = Decode(UniformBlocks(16, 8, c.modulation, c.colour), 16, 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) ASSERT_EQ(c.pixel, PixelAt(out, 16, x, y)) << c.what;
    }
  }
}

// --- Bilinear reconstruction with wrap-around on an 8 x 8 image.

TEST_P(Pvrtc4Decode, BilinearWeightsWithWrapAround) {
  const int kRed[8][8] = {
      {64, 96, 128, 96, 64, 32, 0, 32},   {96, 143, 191, 143, 96, 48, 0, 48}, {128, 191, 255, 191, 128, 64, 0, 64},
      {96, 143, 191, 143, 96, 48, 0, 48}, {64, 96, 128, 96, 64, 32, 0, 32},   {32, 48, 64, 48, 32, 16, 0, 16},
      {0, 0, 0, 0, 0, 0, 0, 0},           {32, 48, 64, 48, 32, 16, 0, 16},
  };
  std::vector<uint8_t> blocks = UniformBlocks(8, 8, 0, OpaqueA(0, 0, 0) | 0x12345678u << 16);
  SetBlock(blocks, 0, 0, OpaqueA(31, 31, 15) | 0xCAFEu << 16);
  const std::vector<uint8_t> out = Decode(blocks, 8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::string v = std::to_string(kRed[y][x]);
      std::string expected = v;
      expected.append(",").append(v).append(",").append(v).append(",255");
      EXPECT_EQ(expected, PixelAt(out, 8, x, y)) << "x " << x << " y " << y;
    }
  }
}

// --- A 1 x 1 image mixes all four blocks equally and takes the first block's index 0.

TEST_P(Pvrtc4Decode, OnePixelImage) {
  std::vector<uint8_t> blocks(32);
  const uint32_t a = OpaqueA(0, 0, 0);
  // Bits 0-1 hold the top-left pixel's index; the other indices differ so that a wrong
  // pick shows.
  SetBlock(blocks, 0, 0xFFFFFFF7u, a | OpaqueB(0, 0, 0));
  SetBlock(blocks, 1, 0, a | OpaqueB(31, 0, 0));
  SetBlock(blocks, 2, 0, a | OpaqueB(0, 31, 0));
  SetBlock(blocks, 3, 0, a | TranslucentB(0, 0, 0, 15));
  std::vector<uint8_t> out = Decode(blocks, 1, 1);
  // Index 3: pure colour B, each block weighing 4; alpha (4 · 255 · 3 + 8) / 16 = 191.
  EXPECT_EQ("64,64,64,191", PixelAt(out, 1, 0, 0));

  SetBlock(blocks, 0, 0xFFFFFFF4u, a | OpaqueB(0, 0, 0));  // index 0: pure colour A
  out = Decode(blocks, 1, 1);
  EXPECT_EQ("0,0,0,255", PixelAt(out, 1, 0, 0));
}

// --- Block order: twiddled, the row on the even bits, the longer axis above.

TEST_P(Pvrtc4Decode, TwiddledBlockOrder) {
  struct Case {
    int32_t width;
    int32_t height;
    int order[16][2];  // memory index -> column, row
    uint32_t count;
  };
  // clang-format off
  const Case cases[] = {
      {16, 8, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}, 8},
      {8, 16, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}}, 8},
      {16, 16, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3},
                {2, 0}, {2, 1}, {3, 0}, {3, 1}, {2, 2}, {2, 3}, {3, 2}, {3, 3}}, 16},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::vector<uint8_t> blocks(static_cast<size_t>(PVRTC4_INPUT_SIZE(c.width, c.height)));
    for (uint32_t k = 0; k < c.count; ++k) SetBlock(blocks, k, 0, OpaqueA(k + 1, 31 - k, 0));
    const std::vector<uint8_t> out = Decode(blocks, c.width, c.height);
    for (uint32_t k = 0; k < c.count; ++k) {
      // The pixel two right and two down of a block's corner shows that block alone.
      const int x = 4 * c.order[k][0] + 2;
      const int y = 4 * c.order[k][1] + 2;
      const uint32_t red = ((k + 1) << 3) | ((k + 1) >> 2);
      const uint32_t green = ((31 - k) << 3) | ((31 - k) >> 2);
      EXPECT_EQ(std::to_string(red) + "," + std::to_string(green) + ",0,255", PixelAt(out, c.width, x, y))
          << c.width << " x " << c.height << ", memory index " << k;
    }
  }
}

std::string DecoderName(const testing::TestParamInfo<Decoder>& instance) { return instance.param.name; }
INSTANTIATE_TEST_SUITE_P(AllDecoders, Pvrtc4Decode, testing::ValuesIn(kDecoders), DecoderName);

// --- Widening rule of opaque colour A's blue: both of its written forms agree.

TEST(Pvrtc4Widening, OpaqueBlueOfColourAMatchesFiveBitForm) {
  for (uint32_t v = 0; v < 16; ++v) {
    const uint32_t five = (v << 1) | (v >> 3);
    EXPECT_EQ((v << 4) | (v & 8u) | (v >> 1), (five << 3) | (five >> 2)) << v;
  }
}

// --- The input size macro of bw_native.h, against sizes worked out by hand.

static_assert(std::is_same<decltype(PVRTC4_INPUT_SIZE(1, 1)), uint64_t>::value, "a uint64_t for every size");
static_assert(PVRTC4_INPUT_SIZE(8, 8) == 32, "a constant expression, fit to size a static array");

TEST(Pvrtc4InputSize, PaddedGridBytes) {
  struct Case {
    int32_t width;
    int32_t height;
    uint64_t bytes;
  };
  const Case cases[] = {
      {1, 1, 32},
      {4, 4, 32},
      {7, 3, 32},
      {8, 8, 32},
      {16, 8, 64},
      {8, 16, 64},
      {16, 16, 128},
      {32, 16, 256},
      {1024, 1, 4096},
      {1, 1024, 4096},
      {2048, 4, 8192},
      {4096, 16, 32768},
      {1024, 1024, 524288},
      {1 << 30, 1 << 30, 576460752303423488u},
      // Sizes that the decoder refuses or leaves alone still get the formula's value.
      {9, 17, 76},
      {12, 8, 48},
      {100, 16, 800},
      {0, 8, 32},
      {8, -4, 32},
      {INT32_MIN, INT32_MIN, 32},
      {INT32_MAX, INT32_MAX, 2305843007066210304u},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bytes, PVRTC4_INPUT_SIZE(c.width, c.height)) << c.width << " x " << c.height;
}

// --- Randomized cross-check of the library's kernels against the reference.

TEST(Pvrtc4CrossCheck, KernelsMatchReferenceOnRandomBlocks) {
  for (const Decoder& d : kDecoders) {
    if (!d.runs) std::printf("[ NOTE     ] this CPU cannot run %s: not checked\n", d.name);
  }
  std::mt19937 random(20240611);
  for (const ImageSize& s : CrossCheckSizes()) {
    const size_t bytes = static_cast<size_t>(PVRTC4_INPUT_SIZE(s.width, s.height));
    // One byte of offset: the block array needs no alignment.
    std::vector<uint8_t> input(bytes + 1);
    for (uint8_t& b : input) b = static_cast<uint8_t>(random());
    const uint8_t* blocks = input.data() + 1;

    const size_t width = static_cast<size_t>(s.width);
    const size_t size = width * static_cast<size_t>(s.height) * 4;
    std::vector<uint8_t> expected(size);
    ASSERT_EQ(0, ReferencePvrtc4Decode(blocks, s.width, s.height, expected.data()));

    for (const Decoder& d : kDecoders) {
      if (!d.runs) continue;
      // Two different fillings prove every byte is written; the tail proves none beyond.
      for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}}) {
        std::vector<uint8_t> out(size + 64, fill);
        ASSERT_EQ(0, d.decode(blocks, s.width, s.height, out.data()));
        ASSERT_EQ(std::vector<uint8_t>(64, fill), std::vector<uint8_t>(out.end() - 64, out.end()))
            << d.name << " wrote past " << s.width << " x " << s.height;
        out.resize(size);
        if (out != expected) {
          size_t i = 0;
          while (out[i] == expected[i]) ++i;
          FAIL() << d.name << " differs at " << s.width << " x " << s.height << ", pixel " << i / 4 << " ("
                 << (i / 4) % width << ", " << (i / 4) / width << ")";
        }
      }
    }
  }
}

// --- The kernel choice: the fastest runnable kernel, unless the tests force a runnable one.

TEST(Pvrtc4KernelChoice, FastestRunnableUnlessARunnableOneIsForced) {
  constexpr unsigned kScalar = 1u << static_cast<unsigned>(Kernel::Scalar);
  constexpr unsigned kSse2 = 1u << static_cast<unsigned>(Kernel::Sse2);
  constexpr unsigned kSsse3 = 1u << static_cast<unsigned>(Kernel::Ssse3);
  constexpr unsigned kAvx2 = 1u << static_cast<unsigned>(Kernel::Avx2);
  struct Case {
    unsigned runnable;
    const char* forced;
    Kernel expected;
  };
  // clang-format off
  const Case cases[] = {
      {kScalar, nullptr, Kernel::Scalar},
      {kScalar | kSse2, nullptr, Kernel::Sse2},
      {kScalar | kSse2 | kSsse3, nullptr, Kernel::Ssse3},
      {kScalar | kSse2 | kSsse3 | kAvx2, nullptr, Kernel::Avx2},
      {kScalar | kSse2 | kAvx2, nullptr, Kernel::Avx2},           // AVX2 does not depend on the SSSE3 bit
      {kScalar | kSse2 | kSsse3 | kAvx2, "scalar", Kernel::Scalar},
      {kScalar | kSse2 | kSsse3 | kAvx2, "sse2", Kernel::Sse2},
      {kScalar | kSse2 | kSsse3 | kAvx2, "ssse3", Kernel::Ssse3},
      {kScalar | kSse2 | kSsse3 | kAvx2, "avx2", Kernel::Avx2},
      {kScalar | kSse2 | kSsse3, "avx2", Kernel::Ssse3},           // forced but not runnable: the fastest
      {kScalar | kSse2, "ssse3", Kernel::Sse2},
      {kScalar | kSse2 | kSsse3 | kAvx2, "", Kernel::Avx2},
      {kScalar | kSse2 | kSsse3 | kAvx2, "AVX2", Kernel::Avx2},     // names are exact
      {kScalar | kSse2 | kSsse3 | kAvx2, "sse", Kernel::Avx2},
      {kScalar | kSse2 | kSsse3 | kAvx2, "sse2 ", Kernel::Avx2},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, bw::pvrtc4::ChooseKernel(c.runnable, c.forced))
        << "runnable " << c.runnable << ", forced " << (c.forced ? c.forced : "(none)");
  }
}

// The variable reaches the choice: ctest runs this program once per kernel with it set.
TEST(Pvrtc4KernelChoice, ForcedKernelIsTheChosenOne) {
  const char* forced = std::getenv(bw::pvrtc4::kForceKernelVariable);
  if (forced == nullptr) GTEST_SKIP() << bw::pvrtc4::kForceKernelVariable << " is not set";
  for (Kernel k : bw::pvrtc4::kKernels) {
    if (std::strcmp(forced, bw::pvrtc4::KernelName(k)) != 0) continue;
    if (!Runs(k)) GTEST_SKIP() << "this CPU cannot run " << forced;
    EXPECT_STREQ(forced, bw::pvrtc4::KernelName(bw::pvrtc4::ChosenKernel()));
    return;
  }
  FAIL() << bw::pvrtc4::kForceKernelVariable << "=" << forced << " names no kernel";
}

}  // namespace
}  // namespace bw::test
