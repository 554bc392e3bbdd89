// PVRTC 4 bpp decoding inside the library: the size rule and the choice of kernel.
// The exported entry point (bw_native.h) forwards here.
#pragma once

#include <cstdint>

namespace bw::pvrtc4 {

// Same contract as pvrtc4_decode, with the kernel chosen when the library is compiled.
int32_t Decode(const void* blocks, int32_t width, int32_t height, void* pixels);

// The portable kernel on every target, so that it can be checked where SSE2 is the default.
int32_t DecodeScalar(const void* blocks, int32_t width, int32_t height, void* pixels);

}  // namespace bw::pvrtc4
