/*
 * Decodes each pixel independently from the block array. The colour words of the four nearest
 * blocks are unpacked to 8 bits and blended into two colours, A and B, and the pixel's own block
 * then supplies the 2-bit index that mixes those two. Blocks are stored in an interleaved order,
 * so every read goes through BlockIndex and then Word. Nothing is kept between pixels.
 */
#include "pvrtc4_reference.h"

namespace bw::test {

namespace {

// Written out here as well as in the library: the oracle shares no code with what it checks.
const int kModeWeights[2][4] = {{0, 3, 5, 8}, {0, 4, 4, 8}};

struct Rgba {
  int r, g, b, a;
};

struct Reference {
  const uint8_t* data;
  uint32_t blockCols;
  uint32_t blockRows;
  uint32_t n;

  // Each block is 8 bytes: the modulation word at offset 0 and the colour word at 4. Assembling it
  // from bytes gives the same little-endian value on any host.
  uint32_t Word(uint32_t blockIndex, int wordOffset) const {
    const uint8_t* p = data + static_cast<uint64_t>(blockIndex) * 8 + wordOffset;
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
  }

  // Interleaves the low n bits, row bits in the even places and column bits in the odd ones; what
  // is left of the longer side goes on top. With 8 columns and 2 rows, n is 1, and column 5, row 1
  // gives 1 + 2 + (2 << 2) = 11.
  uint32_t BlockIndex(uint32_t c, uint32_t r) const {
    uint32_t index = 0;
    for (uint32_t k = 0; k < n; ++k) {
      index |= ((r >> k) & 1u) << (2 * k);
      index |= ((c >> k) & 1u) << (2 * k + 1);
    }
    if (blockRows < blockCols) {
      index |= (c >> n) << (2 * n);
    } else {
      index |= (r >> n) << (2 * n);
    }
    return index;
  }
};

// The top bits are repeated below, so that the full range is reached: 31 becomes 255 and 16
// becomes 132.
int Widen5(uint32_t v) { return static_cast<int>((v << 3) | (v >> 2)); }
int Widen4(uint32_t v) { return static_cast<int>(v * 17); }
int Widen3(uint32_t v) { return static_cast<int>((v << 5) | (v << 2) | (v >> 1)); }

// Blue has one bit less than in colour B, because bit 0 of the word is the block's mode flag.
Rgba ColourA(uint32_t w) {
  if ((w >> 15) & 1u) {
    const uint32_t blue = (w >> 1) & 0xFu;
    return {Widen5((w >> 10) & 0x1Fu), Widen5((w >> 5) & 0x1Fu), Widen5((blue << 1) | (blue >> 3)), 255};
  }
  return {Widen4((w >> 8) & 0xFu), Widen4((w >> 4) & 0xFu), Widen3((w >> 1) & 0x7u), Widen3((w >> 12) & 0x7u)};
}

Rgba ColourB(uint32_t w) {
  if ((w >> 31) & 1u) {
    return {Widen5((w >> 26) & 0x1Fu), Widen5((w >> 21) & 0x1Fu), Widen5((w >> 16) & 0x1Fu), 255};
  }
  return {Widen4((w >> 24) & 0xFu), Widen4((w >> 20) & 0xFu), Widen4((w >> 16) & 0xFu), Widen3((w >> 28) & 0x7u)};
}

// Rounds down for negative values too: -2 gives -1, where plain division would give 0 and make fx
// or fy negative.
int FloorDiv4(int v) { return v >= 0 ? v / 4 : -((-v + 3) / 4); }

int Mix(int a, int b, int m) { return (a * (8 - m) + b * m) / 8; }

}  // namespace

int32_t ReferencePvrtc4Decode(const void* blocks, int32_t width, int32_t height, void* pixels) {
  const int64_t pw = width >= 9 ? width : 8;
  const int64_t ph = height >= 9 ? height : 8;
  // Tested before the empty case, so a width of 0 with a height of 12 returns -1, not 0. Neither
  // return writes a pixel.
  if ((pw & (pw - 1)) != 0 || (ph & (ph - 1)) != 0) return -1;
  if (height <= 0 || width <= 0) return 0;

  Reference ref{static_cast<const uint8_t*>(blocks), static_cast<uint32_t>(pw / 4), static_cast<uint32_t>(ph / 4), 0};
  const uint32_t s = ref.blockCols < ref.blockRows ? ref.blockCols : ref.blockRows;
  while ((1u << (ref.n + 1)) <= s) ++ref.n;
  uint8_t* out = static_cast<uint8_t*>(pixels);

  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A block's colour sits at its pixel offset 2, hence the shift. For x = 0, bx is -1 and fx
      // is 2, halfway between two blocks.
      const int bx = FloorDiv4(x - 2);
      const int by = FloorDiv4(y - 2);
      const int fx = x - 2 - 4 * bx;
      const int fy = y - 2 - 4 * by;
      const int cols[2] = {bx, bx + 1};
      const int rows[2] = {by, by + 1};
      const int weights[2][2] = {{(4 - fx) * (4 - fy), fx * (4 - fy)}, {(4 - fx) * fy, fx * fy}};

      int sumA[4] = {0, 0, 0, 0};
      int sumB[4] = {0, 0, 0, 0};
      for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
          // Neighbours wrap around the image edges: with 2 columns, -1 becomes 1 and 2 becomes 0.
          const uint32_t c =
              static_cast<uint32_t>((cols[i] + static_cast<int>(ref.blockCols)) % static_cast<int>(ref.blockCols));
          const uint32_t r =
              static_cast<uint32_t>((rows[j] + static_cast<int>(ref.blockRows)) % static_cast<int>(ref.blockRows));
          const uint32_t word = ref.Word(ref.BlockIndex(c, r), 4);
          const Rgba a = ColourA(word);
          const Rgba b = ColourB(word);
          const int w = weights[j][i];
          sumA[0] += w * a.r;
          sumA[1] += w * a.g;
          sumA[2] += w * a.b;
          sumA[3] += w * a.a;
          sumB[0] += w * b.r;
          sumB[1] += w * b.g;
          sumB[2] += w * b.b;
          sumB[3] += w * b.a;
        }
      }
      int colourA[4];
      int colourB[4];
      for (int ch = 0; ch < 4; ++ch) {
        // The four weights add up to 16; adding 8 rounds to nearest.
        colourA[ch] = (sumA[ch] + 8) / 16;
        colourB[ch] = (sumB[ch] + 8) / 16;
      }

      const uint32_t own = ref.BlockIndex(static_cast<uint32_t>(x / 4), static_cast<uint32_t>(y / 4));
      const uint32_t modulation = ref.Word(own, 0);
      const uint32_t mode = ref.Word(own, 4) & 1u;
      // Two bits per pixel, row by row from the lowest: x = 1, y = 2 within the block is shifted
      // by 18.
      const uint32_t index = (modulation >> (2 * (4 * (y % 4) + (x % 4)))) & 3u;
      const int m = kModeWeights[mode][index];

      uint8_t* p = out + 4 * (static_cast<uint64_t>(y) * static_cast<uint64_t>(width) + static_cast<uint64_t>(x));
      p[0] = static_cast<uint8_t>(Mix(colourA[0], colourB[0], m));
      p[1] = static_cast<uint8_t>(Mix(colourA[1], colourB[1], m));
      p[2] = static_cast<uint8_t>(Mix(colourA[2], colourB[2], m));
      // In mode 1, indices 1 and 2 both mix half and half, but index 2 also clears alpha.
      p[3] = static_cast<uint8_t>(mode == 1 && index == 2 ? 0 : Mix(colourA[3], colourB[3], m));
    }
  }
  return 0;
}

}  // namespace bw::test
