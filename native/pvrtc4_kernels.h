// Whole-image entry of each kernel, for the grid of an accepted size. The SSSE3 and AVX2
// ones live in files of their own, compiled for those instruction sets, and may only be
// called on a CPU that has them.
#pragma once

#include <cstdint>

#include "pvrtc4_grid.h"

// SSE2 is part of x86-64, and of 32-bit x86 builds that ask for it.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define BW_PVRTC4_SSE2 1
#endif

namespace bw::pvrtc4 {

void DecodeImageScalar(const uint8_t* blocks, const Grid& g, uint8_t* pixels);
#if defined(BW_PVRTC4_SSE2)
void DecodeImageSse2(const uint8_t* blocks, const Grid& g, uint8_t* pixels);
#endif
// The build defines BW_PVRTC4_X86_64_KERNELS where it compiles these two files.
#if defined(BW_PVRTC4_X86_64_KERNELS)
void DecodeImageSsse3(const uint8_t* blocks, const Grid& g, uint8_t* pixels);
void DecodeImageAvx2(const uint8_t* blocks, const Grid& g, uint8_t* pixels);
#endif

}  // namespace bw::pvrtc4
