#!/usr/bin/env bash
# Brindlewick.exe with the stand-in engine: its window is titled after the game, has the
# client size asked for on the command line (or covers the screen with BW_FULLSCREEN=1),
# shows what it received, and ends with exit code 0 when it is closed.
# Arguments: Brindlewick.exe, the stand-in UnityPlayer.dll, window_probe.exe.
set -euo pipefail
source "$(dirname "$0")/../lib/test_fixture.sh"
source "$(dirname "$0")/game_folder.sh"
starter=$1 engine=$2 probe=$3
export LANG=en_US.UTF-8

bw_test_begin 96
game=$(bw_game_folder game "$starter" "$engine")
cp "$probe" "$BW_TEST_DIR/window_probe.exe"
cd "$game"

# play CASE ENDING ARGUMENTS...: starts the game, probes its window, ends it; leaves the
# probe's output in $window.
play() {
  local name=$1 ending=$2 pid
  shift 2
  wine ./Brindlewick.exe "$@" &
  pid=$!
  window=$(wine "$BW_TEST_DIR/window_probe.exe" window Brindlewick "$BW_WAIT" "$ending" | tr -d '\r') ||
    bw_fail "$name: no window titled Brindlewick"
  bw_wait_exit "$pid" "$BW_WAIT" || bw_fail "$name: Brindlewick.exe did not end"
  bw_expect_eq "$name: exit code" 0 "$BW_EXIT_CODE"
  bw_expect_eq "$name: window class" "class=BrindlewickStandInEngine" "$(grep '^class=' <<<"$window")"
}

unset BW_FULLSCREEN
export BW_NOGC=1
play "windowed" close -screen-fullscreen 0 -screen-width 1280 -screen-height 720
bw_expect_eq "windowed: client size" "client=1280x720" "$(grep '^client=' <<<"$window")"
bw_expect_eq "windowed: frame" "popup=0" "$(grep '^popup=' <<<"$window")"
grep -qx 'BW_GLES=1' <<<"$window" || bw_fail "windowed: BW_GLES not shown"
grep -qx 'BW_NOGC=1' <<<"$window" || bw_fail "windowed: BW_NOGC not shown"
grep -qx 'BW_FULLSCREEN=(not set)' <<<"$window" || bw_fail "windowed: BW_FULLSCREEN not shown"
grep -qx -- '-force-gles30 -screen-fullscreen 0 -screen-width 1280 -screen-height 720' <<<"$window" ||
  bw_fail "windowed: command line not shown"
echo "ok: windowed: shows the command line and the variables"

# Full screen on the private display (1280x1024), ended with Esc.
BW_FULLSCREEN=1 play "full screen" escape -screen-width 800 -screen-height 600
bw_expect_eq "full screen: client size" "client=1280x1024" "$(grep '^client=' <<<"$window")"
bw_expect_eq "full screen: frame" "popup=1" "$(grep '^popup=' <<<"$window")"
