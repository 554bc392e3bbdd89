#include "pvrtc4_cpu_features.h"

#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <immintrin.h>
#include <intrin.h>
#define BW_CPUID_MSVC 1
#elif (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <cpuid.h>
#define BW_CPUID_GNU 1
#endif

#include <cstdint>

namespace bw::pvrtc4 {

namespace {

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

// XCR0, the register state that the OS saves on a context switch. Only valid when CPUID
// reports OSXSAVE. Written as an instruction rather than _xgetbv, which GCC only offers to
// code compiled with -mxsave.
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

CpuFeatures DetectCpuFeatures() {
  CpuFeatures f;
#if defined(BW_CPUID_MSVC) || defined(BW_CPUID_GNU)
  const uint32_t maxLeaf = Cpuid(0, 0).eax;
  if (maxLeaf < 1) return f;
  const Registers leaf1 = Cpuid(1, 0);
  f.sse2 = (leaf1.edx >> 26) & 1u;
  f.ssse3 = (leaf1.ecx >> 9) & 1u;
  const bool osxsave = (leaf1.ecx >> 27) & 1u;
  const bool avx = (leaf1.ecx >> 28) & 1u;
  // The OS must save both the SSE (bit 1) and the upper YMM (bit 2) state, or a thread
  // switch would lose the upper halves of the registers.
  const bool ymmSaved = osxsave && (ReadXcr0() & 6u) == 6u;
  const bool avx2 = maxLeaf >= 7 && ((Cpuid(7, 0).ebx >> 5) & 1u);
  f.avx2 = avx && ymmSaved && avx2;
#endif
  return f;
}

}  // namespace bw::pvrtc4
