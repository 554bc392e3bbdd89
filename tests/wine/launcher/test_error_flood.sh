#!/usr/bin/env bash
# A tool that prints 2000 error lines in one burst: the launcher stays alive, opens one
# box at a time, and no more than the first and the three that wait behind it; every
# error line is logged in its turn; the run ends as usual and closing saves the settings.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
for i in $(seq -f '%04g' 2000); do echo "@error Failure $i"; done >"$BW_APP/errors.txt"
{ sed 's/^@error //' "$BW_APP/errors.txt"; echo "Preparing stopped. Press Prepare to continue where it stopped."; } \
  >"$BW_TEST_DIR/errors.log"
bw_log_of_lines "$BW_TEST_DIR/errors.log" >"$BW_TEST_DIR/errors.expected"

bw_tool_script prepare_win 'cat errors.txt' 'wait-for end.txt' 'exit 1'
bw_launcher_start
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null
# All lines are handled while the first box is open, and it stays the only one.
probe wait-log-end "Failure 2000" "$BW_WAIT" >/dev/null || bw_fail "the error lines were not all logged"
probe wait-boxes 1 "$BW_WAIT" >"$BW_TEST_DIR/boxes.txt" || { cat "$BW_TEST_DIR/boxes.txt"; bw_fail "no box"; }
bw_expect_eq "the one box open" "Failure 0001|" \
  "$(bw_record "$BW_TEST_DIR/boxes.txt" box.1.text)|$(bw_record "$BW_TEST_DIR/boxes.txt" box.2.text)"
probe answer-box 1 >/dev/null
for i in 0002 0003 0004; do
  bw_expect_box "box $i" "Preparing failed" "Failure $i"
  probe wait-boxes 1 "$BW_WAIT" >/dev/null || bw_fail "more than one box at a time"
  probe answer-box 1 >/dev/null
done
# A fifth box would open before the exit is handled.
touch "$BW_APP/end.txt"
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the run did not end"
probe no-box >/dev/null || bw_fail "a fifth box"
bw_expect_log_file "$BW_TEST_DIR/errors.expected"

probe click ID_FULLSCREEN >/dev/null
probe close >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
bw_expect_eq "exit code" 0 "$BW_EXIT_CODE"
bw_expect_eq "settings saved on close" "fullscreen=1" "$(bw_settings_text | grep '^fullscreen=')"
