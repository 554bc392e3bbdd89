/* bw_native: the native codec library of Brindlewick Recompiled.
 *
 * Exports pvrtc4_decode (below) and the lz4 1.10.0 block API under lz4's own names, with
 * lz4's own behaviour; declare those with lz4.h. Nothing else is exported: bw_native.def
 * lists the 45 names, for the Windows and the ELF builds alike.
 *
 * The library keeps no state: every export may be called from any thread.
 */
#ifndef BW_NATIVE_H
#define BW_NATIVE_H

#include <stdint.h>

#if defined(_WIN32)
/* The .def file of the library lists the exports; 64-bit Windows has one calling convention. */
#define BW_NATIVE_API
#elif defined(__GNUC__)
#define BW_NATIVE_API __attribute__((visibility("default")))
#else
#define BW_NATIVE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* PVRTC4_PADDED_SIDE(side) :
 * An image lies on a padded grid of PW x PH pixels, PW = PVRTC4_PADDED_SIDE(width) and
 * PH = PVRTC4_PADDED_SIDE(height), cut into blocks of 4 x 4 pixels and 8 bytes. A padded
 * side is the side itself from 9 up, else 8 (for zero and negative sides too);
 * pvrtc4_decode decodes only when both are powers of two.
 *
 * PVRTC4_INPUT_SIZE(width, height) :
 * Bytes of block data that pvrtc4_decode reads for a width x height image: PW x PH / 2,
 * that is (PW / 4) x (PH / 4) blocks (32 bytes for any image up to 8 x 8, 4096 for
 * 1024 x 1, 524288 for 1024 x 1024). The result is a uint64_t, exact for any two int32_t
 * sides, and a constant expression when both arguments are, so it can size a static array.
 * Like LZ4_COMPRESSBOUND, it evaluates its arguments more than once.
 * It checks nothing: for a size that pvrtc4_decode refuses (9 x 17: PW x PH / 2 rounded
 * down, 76) or leaves alone (a side of 0 or below: 32 for 0 x 8) it gives the same
 * formula's value, although the decoder then reads none of it.
 */
#define PVRTC4_PADDED_SIDE(side) ((side) >= 9 ? (side) : 8)
#define PVRTC4_INPUT_SIZE(width, height) \
  (PVRTC4_AS_UINT64(PVRTC4_PADDED_SIDE(width)) * PVRTC4_AS_UINT64(PVRTC4_PADDED_SIDE(height)) / 2)
/* The conversion in PVRTC4_INPUT_SIZE, written in each language's own form, so that C++
 * callers built with -Wold-style-cast can use the macro. */
#ifdef __cplusplus
#define PVRTC4_AS_UINT64(v) static_cast<uint64_t>(v)
#else
#define PVRTC4_AS_UINT64(v) ((uint64_t)(v))
#endif

/* pvrtc4_decode() :
 * Decodes one PVRTC 4 bpp image to 8-bit RGBA.
 *
 * blocks : PVRTC4_INPUT_SIZE(width, height) bytes, the image's 8-byte blocks in twiddled
 *          order over the padded grid, no alignment needed.
 * pixels : width x height x 4 bytes, red, green, blue, alpha, rows from the top with no
 *          gap between them. Only these bytes are written, never the padded size.
 *
 * Result :  0  the image was decoded, or nothing was done because width or height is 0
 *              or negative;
 *           -1  PW or PH is not a power of two (such as 9, 12 or 100), whatever the other
 *              side is; this test comes first, so 12 x 0 gives -1. Nothing is written.
 *
 * Both buffers must have the sizes above and must not overlap; the function cannot check
 * either, nor null pointers. It never allocates, never reads outside the block array or
 * writes outside the pixel buffer of those sizes, and touches nothing else: any number of
 * threads may call it at once on distinct output buffers. The output is bit-exact:
 * endpoint colours widened to 8 bits, bilinear step rounded to nearest, blend truncated.
 */
BW_NATIVE_API int32_t pvrtc4_decode(const void* blocks, int32_t width, int32_t height, void* pixels);

#ifdef __cplusplus
}
#endif

#endif /* BW_NATIVE_H */
