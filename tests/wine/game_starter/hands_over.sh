#!/usr/bin/env bash
# Brindlewick.exe hands its rewritten command line, instance, show command and BW_GLES to
# UnityMain and passes the engine's exit code through; without a library beside it, it
# loads the one on PATH rather than one in its current folder.
# Arguments: Brindlewick.exe, the recording engine double, window_probe.exe.
set -euo pipefail
source "$(dirname "$0")/../lib/test_fixture.sh"
source "$(dirname "$0")/game_folder.sh"
starter=$1 engine=$2 probe=$3
export LANG=en_US.UTF-8

bw_test_begin 96
game=$(bw_game_folder game "$starter" "$engine")
cp "$probe" "$BW_TEST_DIR/window_probe.exe"
record=$BW_TEST_DIR/record.txt
BW_TEST_RECORD=$(bw_windows_path "$record")
export BW_TEST_RECORD
cd "$game"

recorded() {
  grep "^$1=" "$record" | tr -d '\r'
}

# expect_handover CASE EXPECTED_COMMAND_LINE ARGUMENTS...
expect_handover() {
  local name=$1 expected=$2 code=0
  shift 2
  rm -f "$record"
  BW_TEST_EXIT_CODE=7 timeout "$BW_WAIT" wine ./Brindlewick.exe "$@" || code=$?
  [ -f "$record" ] || bw_fail "$name: UnityMain was not called"
  bw_expect_eq "$name: exit code" 7 "$code"
  bw_expect_eq "$name: command line" "command_line=$expected" "$(recorded command_line)"
  bw_expect_eq "$name: BW_GLES" "BW_GLES=1" "$(recorded BW_GLES)"
  bw_expect_eq "$name: instance" "instance=exe" "$(recorded instance)"
  bw_expect_eq "$name: previous instance" "previous_instance=none" "$(recorded previous_instance)"
}

unset BW_GLES
expect_handover "no arguments" "-force-gles30 "
expect_handover "launcher's arguments" \
  "-force-gles30 -screen-fullscreen 0 -screen-width 1280 -screen-height 720" \
  -screen-fullscreen 0 -screen-width 1280 -screen-height 720
expect_handover "engine option chosen" "-screen-width 800 -force-vulkan" -screen-width 800 -force-vulkan
expect_handover "path containing the option text" \
  '-logFile Z:\games\no-force-here\log.txt' '-logFile' 'Z:\games\no-force-here\log.txt'
expect_handover "option in capitals" "-force-gles30 -FORCE-vulkan" -FORCE-vulkan
BW_GLES=0 expect_handover "BW_GLES already 0" "-force-gles30 -Force-d3d11" -Force-d3d11

# Started by another program with a show command of its choice; the full 32-bit exit code.
rm -f "$record"
output=$(BW_TEST_EXIT_CODE=1234 timeout "$BW_WAIT" wine "$BW_TEST_DIR/window_probe.exe" start 7 \
  "$(bw_windows_path "$game/Brindlewick.exe")" "-screen-width 640" | tr -d '\r')
bw_expect_eq "show command: exit code" "exit_code=1234" "$output"
bw_expect_eq "show command: passed through" "show=7" "$(recorded show)"
bw_expect_eq "show command: command line" "command_line=-force-gles30 -screen-width 640" "$(recorded command_line)"

# Without one beside it, the library is found on PATH, not in the current folder.
elsewhere=$(bw_game_folder elsewhere "$starter")
planted=$(bw_game_folder planted "$starter" "$engine")
on_path=$(bw_game_folder on_path "$starter" "$engine")
rm -f "$record"
code=0
(cd "$planted" && WINEPATH=$(bw_windows_path "$on_path") BW_TEST_EXIT_CODE=7 exec timeout "$BW_WAIT" \
  wine "$elsewhere/Brindlewick.exe") || code=$?
bw_expect_eq "on PATH: exit code" 7 "$code"
bw_expect_eq "on PATH: library loaded" "module=$(bw_windows_path "$on_path/UnityPlayer.dll")" "$(recorded module)"
