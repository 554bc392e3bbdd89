// SSE2 kernel for the area walker, the fallback for x86 CPUs without SSSE3. Both colours of
// a block live in one vector (pvrtc4_colours_sse2.h), so that the bilinear step runs on all
// eight channels at once and the final blend of A and B is one multiply-add per pixel.
// Gives the same bytes as the scalar kernel.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "pvrtc4_colours_sse2.h"
#include "pvrtc4_mode_weights.h"

namespace bw::pvrtc4 {

namespace sse2_detail {

// Blend weights per lane pair (A, B): (8 - m, m), and (0, 0) for a punch-through alpha.
struct alignas(16) BlendWeights {
  int16_t lane[8];
};

// Indexed by mode · 4 + modulation index.
struct BlendWeightTable {
  BlendWeights entry[8];
};

static constexpr BlendWeightTable MakeBlendWeightTable() {
  BlendWeightTable t{};
  for (unsigned i = 0; i < 8; ++i) {
    const unsigned mode = i >> 2;
    const unsigned index = i & 3u;
    const int m = kModeWeights[mode][index];
    for (size_t ch = 0; ch < 4; ++ch) {
      const bool zero = IsPunchThrough(mode, index) && ch == 3;
      t.entry[i].lane[2 * ch] = static_cast<int16_t>(zero ? 0 : 8 - m);
      t.entry[i].lane[2 * ch + 1] = static_cast<int16_t>(zero ? 0 : m);
    }
  }
  return t;
}

alignas(16) constexpr BlendWeightTable kBlendWeights = MakeBlendWeightTable();

}  // namespace sse2_detail

struct Sse2Kernel {
  struct Colours {
    __m128i v;
  };

  static Colours Decode(uint32_t colourWord) { return Colours{DecodeColours(colourWord)}; }

  static __m128i Blend(__m128i interpolated, unsigned weightIndex) {
    // Each lane pair gives A · (8 - m) + B · m as one 32-bit sum.
    return _mm_madd_epi16(
        interpolated, _mm_load_si128(reinterpret_cast<const __m128i*>(&sse2_detail::kBlendWeights.entry[weightIndex])));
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
