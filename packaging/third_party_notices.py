#!/usr/bin/env python3
"""Writes THIRD_PARTY_NOTICES.txt: the licences of the code that our binaries contain but
that is not ours, each taken from where it is stated, never retyped.

- lz4 (in bw_native.dll): lib/LICENSE of the fetched and verified lz4 source.
- The MinGW-w64 runtime, linked statically into all three binaries: from the Debian
  copyright file of the package that ships it, the paragraphs of the CRT and of winpthreads
  and the licences they name.
- GCC's runtime libraries (libgcc, libstdc++), also linked statically: from the Debian
  copyright file of the compiler, GCC's copyright statement, the list of libraries under the
  GCC Runtime Library Exception, and the exception itself.

Any text that cannot be found ends the script with an error: a notice must never go
missing quietly.

usage: third_party_notices.py --lz4 DIR --mingw-copyright FILE --gcc-copyright FILE OUTPUT
"""
import argparse
import re
import sys

# The parts of the MinGW-w64 source that the binaries link: the C runtime start-up and
# library, and winpthreads (for the C++ library's threads). "*" is the paragraph for every
# file that no other paragraph names.
MINGW_LINKED = ("mingw-w64-crt/", "mingw-w64-libraries/winpthreads/")
MINGW_NOT_LINKED = ("mingw-w64-libraries/winpthreads/tests_pthread/",)

GCC_STATEMENT = ("GCC is Copyright (C)", "The libbacktrace library is licensed")
GCC_EXCEPTION = ("GCC RUNTIME LIBRARY EXCEPTION", "libquadmath/")


class NoticeError(Exception):
    pass


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def lz4_version(lz4_dir):
    header = read(f"{lz4_dir}/lib/lz4.h")
    parts = []
    for part in ("MAJOR", "MINOR", "RELEASE"):
        m = re.search(rf"^#define LZ4_VERSION_{part}\s+(\d+)", header, re.M)
        if not m:
            raise NoticeError(f"{lz4_dir}/lib/lz4.h has no LZ4_VERSION_{part}")
        parts.append(m.group(1))
    return ".".join(parts)


def dep5_paragraphs(text):
    """The paragraphs of a machine-readable Debian copyright file, each as its text and
    its fields (name -> value, continuation lines included)."""
    paragraphs = []
    for block in re.split(r"\n[ \t]*\n", text):
        block = block.strip("\n")
        if not block:
            continue
        fields = {}
        name = None
        for line in block.split("\n"):
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        paragraphs.append((block, fields))
    return paragraphs


def is_linked(pattern):
    return pattern == "*" or (pattern.startswith(MINGW_LINKED) and not pattern.startswith(MINGW_NOT_LINKED))


def mingw_section(path):
    paragraphs = dep5_paragraphs(read(path))
    chosen = []
    named = set()
    for block, fields in paragraphs:
        if not any(is_linked(p) for p in fields.get("Files", "").split()):
            continue
        chosen.append(block)
        licence = fields.get("License", "")
        if "\n" not in licence:  # a short name only: its text is a paragraph of its own
            named.update(n.strip() for n in re.split(r"\b(?:and|or)\b|,", licence) if n.strip())
    for part in MINGW_LINKED:
        if not any(f"Files: {part}" in block for block in chosen):
            raise NoticeError(f"{path} has no paragraph for {part}")
    texts = {f["License"].split("\n")[0]: block for block, f in paragraphs if "Files" not in f and "License" in f}
    missing = sorted(named - texts.keys())
    if missing:
        raise NoticeError(f"{path} names licences without their text: {', '.join(missing)}")
    return "\n\n".join(chosen + [texts[n] for n in sorted(named)])


def excerpt(text, start, end, path):
    first = text.find(start)
    last = text.find(end, first) if first >= 0 else -1
    if first < 0 or last < 0:
        raise NoticeError(f"{path}: no text from '{start}' to '{end}'")
    # Up to the start of the line that holds the end marker.
    return text[first : text.rfind("\n", 0, last)].rstrip()


def gcc_section(path):
    text = read(path)
    return excerpt(text, *GCC_STATEMENT, path) + "\n\n\n" + excerpt(text, *GCC_EXCEPTION, path)


def heading(title):
    return f"{'=' * 78}\n{title}\n{'=' * 78}"


def notices(lz4_dir, mingw_copyright, gcc_copyright):
    version = lz4_version(lz4_dir)
    parts = [
        "Third-party notices\n"
        "\n"
        "Brindlewick Recompiled's programs contain code that is not ours. Its licences follow.\n"
        "\n"
        f"- bw_native.dll contains lz4 {version} (its lib/ folder).\n"
        "- BrindlewickLauncher.exe, Brindlewick.exe and bw_native.dll each contain parts of\n"
        "  the MinGW-w64 runtime (the C runtime and winpthreads) and of GCC's runtime\n"
        "  libraries (libgcc, libstdc++), linked statically.",
        heading(f"lz4 {version}, lib/ (from lib/LICENSE of its source)"),
        read(f"{lz4_dir}/lib/LICENSE").strip("\n"),
        heading("MinGW-w64 runtime: the C runtime and winpthreads (from Debian's copyright file)"),
        mingw_section(mingw_copyright),
        heading("GCC runtime libraries: libgcc and libstdc++ (from Debian's copyright file)"),
        gcc_section(gcc_copyright),
    ]
    return "\n\n".join(parts) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--lz4", required=True, help="the lz4 source folder")
    parser.add_argument("--mingw-copyright", required=True)
    parser.add_argument("--gcc-copyright", required=True)
    parser.add_argument("output")
    args = parser.parse_args()
    try:
        text = notices(args.lz4, args.mingw_copyright, args.gcc_copyright)
    except (NoticeError, OSError) as e:
        print(f"third_party_notices: {e}", file=sys.stderr)
        return 1
    # Read on Windows: CR LF line ends.
    with open(args.output, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
