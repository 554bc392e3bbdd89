"""Minimal PNG writing and reading (8-bit RGBA, no interlace) with zlib and struct."""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def encode(width, height, rgba):
    row = width * 4
    raw = b"".join(b"\x00" + rgba[y * row:(y + 1) * row] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 6))
            + _chunk(b"IEND", b""))


def decode(data):
    """(width, height, rgba) of a PNG written by encode (filter type 0 rows only)."""
    if data[:8] != SIGNATURE:
        raise ValueError("not a PNG")
    offset, idat, width, height = 8, b"", 0, 0
    while offset < len(data):
        (length,) = struct.unpack_from(">I", data, offset)
        kind = data[offset + 4:offset + 8]
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack_from(">IIBB", body)
            if (depth, colour) != (8, 6):
                raise ValueError("only 8-bit RGBA is read")
        elif kind == b"IDAT":
            idat += body
        offset += 12 + length
    raw = zlib.decompress(idat)
    row = width * 4
    rows = []
    for y in range(height):
        start = y * (row + 1)
        if raw[start] != 0:
            raise ValueError("only unfiltered rows are read")
        rows.append(raw[start + 1:start + 1 + row])
    return width, height, b"".join(rows)
