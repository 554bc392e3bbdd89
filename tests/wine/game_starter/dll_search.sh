#!/usr/bin/env bash
# Brindlewick.exe finds UnityPlayer.dll by the system's search without its current folder:
# a library only in the current folder gives the error box and exit code 1; with one there
# and another on PATH, the one on PATH is loaded.
# Arguments: Brindlewick.exe, the recording engine double, window_probe.exe.
set -euo pipefail
source "$(dirname "$0")/../lib/test_fixture.sh"
source "$(dirname "$0")/game_folder.sh"
starter=$1 engine=$2 probe=$3
export LANG=en_US.UTF-8

bw_test_begin 96
game=$(bw_game_folder game "$starter")
cp "$probe" "$BW_TEST_DIR/window_probe.exe"
current=$BW_TEST_DIR/current
on_path=$BW_TEST_DIR/on_path
mkdir -p "$current" "$on_path"
cp "$engine" "$current/UnityPlayer.dll"
record=$BW_TEST_DIR/record.txt
BW_TEST_RECORD=$(bw_windows_path "$record")
export BW_TEST_RECORD BW_TEST_EXIT_CODE=7

# Only in the current folder: not found.
(cd "$current" && exec wine "$game/Brindlewick.exe") &
pid=$!
output=$(wine "$BW_TEST_DIR/window_probe.exe" message-box "$BW_WAIT" | tr -d '\r') || bw_fail "no message box"
bw_expect_eq "only in the current folder: message box" \
  "$(printf 'caption=Brindlewick\ntext=UnityPlayer.dll not found\nbuttons=1')" "$output"
bw_wait_exit "$pid" "$BW_WAIT" || bw_fail "Brindlewick.exe still runs after the box"
bw_expect_eq "only in the current folder: exit code" 1 "$BW_EXIT_CODE"
[ ! -e "$record" ] || bw_fail "the library in the current folder was loaded"
echo "ok: only in the current folder: not loaded"

# In the current folder and on PATH: the one on PATH.
cp "$engine" "$on_path/UnityPlayer.dll"
code=0
(cd "$current" && WINEPATH=$(bw_windows_path "$on_path") exec timeout "$BW_WAIT" wine "$game/Brindlewick.exe") ||
  code=$?
bw_expect_eq "on PATH: exit code" 7 "$code"
bw_expect_eq "on PATH: library loaded" "$(bw_windows_path "$on_path/UnityPlayer.dll")" "$(grep -m1 '^module=' "$record" | cut -d= -f2- | tr -d '\r')"
