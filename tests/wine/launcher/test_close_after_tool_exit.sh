#!/usr/bin/env bash
# A close that comes after the tool's process has ended, while a child that inherited the
# tool's output still holds the pipe (so the run's end is not yet handled), asks nothing:
# the launcher saves and exits with 0, as with no tool running. And a tool that ends while
# the close question is open is not stopped by Yes: the helper it left lives on.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"

bw_tool_script child 'file child_started.txt 1' 'wait-for child_go.txt' 'file child_done.txt 1'
bw_tool_script prepare_win 'spawn tools\child.py' 'wait-for child_started.txt' 'say tool waiting' \
  'wait-for tool_go.txt' 'say tool done' 'exit 0'
bw_launcher_start
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null
probe wait-log-has "tool waiting" "$BW_WAIT" >/dev/null || bw_fail "the tool did not start"
probe click ID_FULLSCREEN >/dev/null  # checked now, saved only by the close
probe wait-text ID_IPA_PATH "$ipa_win" "$BW_WAIT" >/dev/null

# The launcher takes the close after the tool's process has ended and before anything of
# that end reaches its window.
launcher_process close-after-tool-exit "$(bw_windows_path "$BW_APP/tool_go.txt")" "$BW_WAIT" \
  >"$BW_TEST_DIR/close.txt" || bw_fail "close not delivered: $(cat "$BW_TEST_DIR/close.txt")"
ended_or_asked() { ! bw_launcher_running || ! probe no-box >/dev/null; }
bw_wait_for "$BW_WAIT" ended_or_asked || bw_fail "the launcher neither ended nor asked"
if bw_launcher_running && probe wait-box 0 >"$BW_TEST_DIR/box.txt"; then
  bw_fail "a finished tool's close asked: $(bw_record "$BW_TEST_DIR/box.txt" box.text)"
fi
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
bw_expect_eq "exit code" 0 "$BW_EXIT_CODE"
bw_expect_eq "fullscreen saved on close" "fullscreen=1" "$(bw_settings_text | grep '^fullscreen=')"
# The run was let go: what the finished tool left running outlives the launcher.
touch "$BW_APP/child_go.txt"
bw_wait_for "$BW_WAIT" test -e "$BW_APP/child_done.txt" || bw_fail "the child of a finished tool was stopped"

# The question is open while the tool works; the tool ends, and Yes comes before anything
# of that end is handled (the helper holds the pipe, so the run's end waits for it).
bw_tool_script helper 'file helper_started.txt 1' 'wait-for helper_go.txt' 'file helper_done.txt 1'
bw_tool_script prepare_win 'spawn tools\helper.py' 'wait-for helper_started.txt' 'say tool waiting' \
  'wait-for tool_go_2.txt' 'exit 0'
bw_launcher_start
probe click ID_PREPARE >/dev/null
probe wait-log-has "tool waiting" "$BW_WAIT" >/dev/null || bw_fail "the second tool did not start"
probe close >/dev/null
bw_expect_box "close question" "Brindlewick" "Stop now? It can continue later."
launcher_process yes-after-tool-exit "$(bw_windows_path "$BW_APP/tool_go_2.txt")" "$BW_WAIT" \
  >"$BW_TEST_DIR/yes.txt" || bw_fail "Yes not delivered: $(cat "$BW_TEST_DIR/yes.txt")"
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end after Yes"
bw_expect_eq "exit code after Yes" 0 "$BW_EXIT_CODE"
touch "$BW_APP/helper_go.txt"
bw_wait_for "$BW_WAIT" test -e "$BW_APP/helper_done.txt" ||
  bw_fail "the helper of a tool that had ended was stopped by Yes"
