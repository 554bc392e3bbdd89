// The SSSE3 kernel's entry, in a file compiled for SSSE3.
#include "pvrtc4_band_walker.h"
#include "pvrtc4_kernel_ssse3.h"
#include "pvrtc4_kernels.h"

namespace bw::pvrtc4 {

void DecodeImageSsse3(const uint8_t* blocks, const Grid& g, uint8_t* pixels) {
  DecodeBands<Ssse3Kernel>(blocks, g, pixels);
}

}  // namespace bw::pvrtc4
