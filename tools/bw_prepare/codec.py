"""The native codec library (bw_native) reached through ctypes.

The library is optional: without --lz4 the data blocks are stored, without --pvrtc the
textures stay undecoded. Both options may name the same file.
"""
import ctypes


class LibraryError(Exception):
    pass


def _load(path):
    try:
        return ctypes.CDLL(path)
    except OSError as e:
        raise LibraryError("The codec library cannot be loaded: %s (%s)" % (path, e))


def _bind(library, path, name, restype, argtypes):
    try:
        function = getattr(library, name)
    except AttributeError:
        raise LibraryError("The codec library %s has no function %s." % (path, name))
    function.restype = restype
    function.argtypes = argtypes
    return function


class Lz4:
    def __init__(self, path):
        library = _load(path)
        c_int, c_char_p = ctypes.c_int, ctypes.c_char_p
        self._bound = _bind(library, path, "LZ4_compressBound", c_int, [c_int])
        self._compress = _bind(library, path, "LZ4_compress_default", c_int,
                               [c_char_p, c_char_p, c_int, c_int])
        self._decompress = _bind(library, path, "LZ4_decompress_safe", c_int,
                                 [c_char_p, c_char_p, c_int, c_int])
        version = _bind(library, path, "LZ4_versionString", c_char_p, [])
        self.version = version().decode("ascii", "replace")

    def compress(self, data):
        """LZ4 block of data, or None when the library cannot make one."""
        capacity = self._bound(len(data))
        if capacity <= 0:
            return None
        out = ctypes.create_string_buffer(capacity)
        size = self._compress(data, out, len(data), capacity)
        return out.raw[:size] if size > 0 else None

    def decompress(self, block, original_size):
        out = ctypes.create_string_buffer(max(original_size, 1))
        size = self._decompress(block, out, len(block), original_size)
        if size != original_size:
            raise ValueError("damaged LZ4 block")
        return out.raw[:size]


class Pvrtc:
    def __init__(self, path):
        library = _load(path)
        self._decode = _bind(library, path, "pvrtc4_decode", ctypes.c_int32,
                             [ctypes.c_char_p, ctypes.c_int32, ctypes.c_int32, ctypes.c_char_p])

    def decode(self, blocks, width, height):
        """RGBA bytes of the image; the caller has checked the block data's size."""
        out = ctypes.create_string_buffer(width * height * 4)
        if self._decode(blocks, width, height, out) != 0:
            raise ValueError("size %dx%d is not a PVRTC 4bpp size" % (width, height))
        return out.raw
