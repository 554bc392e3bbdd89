// SSE2 kernel for the area walker. Both colours of a block live in one vector of eight
// 16-bit lanes, interleaved A red, B red, A green, B green, A blue, B blue, A alpha, B alpha,
// so that the bilinear step runs on all eight channels at once and the final blend of A and
// B is one multiply-add per pixel. Gives the same bytes as the scalar kernel.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace bw::pvrtc4 {

namespace sse2_detail {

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

constexpr uint16_t WidenFactor(int bits) { return bits == 5 ? 264 : bits == 4 ? 272 : bits == 3 ? 292 : 510; }

// Channel order red, green, blue, alpha. The blue of opaque colour A reads bits 0-4 of a
// word whose bit 0 was replaced by bit 4 (see Decode), which makes it a 5-bit field.
constexpr Field kOpaqueA[4] = {{10, 5}, {5, 5}, {0, 5}, {15, 1}};
constexpr Field kTranslucentA[4] = {{8, 4}, {4, 4}, {1, 3}, {12, 3}};
constexpr Field kOpaqueB[4] = {{10, 5}, {5, 5}, {0, 5}, {15, 1}};
constexpr Field kTranslucentB[4] = {{8, 4}, {4, 4}, {0, 4}, {12, 3}};

constexpr FieldSet MakeFieldSet(const Field* a, const Field* b) {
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

// Blend weights per lane pair (A, B): (8 - m, m). Indexed by mode · 4 + modulation index;
// the punch-through entry gives alpha the weights (0, 0).
struct BlendWeights {
  int16_t lane[8];
};

constexpr BlendWeights MakeBlendWeights(int m, bool punchThrough) {
  BlendWeights w{};
  for (size_t ch = 0; ch < 4; ++ch) {
    const bool zero = punchThrough && ch == 3;
    w.lane[2 * ch] = static_cast<int16_t>(zero ? 0 : 8 - m);
    w.lane[2 * ch + 1] = static_cast<int16_t>(zero ? 0 : m);
  }
  return w;
}

alignas(16) constexpr BlendWeights kBlendWeights[8] = {
    MakeBlendWeights(0, false), MakeBlendWeights(3, false), MakeBlendWeights(5, false), MakeBlendWeights(8, false),
    MakeBlendWeights(0, false), MakeBlendWeights(4, false), MakeBlendWeights(4, true),  MakeBlendWeights(8, false)};

inline __m128i Load(const void* p) { return _mm_load_si128(static_cast<const __m128i*>(p)); }

}  // namespace sse2_detail

struct Sse2Kernel {
  struct Colours {
    __m128i v;
  };

  static Colours Decode(uint32_t colourWord) {
    using namespace sse2_detail;
    // Bit 0 (the mode) is no part of any colour; putting bit 4 there turns the 4-bit blue of
    // opaque colour A into the 5-bit value that its widening rule describes.
    const uint32_t word = (colourWord & ~1u) | ((colourWord >> 4) & 1u);
    const FieldSet& set = kFieldSets[((colourWord >> 15) & 1u) | ((colourWord >> 30) & 2u)];
    __m128i v = _mm_set1_epi32(static_cast<int>(word));  // lanes: A half, B half, repeated
    v = _mm_mullo_epi16(v, Load(set.shiftUp));
    v = _mm_and_si128(v, Load(set.mask));
    return Colours{_mm_mulhi_epu16(v, Load(set.widen))};
  }

  static __m128i Blend(__m128i interpolated, unsigned weightIndex) {
    // Each lane pair gives A · (8 - m) + B · m as one 32-bit sum.
    return _mm_madd_epi16(interpolated, sse2_detail::Load(&sse2_detail::kBlendWeights[weightIndex]));
  }

  static void EmitFour(const Colours& tl, const Colours& tr, const Colours& bl, const Colours& br, int fy,
                       unsigned indices, unsigned modes, uint8_t* out) {
    // Sums stay within 0..4088 and differences within ±1020, so 16-bit lanes are exact:
    // a difference wraps, but every sum it is added into lands back in range.
    const __m128i rowWeight = _mm_set1_epi16(static_cast<int16_t>(fy));
    const __m128i left = _mm_add_epi16(_mm_slli_epi16(tl.v, 2), _mm_mullo_epi16(_mm_sub_epi16(bl.v, tl.v), rowWeight));
    const __m128i right = _mm_add_epi16(_mm_slli_epi16(tr.v, 2), _mm_mullo_epi16(_mm_sub_epi16(br.v, tr.v), rowWeight));
    const __m128i step = _mm_sub_epi16(right, left);
    __m128i sum = _mm_add_epi16(_mm_slli_epi16(left, 2), _mm_set1_epi16(8));
    const __m128i p0 = _mm_srli_epi16(sum, 4);
    sum = _mm_add_epi16(sum, step);
    const __m128i p1 = _mm_srli_epi16(sum, 4);
    sum = _mm_add_epi16(sum, step);
    const __m128i p2 = _mm_srli_epi16(sum, 4);
    sum = _mm_add_epi16(sum, step);
    const __m128i p3 = _mm_srli_epi16(sum, 4);

    const unsigned leftMode = (modes & 1u) << 2;
    const unsigned rightMode = (modes & 2u) << 1;
    const __m128i b0 = Blend(p0, leftMode | (indices & 3u));
    const __m128i b1 = Blend(p1, leftMode | ((indices >> 2) & 3u));
    const __m128i b2 = Blend(p2, rightMode | ((indices >> 4) & 3u));
    const __m128i b3 = Blend(p3, rightMode | ((indices >> 6) & 3u));
    // Blends are at most 2040: the packs never saturate, and the shift truncates.
    const __m128i low = _mm_srli_epi16(_mm_packs_epi32(b0, b1), 3);
    const __m128i high = _mm_srli_epi16(_mm_packs_epi32(b2, b3), 3);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
  }
};

}  // namespace bw::pvrtc4
