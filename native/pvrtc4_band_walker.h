// Walks a PVRTC 4 bpp image by bands of areas for the SSSE3 and AVX2 kernels. An area is
// the 4 x 4 pixels that share the same four neighbouring blocks, offset by two pixels from
// the block grid; a band is one row of areas. Along a band the kernel takes kAreasPerStep
// areas at a time, all four of their rows in one go, so that it can step the bilinear sums
// from row to row instead of recomputing them. Each block is read and its colours decoded
// once per band it touches.
//
// A Kernel provides:
//   static constexpr int kAreasPerStep;
//   struct Colours;                             both colours of one block, widened
//   static Colours Decode(uint32_t colourWord);
//   struct Sums;                                the bilinear sums of one row of a step
//   static Sums FirstRow(const StepColumn<Colours>* columns);
//   static void NextRow(Sums& sums);
//   static void EmitRow(const StepColumn<Colours>* columns, int fy, const Sums& sums,
//                       uint8_t* out);
// `columns` holds the kAreasPerStep + 1 block columns that the step's areas touch, left to
// right. EmitRow writes row fy of the step's areas, 4 · kAreasPerStep pixels, at `out`.
//
// Instantiated only in the kernel's own file (see pvrtc4_grid.h for why that matters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pvrtc4_block.h"
#include "pvrtc4_grid.h"
#include "pvrtc4_pair_weights.h"

namespace bw::pvrtc4 {

// One block column of a step: of the blocks in the band's top and bottom block rows, the
// modulation words, the pair weights of their modes (pvrtc4_pair_weights.h) and the
// decoded colours.
template <class Colours>
struct StepColumn {
  uint32_t topModulation;
  uint32_t bottomModulation;
  const PairWeights* topWeights;
  const PairWeights* bottomWeights;
  Colours topColours;
  Colours bottomColours;
};

// The weights of a pair of pixels whose own block is in `column`: in the bottom block row
// when `lower`, else the top one, at `row` and `half` as for PairWeightsOf.
template <class Colours>
inline const PairWeights* OwnPairWeights(const StepColumn<Colours>& column, bool lower, unsigned row, unsigned half) {
  return lower ? PairWeightsOf(column.bottomWeights, column.bottomModulation, row, half)
               : PairWeightsOf(column.topWeights, column.topModulation, row, half);
}

// Rows fyBegin to fyEnd - 1 of one step, the first at `out` and each next one `stride`
// bytes further on. Declared inline: GCC keeps a plain function template this size out of
// line, and the call inside the band's loop costs the kernels ~15%.
template <class Kernel>
inline void EmitStep(const StepColumn<typename Kernel::Colours>* columns, int fyBegin, int fyEnd, uint8_t* out,
                     size_t stride) {
  typename Kernel::Sums sums = Kernel::FirstRow(columns);
  if (fyBegin == 0 && fyEnd == 4) {
    // Every band but the first and the last: rows written out, so that the kernel's
    // per-row choices are constants.
    Kernel::EmitRow(columns, 0, sums, out);
    Kernel::NextRow(sums);
    Kernel::EmitRow(columns, 1, sums, out + stride);
    Kernel::NextRow(sums);
    Kernel::EmitRow(columns, 2, sums, out + 2 * stride);
    Kernel::NextRow(sums);
    Kernel::EmitRow(columns, 3, sums, out + 3 * stride);
    return;
  }
  for (int fy = 0; fy < fyEnd; ++fy) {
    if (fy >= fyBegin) {
      Kernel::EmitRow(columns, fy, sums, out);
      out += stride;
    }
    Kernel::NextRow(sums);
  }
}

template <class Kernel>
void DecodeBand(const uint8_t* blocks, const Grid& g, const Band& band, uint8_t* bandOut) {
  constexpr int kAreas = Kernel::kAreasPerStep;
  constexpr int64_t kStepWidth = int64_t{4} * kAreas;  // pixels
  constexpr size_t kStepRowBytes = static_cast<size_t>(kStepWidth) * 4;
  using Column = StepColumn<typename Kernel::Colours>;
  const uint64_t columnMask = ColumnMask(g);
  const size_t stride = static_cast<size_t>(g.width) * 4;

  const auto load = [&](Column& column, uint64_t part) {
    const Block top = ReadBlock(blocks, part | band.topPart);
    const Block bottom = ReadBlock(blocks, part | band.bottomPart);
    column.topModulation = top.modulation;
    column.bottomModulation = bottom.modulation;
    column.topWeights = PairWeightsOfMode(top.colour);
    column.bottomWeights = PairWeightsOfMode(bottom.colour);
    column.topColours = Kernel::Decode(top.colour);
    column.bottomColours = Kernel::Decode(bottom.colour);
  };

  // The first area starts two pixels left of the image: its left neighbours wrap to the
  // last block column. Columns past the last one wrap to column 0, 1, ...
  Column columns[static_cast<size_t>(kAreas) + 1];
  load(columns[0], ColumnPart(g, g.blockCols - 1));
  int64_t nextColumn = 0;
  uint64_t nextPart = 0;

  for (int64_t c = -1; 4 * c + 2 < g.width; c += kAreas) {
    for (int k = 1; k <= kAreas; ++k) {
      load(columns[k], nextPart);
      ++nextColumn;
      if (nextColumn == g.blockCols) nextColumn = 0;
      nextPart = nextColumn == 0 ? 0 : NextColumnPart(nextPart, columnMask);
    }

    // A step that reaches past the image goes whole into a scratch area, and only its
    // pixels inside the image are copied out.
    const int64_t x0 = 4 * c + 2;
    const bool inside = x0 >= 0 && x0 + kStepWidth <= g.width;
    uint8_t scratch[4 * kStepRowBytes];
    EmitStep<Kernel>(columns, band.fyBegin, band.fyEnd, inside ? bandOut + static_cast<size_t>(x0) * 4 : scratch,
                     inside ? stride : kStepRowBytes);
    if (!inside) {
      const int64_t xBegin = x0 < 0 ? 0 : x0;
      const int64_t xEnd = x0 + kStepWidth < g.width ? x0 + kStepWidth : g.width;
      const size_t bytes = static_cast<size_t>(xEnd - xBegin) * 4;
      for (int row = 0; row < band.fyEnd - band.fyBegin; ++row) {
        std::memcpy(bandOut + static_cast<size_t>(row) * stride + static_cast<size_t>(xBegin) * 4,
                    scratch + static_cast<size_t>(row) * kStepRowBytes + static_cast<size_t>(xBegin - x0) * 4, bytes);
      }
    }
    columns[0] = columns[kAreas];
  }
}

// Decodes the whole image; the grid must come from an accepted size.
template <class Kernel>
void DecodeBands(const uint8_t* blocks, const Grid& g, uint8_t* pixels) {
  const size_t stride = static_cast<size_t>(g.width) * 4;
  for (int64_t r = -1; 4 * r + 2 < g.height; ++r) {
    const Band band = BandOf(g, r);
    DecodeBand<Kernel>(blocks, g, band, pixels + static_cast<size_t>(band.y0 + band.fyBegin) * stride);
  }
}

}  // namespace bw::pvrtc4
