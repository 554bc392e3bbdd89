// Builders for PVRTC 4 bpp test images: colour words from their fields, and block arrays.
#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "bw_native.h"

namespace bw::test {

inline uint32_t OpaqueA(uint32_t red5, uint32_t green5, uint32_t blue4) {
  return 0x8000u | (red5 << 10) | (green5 << 5) | (blue4 << 1);
}
inline uint32_t TranslucentA(uint32_t alpha3, uint32_t red4, uint32_t green4, uint32_t blue3) {
  return (alpha3 << 12) | (red4 << 8) | (green4 << 4) | (blue3 << 1);
}
inline uint32_t OpaqueB(uint32_t red5, uint32_t green5, uint32_t blue5) {
  return (0x8000u | (red5 << 10) | (green5 << 5) | blue5) << 16;
}
inline uint32_t TranslucentB(uint32_t alpha3, uint32_t red4, uint32_t green4, uint32_t blue4) {
  return ((alpha3 << 12) | (red4 << 8) | (green4 << 4) | blue4) << 16;
}

struct ImageSize {
  int32_t width;
  int32_t height;
};

// The sizes of the random cross-checks against the reference, on Linux and under Wine:
// every small square and rectangle up to 32, odd sides, and long thin and large images.
inline std::vector<ImageSize> CrossCheckSizes() {
  std::vector<ImageSize> sizes;
  const int32_t small[] = {1, 2, 3, 4, 5, 6, 7, 8, 16, 32};
  for (int32_t w : small) {
    for (int32_t h : small) sizes.push_back({w, h});
  }
  const ImageSize large[] = {{64, 64},   {128, 32},   {32, 128},  {256, 16},  {1024, 8},  {8, 1024},
                             {2048, 4},  {3, 2048},   {4096, 16}, {16, 4096}, {1024, 64}, {64, 1024},
                             {512, 512}, {2048, 128}, {256, 256}, {7, 256},   {512, 5}};
  sizes.insert(sizes.end(), std::begin(large), std::end(large));
  return sizes;
}

// Every index of a modulation word set to the same value.
inline uint32_t AllIndices(uint32_t index) { return index * 0x55555555u; }

inline void SetBlock(std::vector<uint8_t>& data, size_t index, uint32_t modulation, uint32_t colour) {
  for (size_t i = 0; i < 4; ++i) {
    data[index * 8 + i] = static_cast<uint8_t>(modulation >> (8 * i));
    data[index * 8 + 4 + i] = static_cast<uint8_t>(colour >> (8 * i));
  }
}

inline std::vector<uint8_t> UniformBlocks(int32_t width, int32_t height, uint32_t modulation, uint32_t colour) {
  std::vector<uint8_t> data(static_cast<size_t>(PVRTC4_INPUT_SIZE(width, height)));
  for (size_t i = 0; i < data.size() / 8; ++i) SetBlock(data, i, modulation, colour);
  return data;
}

}  // namespace bw::test
