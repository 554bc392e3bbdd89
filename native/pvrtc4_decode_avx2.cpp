// The AVX2 kernel's entry, in a file compiled for AVX2.
#include "pvrtc4_band_walker.h"
#include "pvrtc4_kernel_avx2.h"
#include "pvrtc4_kernels.h"

namespace bw::pvrtc4 {

void DecodeImageAvx2(const uint8_t* blocks, const Grid& g, uint8_t* pixels) {
  DecodeBands<Avx2Kernel>(blocks, g, pixels);
}

}  // namespace bw::pvrtc4
