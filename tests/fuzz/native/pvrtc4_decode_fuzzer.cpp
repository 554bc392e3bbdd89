// Fuzzes the PVRTC 4 bpp decoder: the first two bytes choose the size (kept small), the
// rest fills the block array. Buffers have exactly the contract's sizes, so the sanitizers
// catch any access outside them; every kernel that this CPU runs must match the literal
// reference decoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bw_native.h"
#include "pvrtc4_decoder.h"
#include "pvrtc4_reference.h"

namespace {

// Mostly sizes that decode (1 to 16, or a power of two up to 512); sometimes any small
// signed value, which may be refused or empty.
int32_t SideFromByte(uint8_t b) {
  if (b & 0x80u) return static_cast<int32_t>(static_cast<int8_t>(b << 1)) / 2;
  if (b & 0x40u) return int32_t{16} << (b % 6);
  return 1 + (b % 16);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t width = SideFromByte(data[0]);
  const int32_t height = SideFromByte(data[1]);
  data += 2;
  size -= 2;

  const int64_t pw = PVRTC4_PADDED_SIDE(width);
  const int64_t ph = PVRTC4_PADDED_SIDE(height);
  const bool decodes = (pw & (pw - 1)) == 0 && (ph & (ph - 1)) == 0 && width > 0 && height > 0;
  if (decodes && int64_t{width} * height > 512 * 128) return 0;  // keep each run small

  std::vector<uint8_t> blocks(static_cast<size_t>(PVRTC4_INPUT_SIZE(width, height)));
  for (size_t i = 0; i < blocks.size(); ++i) blocks[i] = size ? data[i % size] : 0;
  const size_t pixelBytes = decodes ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4 : 16;

  std::vector<uint8_t> expected(pixelBytes, 0xA5);
  const int32_t result = bw::test::ReferencePvrtc4Decode(blocks.data(), width, height, expected.data());
  if (!decodes && expected != std::vector<uint8_t>(pixelBytes, 0xA5)) std::abort();
  const unsigned runnable = bw::pvrtc4::RunnableKernels();
  for (bw::pvrtc4::Kernel kernel : bw::pvrtc4::kKernels) {
    if ((runnable & (1u << static_cast<unsigned>(kernel))) == 0) continue;
    std::vector<uint8_t> out(pixelBytes, 0xA5);
    if (bw::pvrtc4::DecodeWith(kernel, blocks.data(), width, height, out.data()) != result) std::abort();
    if (out != expected) std::abort();
  }
  return 0;
}
