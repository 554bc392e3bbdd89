// Block-index arithmetic of the fast decoder, checked without pixel buffers so that grids
// far beyond 2^32 blocks can be tried: 64-bit indices must never wrap into a wrong block.
#include <gtest/gtest.h>

#include <cstdint>

#include "pvrtc4_grid.h"

namespace bw::pvrtc4 {
namespace {

// The block order written out bit by bit, in 64 bits.
uint64_t LiteralIndex(const Grid& g, int64_t col, int64_t row) {
  const uint64_t c = static_cast<uint64_t>(col);
  const uint64_t r = static_cast<uint64_t>(row);
  uint64_t index = 0;
  for (int k = 0; k < g.shortBits; ++k) {
    index |= ((r >> k) & 1u) << (2 * k);
    index |= ((c >> k) & 1u) << (2 * k + 1);
  }
  const uint64_t longer = g.blockRows < g.blockCols ? c : r;
  return index | ((longer >> g.shortBits) << (2 * g.shortBits));
}

TEST(Pvrtc4Grid, IndicesFollowTheBlockOrderOnAnyGrid) {
  const int32_t sides[] = {1, 8, 16, 64, 1024, 1 << 20, 1 << 30};
  for (int32_t width : sides) {
    for (int32_t height : sides) {
      ASSERT_EQ(SizeCheck::Decode, CheckSize(width, height));
      const Grid g = MakeGrid(width, height);
      const uint64_t mask = ColumnMask(g);
      // Sample columns at each power of two, where carries cross from bit to bit.
      for (int64_t step = 1; step < g.blockCols; step *= 2) {
        for (int64_t c : {step - 1, step, step + 1, g.blockCols - step}) {
          if (c >= g.blockCols) continue;
          for (int64_t r : {int64_t{0}, int64_t{1}, g.blockRows / 2, g.blockRows - 1}) {
            ASSERT_EQ(LiteralIndex(g, c, r), ColumnPart(g, c) | RowPart(g, r))
                << width << " x " << height << " at " << c << ", " << r;
          }
          if (c + 1 < g.blockCols) {
            ASSERT_EQ(ColumnPart(g, c + 1), NextColumnPart(ColumnPart(g, c), mask))
                << width << " x " << height << " after " << c;
          }
        }
      }
      // The order is a permutation of 0 .. count - 1: the last block takes the last index.
      const uint64_t count = static_cast<uint64_t>(g.blockCols) * static_cast<uint64_t>(g.blockRows);
      EXPECT_EQ(count - 1, ColumnPart(g, g.blockCols - 1) | RowPart(g, g.blockRows - 1)) << width << " x " << height;
    }
  }
}

}  // namespace
}  // namespace bw::pvrtc4
