// PVRTC 4 bpp decoding inside the library: the size rule and the choice of kernel.
// The exported entry point (bw_native.h) forwards here.
#pragma once

#include <cstdint>

#include "pvrtc4_cpu_features.h"

namespace bw::pvrtc4 {

// The kernels, slowest first. Every one gives the same bytes.
enum class Kernel { Scalar, Sse2, Ssse3, Avx2 };
inline constexpr Kernel kKernels[] = {Kernel::Scalar, Kernel::Sse2, Kernel::Ssse3, Kernel::Avx2};

// "scalar", "sse2", "ssse3", "avx2".
const char* KernelName(Kernel kernel);

// Bit (1 << kernel) for each kernel that this build has and a CPU with these features runs.
unsigned RunnableKernels(const CpuFeatures& cpu);

// The same for this CPU.
unsigned RunnableKernels();

// The kernel Decode takes: the one named by `forced` (a KernelName) when it is runnable,
// otherwise the fastest runnable one. `forced` may be null.
Kernel ChooseKernel(unsigned runnable, const char* forced);

// The environment variable that forces a kernel, for the tests. It is read once, at the
// first Decode.
inline constexpr char kForceKernelVariable[] = "BW_PVRTC4_KERNEL";

// The kernel Decode uses in this process.
Kernel ChosenKernel();

// Same contract as pvrtc4_decode, with ChosenKernel().
int32_t Decode(const void* blocks, int32_t width, int32_t height, void* pixels);

// Same contract, with the given kernel, which must be runnable.
int32_t DecodeWith(Kernel kernel, const void* blocks, int32_t width, int32_t height, void* pixels);

}  // namespace bw::pvrtc4
