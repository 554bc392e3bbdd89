// What the CPU, and the operating system for the AVX register state, let the decoder use.
#pragma once

namespace bw::pvrtc4 {

struct CpuFeatures {
  bool sse2 = false;
  bool ssse3 = false;
  bool avx2 = false;  // AVX2 itself, and the OS saves the YMM registers
};

// Asks the CPU (CPUID, XGETBV); all false on targets other than x86.
CpuFeatures DetectCpuFeatures();

}  // namespace bw::pvrtc4
