#!/usr/bin/env bash
# Runs native_dll_check under Wine against the DLL laid out as in the player's folder
# (bin\bw_native.dll), in a private prefix.
# usage: run_dll_check.sh <native_dll_check.exe> <bw_native.dll>
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/lib/wine.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/bw-native-dll.XXXXXX")
trap 'bw_wine_stop; rm -rf "$work"' EXIT
bw_wine_prefix 96 "$work/prefix"

mkdir -p "$work/dist/bin"
cp "$1" "$work/dist/native_dll_check.exe"
cp "$2" "$work/dist/bin/bw_native.dll"
# Wine's drive Z: is the Unix root.
dll_path="Z:$(printf '%s' "$work/dist/bin/bw_native.dll" | tr / '\\')"
timeout 60 wine "$work/dist/native_dll_check.exe" "$dll_path"
