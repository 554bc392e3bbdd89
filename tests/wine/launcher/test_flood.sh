#!/usr/bin/env bash
# A tool that prints 20000 numbered lines as fast as it can: nothing is lost and the order
# holds, so the log is exactly what the trimming rule leaves of the 20000 lines, it ends
# with the last line, and the stage text reads "Done". Then the same while the window's
# thread is held until the whole run has been posted, so that all of it waits at once.
# Then a flood of long lines, 40 MB in all: the log's text is exact, and the launcher's
# memory stays bounded, because the reader waits while the window is behind.
# How fast the window answers meanwhile is a figure of benchmark.sh, not a condition here.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
for i in $(seq 20000); do printf 'line %06d\n' "$i"; done >"$BW_TEST_DIR/flood.txt"
bw_log_of_lines "$BW_TEST_DIR/flood.txt" >"$BW_TEST_DIR/flood.expected"

# Exit code 0 without the game data adds no line of its own. The stage text keeps "Done"
# from one run to the next, so it is read once the run has ended, not waited for.
expect_whole_flood() {
  probe wait-log-end "line 020000" "$BW_WAIT" >"$BW_TEST_DIR/watch.txt" || bw_fail "$(cat "$BW_TEST_DIR/watch.txt")"
  probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the exit was not handled"
  bw_expect_log_file "$BW_TEST_DIR/flood.expected"
  bw_dump
  bw_expect_fact ID_STAGE_TEXT.text Done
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

# Lines of 1 to 20 KB, cut by the launcher at 8191 bytes. The window shows them far slower
# than the tool writes them: without the reader's limit the whole flood would wait in the
# launcher's memory, twice over as UTF-16.
bw_long_lines "$BW_APP/long.txt" 4000
bw_log_of_lines "$BW_APP/long.txt" >"$BW_TEST_DIR/long.expected"
bw_tool_script prepare_win 'cat long.txt' 'wait-for long_end.txt' 'exit 0'
probe click ID_PREPARE >/dev/null
last_line=$(python3 -c 'import sys; print(open(sys.argv[1], encoding="utf-8", newline="").read().split("\r\n")[-2])' \
  "$BW_TEST_DIR/long.expected")
probe wait-log-end "$last_line" "$BW_WAIT" >"$BW_TEST_DIR/watch.txt" || bw_fail "$(cat "$BW_TEST_DIR/watch.txt")"
touch "$BW_APP/long_end.txt"
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the exit was not handled"
bw_expect_log_file "$BW_TEST_DIR/long.expected"
# The launcher's Linux process, whose peak resident size is the launcher's with Wine's own.
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$BW_LAUNCHER_PID/status")
echo "launcher's peak memory: $((peak_kb / 1024)) MB"
[ "$peak_kb" -lt $((100 * 1024)) ] || bw_fail "the launcher grew to $((peak_kb / 1024)) MB"
