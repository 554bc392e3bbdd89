#!/usr/bin/env python3
"""Writes a zip of one folder, the same bytes every time for the same files: the folder's
name is the one top folder of the archive, entries go in the order of their names, and
every entry has the same time, the same permissions and the same compression.

usage: write_zip.py --mtime EPOCH OUTPUT FOLDER
"""
import argparse
import os
import sys
import time
import zipfile

# The zip format cannot hold times before 1980.
ZIP_EPOCH = (1980, 1, 1, 0, 0, 0)
UNIX = 3
REGULAR_FILE_0644 = 0o100644


def entry_time(epoch):
    return max(ZIP_EPOCH, time.gmtime(epoch)[:6])


def files_below(folder):
    found = []
    for parent, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(parent, name)
            found.append(os.path.relpath(path, folder).replace(os.sep, "/"))
    return sorted(found)


def write_zip(output, folder, epoch):
    top = os.path.basename(os.path.normpath(folder))
    with zipfile.ZipFile(output, "w") as archive:
        for name in files_below(folder):
            info = zipfile.ZipInfo(f"{top}/{name}", date_time=entry_time(epoch))
            info.create_system = UNIX
            info.external_attr = REGULAR_FILE_0644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(folder, name), "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--mtime", type=int, required=True, help="time of every entry, seconds since 1970 (UTC)")
    parser.add_argument("output")
    parser.add_argument("folder")
    args = parser.parse_args()
    write_zip(args.output, args.folder, args.mtime)
    return 0


if __name__ == "__main__":
    sys.exit(main())
