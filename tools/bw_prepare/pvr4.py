"""Texture file (.pvr4) in the game data: one PVRTC 4bpp surface with its size.

    "PVR4"  u32 width  u32 height  block data

Little-endian. The block data is PW * PH / 2 bytes, where PW and PH are the width and the
height raised to at least 8 (padded()); both must be powers of two. The blocks lie in the
twiddled order that pvrtc4_decode reads.
"""
import struct

MAGIC = b"PVR4"
_HEADER = struct.Struct("<4sII")
MAX_SIDE = 8192


def padded(side):
    """Padded side of the block grid, in pixels: the image side from 9 up, else 8.

    pvrtc_blocks lays out its grids with it too, so that the rule is written once.
    """
    return side if side >= 9 else 8


def _power_of_two(value):
    return value > 0 and value & (value - 1) == 0


def block_bytes(width, height):
    return padded(width) * padded(height) // 2


def write(width, height, blocks):
    return _HEADER.pack(MAGIC, width, height) + blocks


def read(data):
    """(width, height, blocks); ValueError names what is wrong."""
    if len(data) < _HEADER.size or data[:4] != MAGIC:
        raise ValueError("not a PVR4 texture")
    _, width, height = _HEADER.unpack_from(data)
    if not (1 <= width <= MAX_SIDE and 1 <= height <= MAX_SIDE):
        raise ValueError("size %dx%d out of range" % (width, height))
    if not (_power_of_two(padded(width)) and _power_of_two(padded(height))):
        raise ValueError("size %dx%d is not a power of two" % (width, height))
    blocks = data[_HEADER.size:]
    if len(blocks) != block_bytes(width, height):
        raise ValueError("%d bytes of blocks, %d expected"
                         % (len(blocks), block_bytes(width, height)))
    return width, height, blocks
