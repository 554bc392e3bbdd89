// SSSE3 kernel for the band walker: one area per step, its rows stepped incrementally.
//
// The bilinear sums of an area, in sixteenths with the rounding half, per channel:
//   sum(fx, fy) = rowStart(fy) + fx · step(fy)
//   rowStart(fy) = 16 · TL + 8 + fy · 4 · (BL - TL)
//   step(fy)     = 4 · (TR - TL) + fy · ((BR - TR) - (BL - TL))
// so each row adds a constant to rowStart and to step. Sums stay within 8..4088; the
// differences wrap in 16 bits, but every sum they are added into lands back in range, so
// 16-bit lanes are exact. The sums shifted down by 4 are the interpolated colours; packed to
// bytes, a pixel is its (A, B) byte pair per channel, and two pixels blend with one
// multiply-add by their PairWeights.
#pragma once

#include <tmmintrin.h>

#include <cstddef>
#include <cstdint>

#include "pvrtc4_band_walker.h"
#include "pvrtc4_colours_sse2.h"
#include "pvrtc4_pair_weights.h"

namespace bw::pvrtc4 {

struct Ssse3Kernel {
  static constexpr int kAreasPerStep = 1;
  struct Colours {
    __m128i v;
  };

  static Colours Decode(uint32_t colourWord) { return Colours{DecodeColours(colourWord)}; }

  // Four pixels of one area row from its first sum and step; the pairs' weights for pixels
  // 0-1 and 2-3.
  static __m128i AreaRow(__m128i sum, __m128i step, const PairWeights* left, const PairWeights* right) {
    const __m128i p0 = _mm_srli_epi16(sum, 4);
    sum = _mm_add_epi16(sum, step);
    const __m128i p1 = _mm_srli_epi16(sum, 4);
    sum = _mm_add_epi16(sum, step);
    const __m128i p2 = _mm_srli_epi16(sum, 4);
    sum = _mm_add_epi16(sum, step);
    const __m128i p3 = _mm_srli_epi16(sum, 4);
    // Blends are at most 8 · 255: no saturation, and the shift truncates.
    const __m128i b01 = _mm_maddubs_epi16(_mm_packus_epi16(p0, p1), Load(left));
    const __m128i b23 = _mm_maddubs_epi16(_mm_packus_epi16(p2, p3), Load(right));
    return _mm_packus_epi16(_mm_srli_epi16(b01, 3), _mm_srli_epi16(b23, 3));
  }

  // The bilinear sums of a row of the step: the first pixel's, and what each next pixel
  // adds; with what each next row adds to either.
  struct Sums {
    __m128i rowStart;
    __m128i step;
    __m128i rowStartStep;
    __m128i stepStep;
  };

  static Sums FirstRow(const StepColumn<Colours>* columns) {
    const __m128i tl = columns[0].topColours.v;
    const __m128i tr = columns[1].topColours.v;
    const __m128i bl = columns[0].bottomColours.v;
    const __m128i br = columns[1].bottomColours.v;
    const __m128i leftDown = _mm_sub_epi16(bl, tl);
    return Sums{_mm_add_epi16(_mm_slli_epi16(tl, 4), _mm_set1_epi16(8)), _mm_slli_epi16(_mm_sub_epi16(tr, tl), 2),
                _mm_slli_epi16(leftDown, 2), _mm_sub_epi16(_mm_sub_epi16(br, tr), leftDown)};
  }

  static void NextRow(Sums& sums) {
    sums.rowStart = _mm_add_epi16(sums.rowStart, sums.rowStartStep);
    sums.step = _mm_add_epi16(sums.step, sums.stepStep);
  }

  // Row fy of the step, from its sums.
  static void EmitRow(const StepColumn<Colours>* columns, int fy, const Sums& sums, uint8_t* out) {
    // Area rows 0-1 lie in rows 2-3 of the top blocks, 2-3 in rows 0-1 of the bottom ones;
    // pixels 0-1 in columns 2-3 of the left block, 2-3 in columns 0-1 of the right one.
    const bool lower = fy >= 2;
    const unsigned row = static_cast<unsigned>(fy + 2) & 3u;
    const PairWeights* const weights[2] = {OwnPairWeights(columns[0], lower, row, 1),
                                           OwnPairWeights(columns[1], lower, row, 0)};
    const __m128i pixels = AreaRow(sums.rowStart, sums.step, weights[0], weights[1]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), pixels);
  }

 private:
  static __m128i Load(const PairWeights* w) { return _mm_load_si128(reinterpret_cast<const __m128i*>(w)); }
};

}  // namespace bw::pvrtc4
