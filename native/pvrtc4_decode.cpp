// The library's own export.
#include "bw_native.h"

#include "pvrtc4_decoder.h"

// Exposes the decoder under an unmangled C name, returning Decode's status unchanged.
extern "C" BW_NATIVE_API int32_t pvrtc4_decode(const void* blocks, int32_t width, int32_t height, void* pixels) {
  return bw::pvrtc4::Decode(blocks, width, height, pixels);
}
