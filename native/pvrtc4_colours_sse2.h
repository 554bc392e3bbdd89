// Colour decode shared by the SSE2, SSSE3 and AVX2 kernels: both colours of a block widened
// to 8 bits, in one vector of eight 16-bit lanes interleaved A red, B red, A green, B green,
// A blue, B blue, A alpha, B alpha. The bilinear step then runs on all eight channels at
// once, and packing the lanes to bytes gives the (A, B) byte pairs of each channel that a
// blend by multiply-add wants.
//
// Everything here has internal linkage: the kernels' files are compiled for different
// instruction sets, and must not share one compiled copy.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace bw::pvrtc4 {

namespace colours_detail {

// Every channel is a k-bit field at bit s of its colour's 16-bit half, widened by bit
// replication. Per lane: multiply by 2^(16-s-k) to push the field to the top of the lane,
// mask off what lies below it, and take the high half of a product with a constant that
// repeats the field's bits: 264 = 33·8 (5 bits), 272 = 17·16 (4 bits), 292 = 73·4 (3 bits),
// 510 = 255·2 (the opaque flag itself, giving alpha 255).
struct FieldSet {
  uint16_t shiftUp[8];
  uint16_t mask[8];
  uint16_t widen[8];
};

struct Field {
  int start;
  int bits;
};

static constexpr uint16_t WidenFactor(int bits) { return bits == 5 ? 264 : bits == 4 ? 272 : bits == 3 ? 292 : 510; }

// Channel order red, green, blue, alpha. The blue of opaque colour A reads bits 0-4 of a
// word whose bit 0 was replaced by bit 4 (see DecodeColours), which makes it a 5-bit field.
constexpr Field kOpaqueA[4] = {{10, 5}, {5, 5}, {0, 5}, {15, 1}};
constexpr Field kTranslucentA[4] = {{8, 4}, {4, 4}, {1, 3}, {12, 3}};
constexpr Field kOpaqueB[4] = {{10, 5}, {5, 5}, {0, 5}, {15, 1}};
constexpr Field kTranslucentB[4] = {{8, 4}, {4, 4}, {0, 4}, {12, 3}};

static constexpr FieldSet MakeFieldSet(const Field* a, const Field* b) {
  FieldSet set{};
  for (int ch = 0; ch < 4; ++ch) {
    const Field f[2] = {a[ch], b[ch]};
    for (int half = 0; half < 2; ++half) {
      const int lane = 2 * ch + half;
      set.shiftUp[lane] = static_cast<uint16_t>(1u << (16 - f[half].start - f[half].bits));
      set.mask[lane] = static_cast<uint16_t>(0xFFFFu << (16 - f[half].bits));
      set.widen[lane] = WidenFactor(f[half].bits);
    }
  }
  return set;
}

// Indexed by the opaque flags: bit 0 colour A's, bit 1 colour B's.
alignas(16) constexpr FieldSet kFieldSets[4] = {
    MakeFieldSet(kTranslucentA, kTranslucentB), MakeFieldSet(kOpaqueA, kTranslucentB),
    MakeFieldSet(kTranslucentA, kOpaqueB), MakeFieldSet(kOpaqueA, kOpaqueB)};

static inline __m128i Load(const void* p) { return _mm_load_si128(static_cast<const __m128i*>(p)); }

}  // namespace colours_detail

// Both colours of a block's colour word, widened to 8 bits in 16-bit lanes (see above).
static inline __m128i DecodeColours(uint32_t colourWord) {
  using namespace colours_detail;
  // Bit 0 (the mode) is no part of any colour; putting bit 4 there turns the 4-bit blue of
  // opaque colour A into the 5-bit value that its widening rule describes.
  const uint32_t word = (colourWord & ~1u) | ((colourWord >> 4) & 1u);
  const FieldSet& set = kFieldSets[((colourWord >> 15) & 1u) | ((colourWord >> 30) & 2u)];
  __m128i v = _mm_set1_epi32(static_cast<int>(word));  // lanes: A half, B half, repeated
  v = _mm_mullo_epi16(v, Load(set.shiftUp));
  v = _mm_and_si128(v, Load(set.mask));
  return _mm_mulhi_epu16(v, Load(set.widen));
}

}  // namespace bw::pvrtc4
