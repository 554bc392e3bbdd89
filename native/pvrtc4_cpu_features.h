// What the CPU, and the operating system for the AVX register state, let the decoder use.
// The decision is a pure function of what CPUID and XGETBV report, so that it can be
// checked for CPUs and systems other than the one that runs the tests.
#pragma once

#include <cstdint>

namespace bw::pvrtc4 {

struct CpuFeatures {
  bool sse2 = false;
  bool ssse3 = false;
  bool avx2 = false;  // AVX2 itself, and the OS saves the YMM registers
};

// The registers the decision reads. A field that the CPU or the OS does not report may hold
// anything: a leaf above maxLeaf, and xcr0 when leaf 1 does not report OSXSAVE.
struct CpuReport {
  uint32_t maxLeaf = 0;   // CPUID leaf 0, EAX: the highest standard leaf
  uint32_t leaf1Ecx = 0;  // CPUID leaf 1
  uint32_t leaf1Edx = 0;
  uint32_t leaf7Ebx = 0;  // CPUID leaf 7, subleaf 0
  uint64_t xcr0 = 0;      // XGETBV(0): the register state the OS saves on a thread switch
};

CpuFeatures FeaturesFromReport(const CpuReport& report);

// Asks this CPU (CPUID, and XGETBV only where OSXSAVE allows it) and decides with
// FeaturesFromReport; all false on targets other than x86.
CpuFeatures DetectCpuFeatures();

}  // namespace bw::pvrtc4
