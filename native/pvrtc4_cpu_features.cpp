#include "pvrtc4_cpu_features.h"

#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <immintrin.h>
#include <intrin.h>
#define BW_CPUID_MSVC 1
#elif (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <cpuid.h>
#define BW_CPUID_GNU 1
#endif

namespace bw::pvrtc4 {

namespace {

// Where CPUID reports each feature.
constexpr unsigned kLeaf1EdxSse2 = 26;
constexpr unsigned kLeaf1EcxSsse3 = 9;
constexpr unsigned kLeaf1EcxOsxsave = 27;  // XGETBV may be used, and XCR0 is meaningful
constexpr unsigned kLeaf1EcxAvx = 28;
constexpr unsigned kLeaf7EbxAvx2 = 5;
// XCR0: the SSE (bit 1) and upper YMM (bit 2) state. Without both a thread switch would lose
// the upper halves of the registers.
constexpr uint64_t kXcr0SseAndYmm = 0x6;

constexpr bool BitSet(uint64_t value, unsigned bit) { return ((value >> bit) & 1u) != 0; }

#if defined(BW_CPUID_MSVC) || defined(BW_CPUID_GNU)

struct Registers {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

Registers Cpuid(uint32_t leaf, uint32_t subleaf) {
  Registers r;
#if defined(BW_CPUID_MSVC)
  int v[4];
  __cpuidex(v, static_cast<int>(leaf), static_cast<int>(subleaf));
  r = Registers{static_cast<uint32_t>(v[0]), static_cast<uint32_t>(v[1]), static_cast<uint32_t>(v[2]),
                static_cast<uint32_t>(v[3])};
#else
  __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
#endif
  return r;
}

// Written as an instruction rather than _xgetbv, which GCC only offers to code compiled
// with -mxsave. Faults unless OSXSAVE is reported.
uint64_t ReadXcr0() {
#if defined(BW_CPUID_MSVC)
  return _xgetbv(0);
#else
  uint32_t low = 0;
  uint32_t high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (uint64_t{high} << 32) | low;
#endif
}

#endif

}  // namespace

CpuFeatures FeaturesFromReport(const CpuReport& report) {
  CpuFeatures f;
  if (report.maxLeaf < 1) return f;
  f.sse2 = BitSet(report.leaf1Edx, kLeaf1EdxSse2);
  f.ssse3 = BitSet(report.leaf1Ecx, kLeaf1EcxSsse3);
  const bool osxsave = BitSet(report.leaf1Ecx, kLeaf1EcxOsxsave);
  const bool avx = BitSet(report.leaf1Ecx, kLeaf1EcxAvx);
  const bool ymmSaved = osxsave && (report.xcr0 & kXcr0SseAndYmm) == kXcr0SseAndYmm;
  const bool avx2 = report.maxLeaf >= 7 && BitSet(report.leaf7Ebx, kLeaf7EbxAvx2);
  f.avx2 = avx && ymmSaved && avx2;
  return f;
}

CpuFeatures DetectCpuFeatures() {
  CpuReport report;
#if defined(BW_CPUID_MSVC) || defined(BW_CPUID_GNU)
  report.maxLeaf = Cpuid(0, 0).eax;
  if (report.maxLeaf >= 1) {
    const Registers leaf1 = Cpuid(1, 0);
    report.leaf1Ecx = leaf1.ecx;
    report.leaf1Edx = leaf1.edx;
    if (BitSet(leaf1.ecx, kLeaf1EcxOsxsave)) report.xcr0 = ReadXcr0();
  }
  if (report.maxLeaf >= 7) report.leaf7Ebx = Cpuid(7, 0).ebx;
#endif
  return FeaturesFromReport(report);
}

}  // namespace bw::pvrtc4
