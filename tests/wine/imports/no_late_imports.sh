#!/usr/bin/env bash
# No binary imports a function that Windows 10 version 1607 and older lack: a program or
# library that imports one does not load there at all. Such a function is looked up at run
# time instead; the table names each one that was taken out of the imports.
# Arguments: x86_64-w64-mingw32-objdump, then the binaries.
set -euo pipefail
source "$(dirname "$0")/../lib/test_fixture.sh"
objdump=$1
shift

# function       DLL        the first Windows that has it
late_functions=(
  "SetProcessDpiAwarenessContext user32.dll 10-1703"
)

for binary in "$@"; do
  # "DLL:function" for each function imported by name.
  imports=$("$objdump" -p "$binary" |
    awk '/DLL Name:/ { dll = tolower($3) } /^\t[0-9a-f]+\t +[0-9]+  / { print dll ":" $3 }')
  [ -n "$imports" ] || bw_fail "${binary##*/}: no imports read"
  for row in "${late_functions[@]}"; do
    read -r name dll since <<<"$row"
    if grep -qxF "$dll:$name" <<<"$imports"; then
      bw_fail "${binary##*/} imports $name, which needs Windows $since"
    fi
  done
  echo "ok: ${binary##*/} imports no function newer than Windows 10 version 1607 of the table"
done
