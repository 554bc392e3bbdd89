"""Writing PVRTC 4bpp blocks of known colours (for sample data and tests).

A block whose colours A and B are equal and opaque decodes to exactly that colour
wherever its neighbours are equal too, so whole areas of one colour have known pixels.
"""
import struct

from .pvr4 import padded


def opaque_a(red5, green5, blue4):
    """Colour A field (bits 1-15 of the colour word), opaque: 5/5/4 bits."""
    return 0x8000 | (red5 << 10) | (green5 << 5) | (blue4 << 1)


def opaque_b(red5, green5, blue5):
    """Colour B field (bits 16-31 of the colour word), opaque: 5/5/5 bits."""
    return (0x8000 | (red5 << 10) | (green5 << 5) | blue5) << 16


def block(colour_a, colour_b, modulation=0, punch_through=False):
    return struct.pack("<II", modulation, colour_a | colour_b | (1 if punch_through else 0))


def solid(red5, green5, blue4):
    """A block of one opaque colour (blue as 4 bits, the precision of colour A)."""
    blue5 = (blue4 << 1) | (blue4 >> 3)
    return block(opaque_a(red5, green5, blue4), opaque_b(red5, green5, blue5))


def twiddled_index(column, row, columns, rows):
    """Memory index of block (column, row) in a grid of columns x rows blocks."""
    smaller = min(columns, rows)
    bits = smaller.bit_length() - 1
    index = 0
    for k in range(bits):
        index |= ((row >> k) & 1) << (2 * k)
        index |= ((column >> k) & 1) << (2 * k + 1)
    longer = (column if rows < columns else row) >> bits
    return index | (longer << (2 * bits))


def image(width, height, block_at):
    """Block data of an image; block_at(column, row) gives the 8 bytes of each block."""
    columns, rows = padded(width) // 4, padded(height) // 4
    blocks = [b""] * (columns * rows)
    for row in range(rows):
        for column in range(columns):
            blocks[twiddled_index(column, row, columns, rows)] = block_at(column, row)
    return b"".join(blocks)
