#!/usr/bin/env bash
# Runs a check program under Wine against the DLL laid out as in the player's folder
# (bin\bw_native.dll), in a private prefix.
# usage: run_dll_check.sh <check program .exe> <bw_native.dll>
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/lib/wine.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/bw-native-dll.XXXXXX")
trap 'bw_wine_stop; rm -rf "$work"' EXIT
bw_wine_prefix 96 "$work/prefix"

program=$(basename "$1")
mkdir -p "$work/dist/bin"
cp "$1" "$work/dist/$program"
cp "$2" "$work/dist/bin/bw_native.dll"
dll_path=$(bw_windows_path "$work/dist/bin/bw_native.dll")
# Only a guard against a hung program; ctest's own limit is the one that counts.
timeout 600 wine "$work/dist/$program" "$dll_path"
