#!/usr/bin/env bash
# A tool that prints 20000 numbered lines as fast as it can: nothing is lost and the order
# holds, so the log is exactly what the trimming rule leaves of the 20000 lines, it ends
# with the last line, and the stage text reads "Done". Then the same while the window's
# thread is held until the whole run has been posted, so that its message queue fills up.
# How fast the window answers meanwhile is a figure of benchmark.sh, not a condition here.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
for i in $(seq 20000); do printf 'line %06d\n' "$i"; done >"$BW_TEST_DIR/flood.txt"
bw_log_of_lines "$BW_TEST_DIR/flood.txt" >"$BW_TEST_DIR/flood.expected"

# Exit code 0 without the game data adds no line of its own.
expect_whole_flood() {
  probe wait-log-end "line 020000" "$BW_WAIT" >"$BW_TEST_DIR/watch.txt" || bw_fail "$(cat "$BW_TEST_DIR/watch.txt")"
  probe wait-text ID_STAGE_TEXT Done "$BW_WAIT" >/dev/null || bw_fail "no Done"
  probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the exit was not handled"
  bw_expect_log_file "$BW_TEST_DIR/flood.expected"
}

bw_tool_script prepare_win 'flood 20000' 'say @done' 'exit 0'
bw_launcher_start
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null
expect_whole_flood

bw_tool_script prepare_win 'wait-for go.txt' 'flood 20000' 'say @done'
probe click ID_PREPARE >/dev/null
probe wait-enabled ID_PREPARE 0 "$BW_WAIT" >/dev/null || bw_fail "the second run did not start"
bw_hold_window_while touch "$BW_APP/go.txt"
expect_whole_flood
