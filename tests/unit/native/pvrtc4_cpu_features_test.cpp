// The decoder's choice of instruction sets, from CPUID and XCR0 as CPUs and systems other
// than this one report them. The bit positions are written out here from the processor
// manuals, not taken from the code under test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pvrtc4_cpu_features.h"
#include "pvrtc4_decoder.h"

namespace bw::test {
namespace {

using bw::pvrtc4::CpuFeatures;
using bw::pvrtc4::CpuReport;
using bw::pvrtc4::Kernel;

// Leaf 1 EDX.
constexpr uint32_t kSse2 = 1u << 26;
// Leaf 1 ECX.
constexpr uint32_t kSse3 = 1u << 0;
constexpr uint32_t kSsse3 = 1u << 9;
constexpr uint32_t kOsxsave = 1u << 27;
constexpr uint32_t kAvx = 1u << 28;
// Leaf 7 EBX.
constexpr uint32_t kAvx2 = 1u << 5;
// XCR0: x87, SSE and upper YMM state; the three AVX-512 states.
constexpr uint64_t kX87 = 1u << 0;
constexpr uint64_t kSseState = 1u << 1;
constexpr uint64_t kYmmState = 1u << 2;
constexpr uint64_t kAvx512States = 7u << 5;

constexpr uint32_t kAvx2Ecx = kSse3 | kSsse3 | kOsxsave | kAvx;
constexpr uint64_t kAvxXcr0 = kX87 | kSseState | kYmmState;

std::string Names(const CpuFeatures& f) {
  std::string names;
  if (f.sse2) names += "sse2 ";
  if (f.ssse3) names += "ssse3 ";
  if (f.avx2) names += "avx2 ";
  return names.empty() ? "none" : names.substr(0, names.size() - 1);
}

TEST(Pvrtc4CpuFeatures, FromCpuidLeavesAndXcr0) {
  struct Case {
    const char* what;
    CpuReport report;  // maxLeaf, leaf 1 ECX, leaf 1 EDX, leaf 7 EBX, XCR0
    const char* features;
  };
  // clang-format off
  const Case cases[] = {
      {"AVX2, and the OS saves the YMM state", {7, kAvx2Ecx, kSse2, kAvx2, kAvxXcr0}, "sse2 ssse3 avx2"},
      {"a later CPU, higher leaves and AVX-512 state", {0x1F, kAvx2Ecx, kSse2, 0xFFFFFFFFu, kAvxXcr0 | kAvx512States},
       "sse2 ssse3 avx2"},
      {"XCR0 without the YMM state", {7, kAvx2Ecx, kSse2, kAvx2, kX87 | kSseState}, "sse2 ssse3"},
      {"XCR0 with the YMM but not the SSE state", {7, kAvx2Ecx, kSse2, kAvx2, kX87 | kYmmState}, "sse2 ssse3"},
      {"XCR0 empty", {7, kAvx2Ecx, kSse2, kAvx2, 0}, "sse2 ssse3"},
      {"OSXSAVE clear: XCR0 means nothing", {7, kAvx2Ecx & ~kOsxsave, kSse2, kAvx2, kAvxXcr0}, "sse2 ssse3"},
      {"AVX clear", {7, kAvx2Ecx & ~kAvx, kSse2, kAvx2, kAvxXcr0}, "sse2 ssse3"},
      {"AVX2 clear, every other bit of leaf 7 set", {7, kAvx2Ecx, kSse2, ~kAvx2, kAvxXcr0}, "sse2 ssse3"},
      {"maximum leaf 6: leaf 7 is not reported", {6, kAvx2Ecx, kSse2, kAvx2, kAvxXcr0}, "sse2 ssse3"},
      {"maximum leaf 0: leaf 1 is not reported", {0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, ~uint64_t{0}}, "none"},
      {"SSE3 without SSSE3", {1, kSse3, kSse2, 0, 0}, "sse2"},
      {"SSSE3 without AVX", {1, kSse3 | kSsse3, kSse2, 0, 0}, "sse2 ssse3"},
      {"a CPU without SSE2", {1, 0, kSse2 - 1, 0, 0}, "none"},
      {"every bit but the ones that count", {7, ~(kSsse3 | kAvx), ~kSse2, ~kAvx2, ~uint64_t{0}}, "none"},
      {"nothing at all", {}, "none"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(c.features, Names(bw::pvrtc4::FeaturesFromReport(c.report))) << c.what;
}

TEST(Pvrtc4CpuFeatures, RunnableKernelsOfX86Builds) {
#if !defined(__x86_64__) && !defined(_M_X64)
  GTEST_SKIP() << "only x86-64 builds have every kernel";
#endif
  constexpr unsigned kScalar = 1u << static_cast<unsigned>(Kernel::Scalar);
  constexpr unsigned kSse2Kernel = 1u << static_cast<unsigned>(Kernel::Sse2);
  constexpr unsigned kSsse3Kernel = 1u << static_cast<unsigned>(Kernel::Ssse3);
  constexpr unsigned kAvx2Kernel = 1u << static_cast<unsigned>(Kernel::Avx2);
  struct Case {
    CpuFeatures cpu;  // sse2, ssse3, avx2
    unsigned runnable;
  };
  const Case cases[] = {
      {{false, false, false}, kScalar},
      {{true, false, false}, kScalar | kSse2Kernel},
      {{true, true, false}, kScalar | kSse2Kernel | kSsse3Kernel},
      {{true, true, true}, kScalar | kSse2Kernel | kSsse3Kernel | kAvx2Kernel},
      {{true, false, true}, kScalar | kSse2Kernel | kAvx2Kernel},
  };
  for (const Case& c : cases) EXPECT_EQ(c.runnable, bw::pvrtc4::RunnableKernels(c.cpu)) << Names(c.cpu);
}

}  // namespace
}  // namespace bw::test
