// Blend weights for a pair of pixels, as the signed-byte operand of a multiply-add of
// unsigned bytes by signed bytes (pmaddubsw): the band walker's kernels blend two pixels,
// packed as (A, B) byte pairs per channel, with one instruction.
//
// A pair is two neighbouring pixels of one row that lie in the same block half (block
// columns 0-1 or 2-3), so they share one mode bit; their two 2-bit indices are one nibble of
// the block's modulation word. One 16-byte entry per mode and nibble: for each pixel the
// byte pairs (8 - m, m) of red, green and blue, and of alpha, which punch-through (mode 1,
// index 2) makes (0, 0).
//
// Internal linkage throughout, like pvrtc4_colours_sse2.h: each kernel's file keeps its own copy.
#pragma once

#include <cstdint>

#include "pvrtc4_mode_weights.h"

namespace bw::pvrtc4 {

struct alignas(16) PairWeights {
  int8_t byte[16];
};

namespace pair_weights_detail {

static constexpr PairWeights MakePairWeights(unsigned mode, unsigned nibble) {
  PairWeights w{};
  for (unsigned pixel = 0; pixel < 2; ++pixel) {
    const unsigned index = (nibble >> (2 * pixel)) & 3u;
    const int m = kModeWeights[mode][index];
    for (unsigned ch = 0; ch < 4; ++ch) {
      const bool transparent = IsPunchThrough(mode, index) && ch == 3;
      w.byte[8 * pixel + 2 * ch] = static_cast<int8_t>(transparent ? 0 : 8 - m);
      w.byte[8 * pixel + 2 * ch + 1] = static_cast<int8_t>(transparent ? 0 : m);
    }
  }
  return w;
}

struct Table {
  PairWeights entry[32];  // mode · 16 + nibble
};

static constexpr Table MakeTable() {
  Table t{};
  for (unsigned i = 0; i < 32; ++i) t.entry[i] = MakePairWeights(i >> 4, i & 15u);
  return t;
}

alignas(64) constexpr Table kTable = MakeTable();

}  // namespace pair_weights_detail

// The 16 entries of the mode of a block's colour word.
static inline const PairWeights* PairWeightsOfMode(uint32_t colourWord) {
  return &pair_weights_detail::kTable.entry[(colourWord & 1u) << 4];
}

// The weights of the pair in row `row` (0-3) of a block, at block columns 0-1 (`half` 0) or
// 2-3 (`half` 1), from the entries of the block's mode and its modulation word. The nibble
// is taken straight to a byte offset (nibble · 16), which for constant rows is two
// instructions.
static inline const PairWeights* PairWeightsOf(const PairWeights* modeEntries, uint32_t modulation, unsigned row,
                                               unsigned half) {
  const unsigned shift = 8 * row + 4 * half;
  const uint32_t offset = shift >= 4 ? (modulation >> (shift - 4)) & 0xF0u : (modulation << 4) & 0xF0u;
  return reinterpret_cast<const PairWeights*>(reinterpret_cast<const uint8_t*>(modeEntries) + offset);
}

}  // namespace bw::pvrtc4
