// How a pixel's 2-bit modulation index blends its two colours, under the mode of its block
// (bit 0 of the colour word): pixel = (A · (8 - m) + B · m) / 8, with m from kModeWeights.
// Every kernel builds its own form of this table from here, at compile time.
//
// Internal linkage, like the other headers the kernels share: the files of the SSSE3 and
// AVX2 kernels are compiled for those instruction sets, and no copy of theirs may be taken
// for code that runs on any CPU.
#pragma once

namespace bw::pvrtc4 {

// [mode][index]: mode 0 blends in steps of 3/8 and 5/8, mode 1 (punch-through) halves.
static constexpr int kModeWeights[2][4] = {{0, 3, 5, 8}, {0, 4, 4, 8}};

// Punch-through mode's index 2 also makes the pixel transparent; its colour stays the mean.
static constexpr bool IsPunchThrough(unsigned mode, unsigned index) { return mode == 1 && index == 2; }

}  // namespace bw::pvrtc4
