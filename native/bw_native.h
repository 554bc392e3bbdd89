/* bw_native: the native codec library of Brindlewick Recompiled.
 *
 * Exports pvrtc4_decode (below) and the lz4 1.10.0 block API under lz4's own names, with
 * lz4's own behaviour; declare those with lz4.h. Nothing else is exported.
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

/* pvrtc4_decode() :
 * Decodes one PVRTC 4 bpp image to 8-bit RGBA.
 *
 * blocks : the image's 8-byte blocks in twiddled order, no alignment needed. The grid is
 *          padded: PW = width if width >= 9, else 8; PH likewise from height. It holds
 *          exactly (PW / 4) x (PH / 4) blocks, that is PW x PH / 2 bytes
 *          (32 bytes for any image up to 8 x 8, 524288 for 1024 x 1024).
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
