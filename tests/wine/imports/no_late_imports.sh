#!/usr/bin/env bash
# No binary imports a function that Windows 10 version 1607 and older lack: a program or
# library that imports one does not load there at all. Such a function is looked up at run
# time instead; the table names each one that was taken out of the imports. The imports are
# read from the file itself (pe_tables.py), whichever linker made it and whatever binutils
# is installed.
# Arguments: the binaries.
set -euo pipefail
source "$(dirname "$0")/../lib/test_fixture.sh"

# function       DLL        the first Windows that has it
late_functions=(
  "SetProcessDpiAwarenessContext user32.dll 10-1703"
)

for binary in "$@"; do
  # "DLL:function" for each function imported by name.
  imports=$(python3 "$(dirname "$0")/../lib/pe_tables.py" "$binary" | awk '$1 == "import" { print $2 ":" $3 }')
  [ -n "$imports" ] || bw_fail "${binary##*/}: no imports read"
  for row in "${late_functions[@]}"; do
    read -r name dll since <<<"$row"
    if grep -qxF "$dll:$name" <<<"$imports"; then
      bw_fail "${binary##*/} imports $name, which needs Windows $since"
    fi
  done
  echo "ok: ${binary##*/} imports no function newer than Windows 10 version 1607 of the table"
done
