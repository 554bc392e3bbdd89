// One 8-byte PVRTC 4 bpp block as stored: two little-endian words, read without any
// alignment assumption. Static helpers: see pvrtc4_grid.h.
#pragma once

#include <cstdint>

namespace bw::pvrtc4 {

struct Block {
  uint32_t modulation;  // sixteen 2-bit indices, top-left pixel in bits 0-1, rows top to bottom
  uint32_t colour;      // bit 0 mode, bits 1-15 colour A, bits 16-31 colour B
};

static inline uint32_t ReadLe32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

static inline Block ReadBlock(const uint8_t* blocks, uint64_t index) {
  const uint8_t* p = blocks + index * 8;
  return Block{ReadLe32(p), ReadLe32(p + 4)};
}

}  // namespace bw::pvrtc4
