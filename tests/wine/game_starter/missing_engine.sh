#!/usr/bin/env bash
# Without a usable UnityPlayer.dll, Brindlewick.exe shows the error box and exits with 1.
# One in its current folder does not count: anyone may have put it there.
# Arguments: Brindlewick.exe, the engine double without UnityMain, window_probe.exe, the
# recording engine double.
set -euo pipefail
source "$(dirname "$0")/../lib/test_fixture.sh"
source "$(dirname "$0")/game_folder.sh"
starter=$1 engine_without_entry=$2 probe=$3 engine=$4
export LANG=en_US.UTF-8

bw_test_begin 96
cp "$probe" "$BW_TEST_DIR/window_probe.exe"
record=$BW_TEST_DIR/record.txt
BW_TEST_RECORD=$(bw_windows_path "$record")
export BW_TEST_RECORD

# expect_error_box CASE GAME_FOLDER [CURRENT_FOLDER]
expect_error_box() {
  local name=$1 game=$2 current=${3:-$2} pid output
  rm -f "$record"
  (cd "$current" && exec wine "$game/Brindlewick.exe" -screen-width 1280) &
  pid=$!
  output=$(wine "$BW_TEST_DIR/window_probe.exe" message-box "$BW_WAIT" | tr -d '\r') || bw_fail "$name: no message box"
  bw_expect_eq "$name: message box" \
    "$(printf 'caption=Brindlewick\ntext=UnityPlayer.dll not found\nbuttons=1')" "$output"
  bw_wait_exit "$pid" "$BW_WAIT" || bw_fail "$name: Brindlewick.exe still runs after the box"
  bw_expect_eq "$name: exit code" 1 "$BW_EXIT_CODE"
  [ ! -e "$record" ] || bw_fail "$name: the engine double was called"
}

expect_error_box "no UnityPlayer.dll" "$(bw_game_folder absent "$starter")"
expect_error_box "UnityPlayer.dll without UnityMain" "$(bw_game_folder without_entry "$starter" "$engine_without_entry")"
planted=$(bw_game_folder planted "$starter")
cp "$engine" "$planted/UnityPlayer.dll"
expect_error_box "UnityPlayer.dll only in the current folder" "$(bw_game_folder beside_none "$starter")" "$planted"
