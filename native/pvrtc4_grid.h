// Block grid of a PVRTC 4 bpp image: the size rule, the padded grid and the twiddled
// (Morton) block order with its longer-axis rule.
//
// The helpers here and in pvrtc4_block.h are static: each kernel's file is compiled for its
// own instruction set, and a shared inline copy could let the linker keep an AVX2 build of
// a helper for the SSE2 path.
#pragma once

#include <cstdint>

#include "bw_native.h"

namespace bw::pvrtc4 {

// Result of the size rule, before any pixel is touched.
enum class SizeCheck { Decode, NothingToDo, Refused };

struct Grid {
  int64_t width = 0;  // requested image, in pixels
  int64_t height = 0;
  int64_t blockCols = 0;  // padded grid, in blocks (never fewer than 2 x 2)
  int64_t blockRows = 0;
  int shortBits = 0;  // log2 of the smaller grid side: bits of each coordinate that interleave
};

// Padded side, by the rule that callers size their block data with (PVRTC4_INPUT_SIZE).
static inline int64_t PaddedSide(int32_t side) { return PVRTC4_PADDED_SIDE(side); }

static inline bool IsPowerOfTwo(int64_t v) { return v > 0 && (v & (v - 1)) == 0; }

static inline int Log2(int64_t v) {
  int n = 0;
  while ((int64_t{1} << (n + 1)) <= v) ++n;
  return n;
}

// The power-of-two test comes first, so 12 x 0 is refused rather than accepted as empty.
static inline SizeCheck CheckSize(int32_t width, int32_t height) {
  if (!IsPowerOfTwo(PaddedSide(width)) || !IsPowerOfTwo(PaddedSide(height))) return SizeCheck::Refused;
  if (width <= 0 || height <= 0) return SizeCheck::NothingToDo;
  return SizeCheck::Decode;
}

// Only meaningful after CheckSize returned Decode.
static inline Grid MakeGrid(int32_t width, int32_t height) {
  Grid g;
  g.width = width;
  g.height = height;
  g.blockCols = PaddedSide(width) / 4;
  g.blockRows = PaddedSide(height) / 4;
  g.shortBits = Log2(g.blockCols < g.blockRows ? g.blockCols : g.blockRows);
  return g;
}

// Spreads the low `bits` bits of v to the even bit positions (bit k to bit 2k).
static inline uint64_t SpreadToEvenBits(uint64_t v, int bits) {
  uint64_t out = 0;
  for (int k = 0; k < bits; ++k) out |= ((v >> k) & 1u) << (2 * k);
  return out;
}

// A block's index is the OR of a column part and a row part, whose bits never overlap: the
// low bits of the row take the even positions, those of the column the odd ones, and the
// longer axis carries its remaining bits above them. Computed once per column or row of
// blocks, never per pixel; 64-bit so that no size can wrap into a wrong address.
static inline uint64_t ColumnPart(const Grid& g, int64_t col) {
  const uint64_t c = static_cast<uint64_t>(col);
  uint64_t part = SpreadToEvenBits(c, g.shortBits) << 1;
  if (g.blockRows < g.blockCols) part |= (c >> g.shortBits) << (2 * g.shortBits);
  return part;
}

static inline uint64_t RowPart(const Grid& g, int64_t row) {
  const uint64_t r = static_cast<uint64_t>(row);
  uint64_t part = SpreadToEvenBits(r, g.shortBits);
  if (g.blockRows > g.blockCols) part |= (r >> g.shortBits) << (2 * g.shortBits);
  return part;
}

// Bits of a block index that belong to the column part.
static inline uint64_t ColumnMask(const Grid& g) {
  uint64_t mask = SpreadToEvenBits(~uint64_t{0}, g.shortBits) << 1;
  if (g.blockRows < g.blockCols) mask |= ~uint64_t{0} << (2 * g.shortBits);
  return mask;
}

// The column part of the next column, from the part of this one: the carry runs through
// the row's bits (set to one for the addition) into the next column bit.
static inline uint64_t NextColumnPart(uint64_t part, uint64_t columnMask) {
  return ((part | ~columnMask) + 1) & columnMask;
}

// A band: row r of areas (from -1; see the walkers), whose pixels share the neighbours in
// two block rows. The first band starts two rows above the image and its top neighbours
// wrap to the last block row; the last band's bottom ones wrap to row 0.
struct Band {
  uint64_t topPart;     // RowPart of the top neighbours' block row
  uint64_t bottomPart;  // and of the bottom ones'
  int64_t y0;           // image row of the band's row 0
  int fyBegin;          // the band's rows inside the image: fyBegin to fyEnd - 1
  int fyEnd;
};

static inline Band BandOf(const Grid& g, int64_t r) {
  const int64_t topRow = r < 0 ? g.blockRows - 1 : r;
  const int64_t bottomRow = r + 1 == g.blockRows ? 0 : r + 1;
  const int64_t y0 = 4 * r + 2;
  const int fyBegin = y0 < 0 ? static_cast<int>(-y0) : 0;
  const int fyEnd = g.height - y0 < 4 ? static_cast<int>(g.height - y0) : 4;
  return Band{RowPart(g, topRow), RowPart(g, bottomRow), y0, fyBegin, fyEnd};
}

}  // namespace bw::pvrtc4
