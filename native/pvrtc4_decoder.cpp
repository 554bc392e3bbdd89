#include "pvrtc4_decoder.h"

#include "pvrtc4_area_walker.h"
#include "pvrtc4_grid.h"
#include "pvrtc4_kernel_scalar.h"

// SSE2 is part of x86-64, and of 32-bit x86 builds that ask for it.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define BW_PVRTC4_SSE2 1
#include "pvrtc4_kernel_sse2.h"
#endif

namespace bw::pvrtc4 {

namespace {

template <class Kernel>
int32_t DecodeWith(const void* blocks, int32_t width, int32_t height, void* pixels) {
  switch (CheckSize(width, height)) {
    case SizeCheck::Refused: return -1;
    case SizeCheck::NothingToDo: return 0;
    case SizeCheck::Decode: break;
  }
  DecodeAreas<Kernel>(static_cast<const uint8_t*>(blocks), MakeGrid(width, height), static_cast<uint8_t*>(pixels));
  return 0;
}

}  // namespace

int32_t Decode(const void* blocks, int32_t width, int32_t height, void* pixels) {
#if defined(BW_PVRTC4_SSE2)
  return DecodeWith<Sse2Kernel>(blocks, width, height, pixels);
#else
  return DecodeWith<ScalarKernel>(blocks, width, height, pixels);
#endif
}

int32_t DecodeScalar(const void* blocks, int32_t width, int32_t height, void* pixels) {
  return DecodeWith<ScalarKernel>(blocks, width, height, pixels);
}

}  // namespace bw::pvrtc4
