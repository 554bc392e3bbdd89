"""Packed data file (.bwpk): a file cut into blocks, each LZ4-compressed or stored.

    "BWPK"  u32 block count
    per block: u8 method (0 stored, 1 LZ4)  u32 original size  u32 payload size  payload

All numbers little-endian. A block is stored when no LZ4 library is given or when LZ4 does
not make it smaller. Every compressed block is decompressed again and compared before it is
written, so a faulty codec cannot slip damaged data into the game.
"""
import struct

MAGIC = b"BWPK"
BLOCK_SIZE = 1 << 20
STORED, LZ4 = 0, 1
_BLOCK_HEADER = struct.Struct("<BII")


def pack(data, lz4=None):
    blocks = [data[i:i + BLOCK_SIZE] for i in range(0, len(data), BLOCK_SIZE)]
    out = [MAGIC, struct.pack("<I", len(blocks))]
    for block in blocks:
        method, payload = STORED, block
        if lz4 is not None:
            packed = lz4.compress(block)
            if packed is not None and len(packed) < len(block):
                if lz4.decompress(packed, len(block)) != block:
                    raise ValueError("the LZ4 library returned a block that does not decode")
                method, payload = LZ4, packed
        out.append(_BLOCK_HEADER.pack(method, len(block), len(payload)))
        out.append(payload)
    return b"".join(out)


def unpack(data, lz4=None):
    if data[:4] != MAGIC or len(data) < 8:
        raise ValueError("not a packed data file")
    (count,) = struct.unpack_from("<I", data, 4)
    offset, out = 8, []
    for _ in range(count):
        method, size, payload_size = _BLOCK_HEADER.unpack_from(data, offset)
        offset += _BLOCK_HEADER.size
        payload = data[offset:offset + payload_size]
        if len(payload) != payload_size:
            raise ValueError("packed data file is cut short")
        offset += payload_size
        if method == STORED:
            out.append(payload)
        elif method == LZ4 and lz4 is not None:
            out.append(lz4.decompress(payload, size))
        else:
            raise ValueError("block method %d cannot be read here" % method)
    return b"".join(out)
