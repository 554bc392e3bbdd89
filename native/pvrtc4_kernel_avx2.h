// AVX2 kernel for the band walker: the SSSE3 kernel's arithmetic (see pvrtc4_kernel_ssse3.h)
// on two neighbouring areas at once, one per 128-bit lane, so that a row of a step is eight
// pixels and one 32-byte store.
//
// The file that includes it is compiled for AVX2; on 64-bit Windows it is also assembled
// with unaligned vector moves only, because GCC does not align the stack there for 256-bit
// spills.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "pvrtc4_band_walker.h"
#include "pvrtc4_colours_sse2.h"
#include "pvrtc4_pair_weights.h"

namespace bw::pvrtc4 {

struct Avx2Kernel {
  static constexpr int kAreasPerStep = 2;
  struct Colours {
    __m128i v;
  };

  static Colours Decode(uint32_t colourWord) { return Colours{DecodeColours(colourWord)}; }

  // Eight pixels of one row of the step, from its first sums and steps; the pairs' weights,
  // left to right.
  static __m256i StepRow(__m256i sum, __m256i step, const PairWeights* const weights[4]) {
    const __m256i p0 = _mm256_srli_epi16(sum, 4);
    sum = _mm256_add_epi16(sum, step);
    const __m256i p1 = _mm256_srli_epi16(sum, 4);
    sum = _mm256_add_epi16(sum, step);
    const __m256i p2 = _mm256_srli_epi16(sum, 4);
    sum = _mm256_add_epi16(sum, step);
    const __m256i p3 = _mm256_srli_epi16(sum, 4);
    // Lane 0 holds the left area's pixels 0-1 (then 2-3), lane 1 the right area's.
    const __m256i w01 = Pair(weights[0], weights[2]);
    const __m256i w23 = Pair(weights[1], weights[3]);
    const __m256i b01 = _mm256_maddubs_epi16(_mm256_packus_epi16(p0, p1), w01);
    const __m256i b23 = _mm256_maddubs_epi16(_mm256_packus_epi16(p2, p3), w23);
    return _mm256_packus_epi16(_mm256_srli_epi16(b01, 3), _mm256_srli_epi16(b23, 3));
  }

  // The bilinear sums of a row of the step: the first pixel's, and what each next pixel
  // adds; with what each next row adds to either.
  struct Sums {
    __m256i rowStart;
    __m256i step;
    __m256i rowStartStep;
    __m256i stepStep;
  };

  static Sums FirstRow(const StepColumn<Colours>* columns) {
    const __m256i tl = Pair(columns[0].topColours.v, columns[1].topColours.v);
    const __m256i tr = Pair(columns[1].topColours.v, columns[2].topColours.v);
    const __m256i bl = Pair(columns[0].bottomColours.v, columns[1].bottomColours.v);
    const __m256i br = Pair(columns[1].bottomColours.v, columns[2].bottomColours.v);
    const __m256i leftDown = _mm256_sub_epi16(bl, tl);
    return Sums{_mm256_add_epi16(_mm256_slli_epi16(tl, 4), _mm256_set1_epi16(8)),
                _mm256_slli_epi16(_mm256_sub_epi16(tr, tl), 2), _mm256_slli_epi16(leftDown, 2),
                _mm256_sub_epi16(_mm256_sub_epi16(br, tr), leftDown)};
  }

  static void NextRow(Sums& sums) {
    sums.rowStart = _mm256_add_epi16(sums.rowStart, sums.rowStartStep);
    sums.step = _mm256_add_epi16(sums.step, sums.stepStep);
  }

  // Row fy of the step, from its sums.
  static void EmitRow(const StepColumn<Colours>* columns, int fy, const Sums& sums, uint8_t* out) {
    // Area rows 0-1 lie in rows 2-3 of the top blocks, 2-3 in rows 0-1 of the bottom ones;
    // each area's pixels 0-1 in columns 2-3 of its left block, 2-3 in columns 0-1 of its
    // right one.
    const bool lower = fy >= 2;
    const unsigned row = static_cast<unsigned>(fy + 2) & 3u;
    const PairWeights* const weights[4] = {
        OwnPairWeights(columns[0], lower, row, 1), OwnPairWeights(columns[1], lower, row, 0),
        OwnPairWeights(columns[1], lower, row, 1), OwnPairWeights(columns[2], lower, row, 0)};
    const __m256i pixels = StepRow(sums.rowStart, sums.step, weights);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
  }

 private:
  static __m256i Pair(__m128i low, __m128i high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
  }
  static __m256i Pair(const PairWeights* low, const PairWeights* high) {
    return Pair(_mm_load_si128(reinterpret_cast<const __m128i*>(low)),
                _mm_load_si128(reinterpret_cast<const __m128i*>(high)));
  }
};

}  // namespace bw::pvrtc4
