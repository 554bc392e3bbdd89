#!/usr/bin/env bash
# A tool that prints 20000 numbered lines as fast as it can: no line is lost (every line
# still in the log follows the one before it, and the last is the last printed), and the
# window answers within a second throughout. Then the same while the window's thread
# stalls for a few seconds, so that its message queue fills up.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_folder "$BW_TEST_DIR/app"
echo ipa >"$BW_TEST_DIR/game.ipa"
bw_tool_script prepare_win 'flood 20000' 'stamp flood_end.txt' 'exit 0'
bw_launcher_start
probe set-text 100 "$(winepath -w "$BW_TEST_DIR/game.ipa")" >/dev/null
probe click 102 >/dev/null
probe wait-log-end "line 020000" 50 >"$BW_TEST_DIR/watch.txt" ||
  bw_fail "$(cat "$BW_TEST_DIR/watch.txt")"
probe wait-enabled 102 1 20 >/dev/null || bw_fail "the exit was not handled"
cat "$BW_TEST_DIR/watch.txt"

expect_all_lines() {
  # The first line may have been cut by the trimming. Exit code 0 without the game data adds
  # no line of its own.
  probe log | tr -d '\r' | tail -n +2 >"$BW_TEST_DIR/lines.txt"
  awk '
    !/^line [0-9][0-9][0-9][0-9][0-9][0-9]$/ { print "not a flood line: " $0; bad = 1; exit }
    { n = $2 + 0; if (NR > 1 && n != last + 1) { print "gap after " last ": " n; bad = 1; exit } last = n }
    END { if (!bad && last != 20000) { print "last line " last; bad = 1 } exit bad }
  ' "$BW_TEST_DIR/lines.txt" || bw_fail "lines lost"
  kept=$(wc -l <"$BW_TEST_DIR/lines.txt")
  [ "$kept" -gt 3000 ] || bw_fail "only $kept lines kept"
  echo "ok: $kept consecutive lines up to line 020000"
}
expect_all_lines

bw_tool_script prepare_win 'wait-for go.txt' 'flood 20000'
probe click 102 >/dev/null
probe wait-enabled 102 0 10 >/dev/null || bw_fail "the second run did not start"
probe freeze 4 >"$BW_TEST_DIR/freeze.txt" &
freeze_pid=$!
bw_wait_for 10 grep -q frozen=1 "$BW_TEST_DIR/freeze.txt" || bw_fail "cannot stall the window"
touch "$BW_APP/go.txt"
wait "$freeze_pid"
probe wait-log-end "line 020000" 50 >"$BW_TEST_DIR/watch.txt" || bw_fail "$(cat "$BW_TEST_DIR/watch.txt")"
probe wait-enabled 102 1 20 >/dev/null || bw_fail "the exit was not handled"
expect_all_lines

