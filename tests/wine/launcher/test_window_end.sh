#!/usr/bin/env bash
# However the window goes, nothing more is shown and the launcher ends with 0: a window
# closed under an open error box opens no box that waited behind it; a launcher ended in
# the middle of a flood, with both of the run's workers live, by Close and Yes or by a Play
# posted during the run, ends with exit code 0 every time (BW_END_COUNT times, 6 by
# default; the two ways take turns).
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
printf '[launcher]\r\nipa=%s\r\n' "$ipa_win" >"$BW_APP/BrindlewickLauncher.ini"

# Two error lines, then the tool ends: the second box waits behind the first.
bw_tool_script prepare_win 'say @error first' 'say @error second' 'exit 1'
bw_launcher_start
probe click ID_PREPARE >/dev/null
bw_expect_box "first error box" "Preparing failed" "first"
probe wait-log-has "Preparing stopped." "$BW_WAIT" >/dev/null || bw_fail "the run did not end under the box"
bw_expect_log first second "Preparing stopped. Press Prepare to continue where it stopped."
probe close >/dev/null
ended_or_boxed() { ! bw_launcher_running || probe wait-ownerless-box 0 >/dev/null 2>&1; }
bw_wait_for "$BW_WAIT" ended_or_boxed || bw_fail "the launcher neither ended nor showed a box"
if bw_launcher_running && probe wait-ownerless-box 0 >"$BW_TEST_DIR/box.txt" 2>&1; then
  bw_fail "a box after the window was gone: $(bw_record "$BW_TEST_DIR/box.txt" box.text)"
fi
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
bw_expect_eq "exit code" 0 "$BW_EXIT_CODE"

# The flood goes on until the tool is stopped; Play starts a program that ends at once.
bw_tool_script prepare_win 'flood 1000000000'
cp "$BW_LAUNCHER_PROCESS_EXE" "$BW_APP/Brindlewick.exe"
launcher_process end-mid-flood "$BW_APP_WIN\\BrindlewickLauncher.exe" "${BW_END_COUNT:-6}" "$BW_WAIT" \
  >"$BW_TEST_DIR/ends.txt" || bw_fail "$(tr '\n' ' ' <"$BW_TEST_DIR/ends.txt")"
bw_expect_eq "launchers ended with 0" "${BW_END_COUNT:-6}" "$(bw_record "$BW_TEST_DIR/ends.txt" exit_0)"
