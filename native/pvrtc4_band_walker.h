// Walks a PVRTC 4 bpp image by bands of areas for the SSSE3 and AVX2 kernels. An area is
// the 4 x 4 pixels that share the same four neighbouring blocks, offset by two pixels from
// the block grid; a band is one row of areas. Along a band the kernel takes kAreasPerStep
// areas at a time, all four of their rows in one go, so that it can step the bilinear sums
// from row to row instead of recomputing them. Each block is read and its colours decoded
// once per band it touches.
//
// A Kernel provides:
//   static constexpr int kAreasPerStep;
//   using Colours = ...;                        both colours of one block, widened
//   static Colours Decode(uint32_t colourWord);
//   static void EmitStep(const StepColumn<Colours>* columns, int fyBegin, int fyEnd,
//                        uint8_t* out, size_t stride);
// `columns` holds the kAreasPerStep + 1 block columns that the step's areas touch, left to
// right. EmitStep writes rows fyBegin to fyEnd - 1 of the step's areas, 4 · kAreasPerStep
// pixels each, the first at `out` and each next one `stride` bytes further on.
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

template <class Kernel>
void DecodeBand(const uint8_t* blocks, const Grid& g, uint64_t topPart, uint64_t bottomPart, int fyBegin, int fyEnd,
                uint8_t* bandOut) {
  constexpr int kAreas = Kernel::kAreasPerStep;
  constexpr int64_t kStepWidth = int64_t{4} * kAreas;  // pixels
  constexpr size_t kStepRowBytes = static_cast<size_t>(kStepWidth) * 4;
  using Column = StepColumn<typename Kernel::Colours>;
  const uint64_t columnMask = ColumnMask(g);
  const size_t stride = static_cast<size_t>(g.width) * 4;

  const auto load = [&](Column& column, uint64_t part) {
    const Block top = ReadBlock(blocks, part | topPart);
    const Block bottom = ReadBlock(blocks, part | bottomPart);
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

    const int64_t x0 = 4 * c + 2;
    if (x0 >= 0 && x0 + kStepWidth <= g.width) {
      Kernel::EmitStep(columns, fyBegin, fyEnd, bandOut + static_cast<size_t>(x0) * 4, stride);
    } else {
      // A step that reaches past the image: all of it into a scratch area, then only the
      // pixels inside the image.
      uint8_t scratch[4 * kStepRowBytes];
      Kernel::EmitStep(columns, fyBegin, fyEnd, scratch, kStepRowBytes);
      const int64_t xBegin = x0 < 0 ? 0 : x0;
      const int64_t xEnd = x0 + kStepWidth < g.width ? x0 + kStepWidth : g.width;
      const size_t bytes = static_cast<size_t>(xEnd - xBegin) * 4;
      for (int row = 0; row < fyEnd - fyBegin; ++row) {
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
    const int64_t topRow = r < 0 ? g.blockRows - 1 : r;
    const int64_t bottomRow = r + 1 == g.blockRows ? 0 : r + 1;
    const int64_t y0 = 4 * r + 2;
    const int fyBegin = y0 < 0 ? static_cast<int>(-y0) : 0;
    const int fyEnd = g.height - y0 < 4 ? static_cast<int>(g.height - y0) : 4;
    DecodeBand<Kernel>(blocks, g, RowPart(g, topRow), RowPart(g, bottomRow), fyBegin, fyEnd,
                       pixels + static_cast<size_t>(y0 + fyBegin) * stride);
  }
}

}  // namespace bw::pvrtc4
