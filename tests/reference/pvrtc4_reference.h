// The PVRTC 4 bpp decoder written literally, one pixel at a time, straight from the
// algorithm's description: the oracle that the library's fast decoder is checked against.
// Slow on purpose; used by the unit tests, the fuzzer and the benchmark.
#pragma once

#include <cstdint>

namespace bw::test {

int32_t ReferencePvrtc4Decode(const void* blocks, int32_t width, int32_t height, void* pixels);

}  // namespace bw::test
