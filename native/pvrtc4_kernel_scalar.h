// Portable kernel for the area walker: plain integer arithmetic, for targets without SSE2.
// Gives the same bytes as the SSE2 kernel.
#pragma once

#include <cstdint>

#include "pvrtc4_mode_weights.h"

namespace bw::pvrtc4 {

struct ScalarKernel {
  // Channels in the order red, green, blue, alpha; each widened to 8 bits.
  struct Colours {
    int a[4];
    int b[4];
  };

  static int Widen5(uint32_t v) { return static_cast<int>((v << 3) | (v >> 2)); }
  static int Widen4(uint32_t v) { return static_cast<int>((v << 4) | v); }
  static int Widen3(uint32_t v) { return static_cast<int>((v << 5) | (v << 2) | (v >> 1)); }

  static void DecodeColourA(uint32_t w, int out[4]) {
    if (w & 0x8000u) {
      const uint32_t blue = (w >> 1) & 0xFu;  // 4 bits, widened as a 5-bit value repeating its top bit
      out[0] = Widen5((w >> 10) & 0x1Fu);
      out[1] = Widen5((w >> 5) & 0x1Fu);
      out[2] = static_cast<int>((blue << 4) | (blue & 8u) | (blue >> 1));
      out[3] = 255;
    } else {
      out[0] = Widen4((w >> 8) & 0xFu);
      out[1] = Widen4((w >> 4) & 0xFu);
      out[2] = Widen3((w >> 1) & 0x7u);
      out[3] = Widen3((w >> 12) & 0x7u);
    }
  }

  static void DecodeColourB(uint32_t w, int out[4]) {
    if (w & 0x80000000u) {
      out[0] = Widen5((w >> 26) & 0x1Fu);
      out[1] = Widen5((w >> 21) & 0x1Fu);
      out[2] = Widen5((w >> 16) & 0x1Fu);
      out[3] = 255;
    } else {
      out[0] = Widen4((w >> 24) & 0xFu);
      out[1] = Widen4((w >> 20) & 0xFu);
      out[2] = Widen4((w >> 16) & 0xFu);
      out[3] = Widen3((w >> 28) & 0x7u);
    }
  }

  static Colours Decode(uint32_t colourWord) {
    Colours c;
    DecodeColourA(colourWord, c.a);
    DecodeColourB(colourWord, c.b);
    return c;
  }

  // Bilinear sums of one channel along an area row: four times the vertical mix of the
  // left neighbours, plus the rounding half; each step right adds the difference of the
  // vertical mixes. sum(fx) = (4 - fx) * left + fx * right + 8, in sixteenths.
  static void Interpolate(int topLeft, int topRight, int bottomLeft, int bottomRight, int fy, int out[4]) {
    const int left = (4 - fy) * topLeft + fy * bottomLeft;
    const int right = (4 - fy) * topRight + fy * bottomRight;
    int sum = 4 * left + 8;
    for (int fx = 0; fx < 4; ++fx) {
      out[fx] = sum >> 4;
      sum += right - left;
    }
  }

  static void EmitFour(const Colours& tl, const Colours& tr, const Colours& bl, const Colours& br, int fy,
                       unsigned indices, unsigned modes, uint8_t* out) {
    int a[4][4];  // [channel][fx]
    int b[4][4];
    for (int ch = 0; ch < 4; ++ch) {
      Interpolate(tl.a[ch], tr.a[ch], bl.a[ch], br.a[ch], fy, a[ch]);
      Interpolate(tl.b[ch], tr.b[ch], bl.b[ch], br.b[ch], fy, b[ch]);
    }
    for (int fx = 0; fx < 4; ++fx) {
      const unsigned index = (indices >> (2 * fx)) & 3u;
      const unsigned mode = (modes >> (fx >> 1)) & 1u;
      const int m = kModeWeights[mode][index];
      for (int ch = 0; ch < 4; ++ch) {
        out[4 * fx + ch] = static_cast<uint8_t>((a[ch][fx] * (8 - m) + b[ch][fx] * m) >> 3);
      }
      if (IsPunchThrough(mode, index)) out[4 * fx + 3] = 0;
    }
  }
};

}  // namespace bw::pvrtc4
