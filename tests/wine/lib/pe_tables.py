#!/usr/bin/env python3
"""Prints the section, export and import tables of a PE file (a Windows program or DLL),
read from the file by this script alone, so that the checks read the same facts whichever
linker made the file and whichever objdump is installed. One line each:

  format PE32+                   or PE32
  subsystem <number>             2 is a GUI program, 3 a console one
  resources <address> <size>     the resource directory, hex (0 0 when there is none)
  section <name>                 in file order; long names as the header holds them (/<n>)
  export_name <the DLL name in the export directory>
  export <ordinal> <name>        a named export; the ordinal is the one callers use (base + slot)
  export <ordinal> -             a filled slot that no name points to
  import <dll, lower case> <function name>
  import <dll, lower case> #<ordinal>

Empty slots of the export address table (lld leaves slot 0 empty with ordinal base 0) are
not listed. usage: pe_tables.py FILE
"""
import struct
import sys


class PeFile:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe : pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        sections = struct.unpack_from("<H", data, pe + 6)[0]
        optional_size = struct.unpack_from("<H", data, pe + 20)[0]
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        if magic == 0x20B:
            self.format, self.thunk_size, directories = "PE32+", 8, optional + 112
        elif magic == 0x10B:
            self.format, self.thunk_size, directories = "PE32", 4, optional + 96
        else:
            raise ValueError(f"unknown optional header magic 0x{magic:x}")
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        count = struct.unpack_from("<I", data, directories - 4)[0]
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(count)]
        self.sections, self.section_names = [], []
        for i in range(sections):
            header = optional + optional_size + 40 * i
            self.section_names.append(data[header : header + 8].rstrip(b"\0").decode("ascii"))
            virtual_size, address, raw_size, raw_pointer = struct.unpack_from("<IIII", data, header + 8)
            self.sections.append((address, max(virtual_size, raw_size), raw_pointer))

    def offset(self, rva):
        for address, size, raw_pointer in self.sections:
            if address <= rva < address + size:
                return raw_pointer + rva - address
        raise ValueError(f"address 0x{rva:x} is in no section")

    def u32(self, rva):
        return struct.unpack_from("<I", self.data, self.offset(rva))[0]

    def string(self, rva):
        start = self.offset(rva)
        return self.data[start : self.data.index(b"\0", start)].decode("ascii")

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def exports(self):
        rva, size = self.directory(0)
        if not rva or not size:
            return None, []
        fields = struct.unpack_from("<IIHHIIIIIII", self.data, self.offset(rva))
        name, base, functions, names, address_table, name_table, ordinal_table = fields[4:]
        slot_names = {}
        for i in range(names):
            slot = struct.unpack_from("<H", self.data, self.offset(ordinal_table + 2 * i))[0]
            slot_names.setdefault(slot, []).append(self.string(self.u32(name_table + 4 * i)))
        rows = []
        for slot in range(functions):
            if self.u32(address_table + 4 * slot) == 0 and slot not in slot_names:
                continue
            for export in slot_names.get(slot, ["-"]):
                rows.append((base + slot, export))
        return self.string(name), rows

    def imports(self):
        rva, size = self.directory(1)
        rows = []
        if not rva or not size:
            return rows
        thunk_format = "<Q" if self.thunk_size == 8 else "<I"
        ordinal_flag = 1 << (8 * self.thunk_size - 1)
        for descriptor in range(rva, rva + size, 20):
            lookup, _, _, name, address_table = struct.unpack_from("<IIIII", self.data, self.offset(descriptor))
            if not name:
                break
            dll = self.string(name).lower()
            thunk = lookup or address_table
            while True:
                entry = struct.unpack_from(thunk_format, self.data, self.offset(thunk))[0]
                if not entry:
                    break
                if entry & ordinal_flag:
                    rows.append((dll, f"#{entry & 0xFFFF}"))
                else:
                    rows.append((dll, self.string(entry + 2)))  # past the 2-byte hint
                thunk += self.thunk_size
        return rows


def main():
    with open(sys.argv[1], "rb") as f:
        pe = PeFile(f.read())
    print(f"format {pe.format}")
    print(f"subsystem {pe.subsystem}")
    print("resources %x %x" % pe.directory(2))
    for name in pe.section_names:
        print(f"section {name}")
    export_name, exports = pe.exports()
    if export_name is not None:
        print(f"export_name {export_name}")
    for ordinal, name in exports:
        print(f"export {ordinal} {name}")
    for dll, function in pe.imports():
        print(f"import {dll} {function}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
