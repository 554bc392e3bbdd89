// Walks a PVRTC 4 bpp image by areas: the 4 x 4 pixels that share the same four
// neighbouring blocks, offset by two pixels from the block grid. Each block's colours are
// decoded once per pair of block rows and shared by every pixel of the areas that touch
// it; the kernel turns the four neighbours into pixels.
//
// A Kernel provides:
//   struct Colours;                               both colours of one block, widened
//   static Colours Decode(uint32_t colourWord);
//   static void EmitFour(const Colours& topLeft, const Colours& topRight,
//                        const Colours& bottomLeft, const Colours& bottomRight,
//                        int fy, unsigned indices, unsigned modes, uint8_t* out16);
// EmitFour writes the four pixels fx = 0..3 of row fy of the area as 16 RGBA bytes;
// `indices` holds their 2-bit modulation indices (pixel k at bits 2k), `modes` the mode
// bit of the own block of pixels 0-1 (bit 0) and of pixels 2-3 (bit 1).
#pragma once

#include <cstdint>
#include <cstring>

#include "pvrtc4_block.h"
#include "pvrtc4_grid.h"

namespace bw::pvrtc4 {

namespace detail {

// The four pixels of an area row take their own blocks from the area's neighbours: pixels
// 0-1 lie in the left column's block, 2-3 in the right one's; rows 0-1 in the top block,
// 2-3 in the bottom one. For every pixel inside the image that block is the neighbour
// itself, so the wrap of the neighbours never changes a pixel's own block.
inline unsigned AreaRowIndices(const Block& ownLeft, const Block& ownRight, int blockRow) {
  const unsigned left = (ownLeft.modulation >> (8 * blockRow + 4)) & 0xFu;  // columns 2-3
  const unsigned right = (ownRight.modulation >> (8 * blockRow)) & 0xFu;    // columns 0-1
  return left | (right << 4);
}

inline unsigned AreaRowModes(const Block& ownLeft, const Block& ownRight) {
  return (ownLeft.colour & 1u) | ((ownRight.colour & 1u) << 1);
}

}  // namespace detail

template <class Kernel>
void DecodeAreaRow(const uint8_t* blocks, const Grid& g, uint64_t topPart, uint64_t bottomPart, int64_t y0, int fyBegin,
                   int fyEnd, uint8_t* pixels) {
  using Colours = typename Kernel::Colours;
  const uint64_t columnMask = ColumnMask(g);
  const uint64_t lastPart = ColumnPart(g, g.blockCols - 1);

  // The first area starts two pixels left of the image: its left neighbours wrap to the
  // last block column.
  Block topLeft = ReadBlock(blocks, lastPart | topPart);
  Block bottomLeft = ReadBlock(blocks, lastPart | bottomPart);
  Colours topLeftColours = Kernel::Decode(topLeft.colour);
  Colours bottomLeftColours = Kernel::Decode(bottomLeft.colour);
  uint64_t rightPart = 0;

  for (int64_t c = -1; 4 * c + 2 < g.width; ++c) {
    const Block topRight = ReadBlock(blocks, rightPart | topPart);
    const Block bottomRight = ReadBlock(blocks, rightPart | bottomPart);
    const Colours topRightColours = Kernel::Decode(topRight.colour);
    const Colours bottomRightColours = Kernel::Decode(bottomRight.colour);

    const int64_t x0 = 4 * c + 2;
    const int fxBegin = x0 < 0 ? static_cast<int>(-x0) : 0;
    const int fxEnd = g.width - x0 < 4 ? static_cast<int>(g.width - x0) : 4;
    for (int fy = fyBegin; fy < fyEnd; ++fy) {
      const bool lower = fy >= 2;
      const Block& ownLeft = lower ? bottomLeft : topLeft;
      const Block& ownRight = lower ? bottomRight : topRight;
      const unsigned indices = detail::AreaRowIndices(ownLeft, ownRight, lower ? fy - 2 : fy + 2);
      const unsigned modes = detail::AreaRowModes(ownLeft, ownRight);
      uint8_t* row = pixels + static_cast<uint64_t>(y0 + fy) * static_cast<uint64_t>(g.width) * 4;
      if (fxBegin == 0 && fxEnd == 4) {
        Kernel::EmitFour(topLeftColours, topRightColours, bottomLeftColours, bottomRightColours, fy, indices, modes,
                         row + static_cast<uint64_t>(x0) * 4);
      } else {
        // Edge areas reach past the image: compute all four, store only the inside ones.
        uint8_t four[16];
        Kernel::EmitFour(topLeftColours, topRightColours, bottomLeftColours, bottomRightColours, fy, indices, modes,
                         four);
        std::memcpy(row + static_cast<uint64_t>(x0 + fxBegin) * 4, four + static_cast<size_t>(fxBegin) * 4,
                    static_cast<size_t>(fxEnd - fxBegin) * 4);
      }
    }

    topLeft = topRight;
    bottomLeft = bottomRight;
    topLeftColours = topRightColours;
    bottomLeftColours = bottomRightColours;
    // The last area's right neighbours wrap to column 0.
    rightPart = c + 2 == g.blockCols ? 0 : NextColumnPart(rightPart, columnMask);
  }
}

// Decodes the whole image; the grid must come from an accepted size.
template <class Kernel>
void DecodeAreas(const uint8_t* blocks, const Grid& g, uint8_t* pixels) {
  for (int64_t r = -1; 4 * r + 2 < g.height; ++r) {
    const Band band = BandOf(g, r);
    DecodeAreaRow<Kernel>(blocks, g, band.topPart, band.bottomPart, band.y0, band.fyBegin, band.fyEnd, pixels);
  }
}

}  // namespace bw::pvrtc4
