#!/usr/bin/env python3
"""Pads stripped PE files to a multiple of 8 bytes and writes their header checksum anew.

Stripping leaves the COFF string table (it holds the name ".gnu_debuglink") as the file's
last bytes, so every file ends at an odd length. Tools then disagree on the checksum of the
last byte, and a signing tool reports the checksum as invalid; an Authenticode signature is
also appended at an 8-byte boundary. Zero bytes after the string table are read by nothing,
and the checksum is the one Windows computes (CheckSumMappedFile): the 16-bit words of the
file, with the checksum field as zero, added with end-around carry, plus the file's length.

usage: pad_pe.py FILE...
"""
import struct
import sys


def checksum(data, field):
    words = data[:field] + b"\0\0\0\0" + data[field + 4 :]
    total = 0
    for (word,) in struct.iter_unpack("<H", words):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    return (total + len(data)) & 0xFFFFFFFF


def pad(path):
    with open(path, "rb") as f:
        data = f.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe : pe + 4] != b"PE\0\0":
        raise ValueError(f"{path}: not a PE file")
    field = pe + 24 + 64  # CheckSum in the optional header, PE32 and PE32+ alike
    data += b"\0" * (-len(data) % 8)
    data = data[:field] + struct.pack("<I", checksum(data, field)) + data[field + 4 :]
    with open(path, "wb") as f:
        f.write(data)


def main():
    for path in sys.argv[1:]:
        pad(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
