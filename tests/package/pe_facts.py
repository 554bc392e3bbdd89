#!/usr/bin/env python3
"""Prints facts of a PE file (a Windows program or DLL) as key=value lines, read from its
headers by this script alone, so that the checks do not depend on the binutils that made
the file:

  timestamp=<seconds since 1970, from the COFF header>
  symbols=<number of COFF symbols>
  dll_characteristics=<the optional header's flags, hex>
  sections=<section names, long ones resolved, in file order>
  debuglink=<file name> <CRC-32, hex>      only if the file has a .gnu_debuglink section

usage: pe_facts.py FILE
"""
import struct
import sys


def read_facts(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe : pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    _, sections, timestamp, symbol_table, symbols, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        raise ValueError("not PE32+")
    dll_characteristics = struct.unpack_from("<H", data, optional + 70)[0]
    # Names longer than 8 characters are "/<offset>" into the string table, which follows
    # the symbol table (and is there even when the symbol table is empty).
    strings = symbol_table + 18 * symbols
    names, debuglink = [], None
    for i in range(sections):
        header = optional + optional_size + 40 * i
        raw_name = data[header : header + 8].rstrip(b"\0").decode("ascii")
        if raw_name.startswith("/"):
            start = strings + int(raw_name[1:])
            raw_name = data[start : data.index(b"\0", start)].decode("ascii")
        names.append(raw_name)
        virtual_size, _, raw_size, raw_pointer = struct.unpack_from("<IIII", data, header + 8)
        if raw_name == ".gnu_debuglink":
            content = data[raw_pointer : raw_pointer + min(virtual_size or raw_size, raw_size)]
            # The file name, NUL, padding to a multiple of 4, then the CRC-32 of the file.
            name = content[: content.index(b"\0")]
            crc_at = (len(name) + 1 + 3) // 4 * 4
            debuglink = (name.decode("utf-8"), struct.unpack_from("<I", content, crc_at)[0])
    return timestamp, symbols, dll_characteristics, names, debuglink


def main():
    with open(sys.argv[1], "rb") as f:
        timestamp, symbols, dll_characteristics, names, debuglink = read_facts(f.read())
    print(f"timestamp={timestamp}")
    print(f"symbols={symbols}")
    print(f"dll_characteristics=0x{dll_characteristics:04X}")
    print(f"sections={' '.join(names)}")
    if debuglink:
        print(f"debuglink={debuglink[0]} {debuglink[1]:08x}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
