#!/usr/bin/env bash
# A player's whole preparation on the demo folder: Prepare the sample IPA, close the
# launcher mid-way and confirm (the tool is killed), start again, Prepare finishes from
# where it stopped, and Play is enabled.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
source "$here/../lib/test_fixture.sh"
: "${BW_PROBE_EXE:?}"
export LANG=en_US.UTF-8

bw_test_begin 96
app="$BW_TEST_DIR/Brindlewick demo"
"$root/scripts/lib/make-demo-folder" "$app" >/dev/null
ipa=$(bw_windows_path "$app/Brindlewick-2.3.1-sample.ipa")

probe() { wine "$BW_PROBE_EXE" "$@"; }
start_launcher() {
  ( cd "$app" && exec wine "$app/BrindlewickLauncher.exe" ) &
  launcher=$!
  probe wait-window "$BW_WAIT" >/dev/null || bw_fail "the launcher window did not appear"
}

# First run, held after its first item of extraction (the check is done) and never let go,
# so that it is stopped in the middle.
export BW_TOOL_STEP_DELAY=0 BW_TOOL_HOLD_UNTIL=$BW_TEST_DIR/never
start_launcher
probe set-text ID_IPA_PATH "$ipa" >/dev/null
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "Prepare is not enabled with the IPA chosen"
probe click ID_PREPARE >/dev/null
probe wait-log-has "Holding until $BW_TOOL_HOLD_UNTIL exists." "$BW_WAIT" >/dev/null ||
  { probe log; bw_fail "the tool did not reach its hold while extracting"; }
bw_expect_eq "Play while preparing" 0 "$(probe dump | grep -m1 '^ID_PLAY.enabled=' | cut -d= -f2)"

probe close >/dev/null
probe wait-box "$BW_WAIT" >"$BW_TEST_DIR/box.txt" || bw_fail "no question when closing during a run"
grep -q '^box.text=Stop now? It can continue later.$' "$BW_TEST_DIR/box.txt" || { cat "$BW_TEST_DIR/box.txt"; bw_fail "wrong question"; }
probe answer-box 6 >/dev/null
bw_wait_exit "$launcher" "$BW_WAIT" || bw_fail "the launcher did not end after Yes"
bw_expect_eq "launcher exit code after Yes" 0 "$BW_EXIT_CODE"
bw_wait_for "$BW_WAIT" bash -c "! pgrep -f \"$app/tools/[p]repare_win.py\" >/dev/null 2>&1" || { pgrep -af prepare_win; bw_fail "the tool kept running after the launcher closed"; }
[ ! -f "$app/Brindlewick_Data/bw/image.bin" ] || bw_fail "a stopped run left the readiness file"
grep -q '^ipa=' "$app/BrindlewickLauncher.ini" 2>/dev/null || iconv -f UTF-16 -t UTF-8 "$app/BrindlewickLauncher.ini" | grep -q '^ipa=' \
  || bw_fail "the settings were not saved on close"
echo "ok: stopped mid-way, tool ended, nothing looks finished"

# Second run: the path comes back from the settings; Prepare continues and finishes.
unset BW_TOOL_HOLD_UNTIL
start_launcher
bw_expect_eq "IPA path restored" "$ipa" "$(probe text ID_IPA_PATH | sed -n 's/^text=//p')"
bw_expect_eq "game status before finishing" \
  "Game data: not prepared yet. Choose your Brindlewick IPA (version 2.3.1) and press Prepare." \
  "$(probe text ID_GAME_STATUS | sed -n 's/^text=//p')"
probe click ID_PREPARE >/dev/null
probe wait-enabled ID_PLAY 1 "$BW_WAIT" >/dev/null || { probe log; bw_fail "Play did not become enabled"; }
probe log >"$BW_TEST_DIR/log.txt"
grep -q "Continuing the stopped run" "$BW_TEST_DIR/log.txt" || { cat "$BW_TEST_DIR/log.txt"; bw_fail "the second run started over"; }
grep -q "The game data is ready." "$BW_TEST_DIR/log.txt" || { cat "$BW_TEST_DIR/log.txt"; bw_fail "no completion line"; }
bw_expect_eq "stage text" "Done" "$(probe text ID_STAGE_TEXT | sed -n 's/^text=//p')"
bw_expect_eq "game status" "Game data: ready" "$(probe text ID_GAME_STATUS | sed -n 's/^text=//p')"
bw_expect_eq "Prepare caption" "Prepare again" "$(probe text ID_PREPARE | sed -n 's/^text=//p')"
[ -f "$app/Brindlewick_Data/bw/image.bin" ] || bw_fail "image.bin missing"
grep -q '"icon"' "$app/Brindlewick_Data/bw/prepare.json" || bw_fail "prepare.json without icon"
find "$app/Brindlewick_Data/bw/textures" -name '*.png' 2>/dev/null | grep -q . \
  || bw_fail "no decoded textures: the codec library was not used"
probe close >/dev/null
bw_wait_exit "$launcher" "$BW_WAIT" || bw_fail "the launcher did not end"
bw_expect_eq "launcher exit code" 0 "$BW_EXIT_CODE"
