// The dispatch: the size rule, then the kernel chosen once per process.
#include "pvrtc4_decoder.h"

#include <cstdlib>
#include <cstring>

#include "pvrtc4_area_walker.h"
#include "pvrtc4_grid.h"
#include "pvrtc4_kernel_scalar.h"
#include "pvrtc4_kernels.h"

#if defined(BW_PVRTC4_SSE2)
#include "pvrtc4_kernel_sse2.h"
#endif

namespace bw::pvrtc4 {

// Checks an image's size, builds its block grid and passes both to one whole-image kernel. Decode
// gets the kernel from ChosenKernel, which weighs the build's macros, the CPU's features and an
// environment variable, and DecodeWith then switches on it. The choice is kept for the process,
// while the size is checked on each call.
void DecodeImageScalar(const uint8_t* blocks, const Grid& g, uint8_t* pixels) {
  DecodeAreas<ScalarKernel>(blocks, g, pixels);
}

#if defined(BW_PVRTC4_SSE2)
void DecodeImageSse2(const uint8_t* blocks, const Grid& g, uint8_t* pixels) {
  DecodeAreas<Sse2Kernel>(blocks, g, pixels);
}
#endif

namespace {

// Scalar gives 1, Sse2 2, Ssse3 4 and Avx2 8, so a set of kernels fits in one unsigned.
constexpr unsigned Bit(Kernel kernel) { return 1u << static_cast<unsigned>(kernel); }

const char* ForcedKernelName() {
#if defined(_MSC_VER)
#pragma warning(suppress : 4996)  // getenv: read once, never kept past the choice
#endif
  return std::getenv(kForceKernelVariable);
}

}  // namespace

const char* KernelName(Kernel kernel) {
  switch (kernel) {
    case Kernel::Scalar: return "scalar";
    case Kernel::Sse2: return "sse2";
    case Kernel::Ssse3: return "ssse3";
    case Kernel::Avx2: return "avx2";
  }
  return "?";
}

unsigned RunnableKernels(const CpuFeatures& cpu) {
  // Scalar needs no CPU feature, so the mask is never empty.
  unsigned runnable = Bit(Kernel::Scalar);
#if defined(BW_PVRTC4_SSE2)
  // An x86-64 build may assume SSE2; a 32-bit one compiled for it asks the CPU all the same.
  if (cpu.sse2) runnable |= Bit(Kernel::Sse2);
#endif
#if defined(BW_PVRTC4_X86_64_KERNELS)
  if (cpu.ssse3) runnable |= Bit(Kernel::Ssse3);
  if (cpu.avx2) runnable |= Bit(Kernel::Avx2);
#endif
  // With neither macro defined nothing above reads cpu; the cast avoids an unused-parameter
  // warning.
  static_cast<void>(cpu);
  return runnable;
}

unsigned RunnableKernels() { return RunnableKernels(DetectCpuFeatures()); }

Kernel ChooseKernel(unsigned runnable, const char* forced) {
  if (forced != nullptr) {
    for (Kernel k : kKernels) {
      // An unknown name, or one whose bit is clear, is ignored without an error and the loop below
      // decides.
      if ((runnable & Bit(k)) != 0 && std::strcmp(forced, KernelName(k)) == 0) return k;
    }
  }
  Kernel best = Kernel::Scalar;
  for (Kernel k : kKernels) {
    // The last hit wins, so this relies on the order of kKernels: mask 7 gives Ssse3.
    if ((runnable & Bit(k)) != 0) best = k;
  }
  return best;
}

Kernel ChosenKernel() {
  // A local static is initialised once, even when several threads make the first call together.
  static const Kernel chosen = ChooseKernel(RunnableKernels(), ForcedKernelName());
  return chosen;
}

int32_t DecodeWith(Kernel kernel, const void* blocks, int32_t width, int32_t height, void* pixels) {
  // Neither pointer is used before the size passes, and an empty image returns 0 just as a decoded
  // one does.
  switch (CheckSize(width, height)) {
    case SizeCheck::Refused: return -1;
    case SizeCheck::NothingToDo: return 0;
    case SizeCheck::Decode: break;
  }
  const auto* in = static_cast<const uint8_t*>(blocks);
  auto* out = static_cast<uint8_t*>(pixels);
  const Grid g = MakeGrid(width, height);
  switch (kernel) {
#if defined(BW_PVRTC4_X86_64_KERNELS)
    case Kernel::Avx2: DecodeImageAvx2(in, g, out); return 0;
    case Kernel::Ssse3: DecodeImageSsse3(in, g, out); return 0;
#endif
#if defined(BW_PVRTC4_SSE2)
    case Kernel::Sse2: DecodeImageSse2(in, g, out); return 0;
#endif
    // Also takes a kernel whose case this build leaves out.
    default: DecodeImageScalar(in, g, out); return 0;
  }
}

int32_t Decode(const void* blocks, int32_t width, int32_t height, void* pixels) {
  return DecodeWith(ChosenKernel(), blocks, width, height, pixels);
}

}  // namespace bw::pvrtc4
