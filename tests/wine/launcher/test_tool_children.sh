#!/usr/bin/env bash
# A tool's child that inherited the pipe: the run still ends soon after the tool, what the
# child prints afterwards reaches neither that run nor the next one, a child printing
# across the run's end sees no write fail, and closing the launcher (or its crash) ends
# the child with the tool.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
stopped="Preparing stopped. Press Prepare to continue where it stopped."

# The child's count of lines; a count read half-written (empty) is 0.
count_of() {
  local c
  c=$(cat "$BW_APP/$1" 2>/dev/null) || true
  echo "${c:-0}"
}
count_past() { [ "$(count_of "$1")" -gt "$2" ]; }
# Until the child has written more than N lines.
wait_child_past() {
  bw_wait_for "$BW_WAIT" count_past "$1" "$2" || bw_fail "the child did not write past line $2"
}

# The child waits until the first run has ended, then moves the stage and prints until told to stop.
bw_tool_script child 'file child_started.txt 1' 'wait-for child_go.txt' 'say @stage 2 2 icon' \
  'say-until child_stop.txt child_count.txt child line' 'file child_done.txt 1'
bw_tool_script prepare_win 'say first run' 'spawn tools\child.py' 'wait-for child_started.txt' 'exit 3'
bw_launcher_start
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null
probe wait-log-has "$stopped" "$BW_WAIT" >/dev/null || bw_fail "the run did not end while the child holds the pipe"
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "Prepare not enabled"
bw_expect_log "first run" "$stopped"
bw_dump
stage_text=$(bw_fact ID_STAGE_TEXT.text)
bar=$(bw_fact ID_PROGRESS.pos)

touch "$BW_APP/child_go.txt"
wait_child_past child_count.txt 3
bw_tool_script prepare_win 'say second run' 'wait-for end2.txt' 'exit 3'
probe click ID_PREPARE >/dev/null
probe wait-log-has "second run" "$BW_WAIT" >/dev/null || bw_fail "the second run did not start"
wait_child_past child_count.txt $(($(count_of child_count.txt) + 5))
touch "$BW_APP/end2.txt"
probe wait-log-has "$stopped" "$BW_WAIT" >/dev/null || bw_fail "the second run did not end"
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "Prepare not enabled"
bw_expect_log "second run" "$stopped"
bw_dump
bw_expect_fact ID_STAGE_TEXT.text "$stage_text"
bw_expect_fact ID_PROGRESS.pos "$bar"
touch "$BW_APP/child_stop.txt"
bw_wait_for "$BW_WAIT" test -e "$BW_APP/child_done.txt" || bw_fail "the first child did not end"
probe wait-no-process python.exe "$BW_WAIT" >/dev/null || bw_fail "a tool process is left"

# A child that prints from before the tool's exit until well after the run's outcome: the
# lines it printed while the run lasted may show, in order, but the outcome is the log's
# last line; what comes later is read and dropped, so the child's writes never fail. The
# window is held until the run's exit is posted (its watcher has ended; the reader stays
# with the child), so that child lines wait behind the exit.
rm -f "$BW_APP"/child_*.txt "$BW_APP/go.txt" "$BW_APP"/python/failed_write_*.txt
bw_tool_script child 'say-until child_stop.txt child_count.txt child line' 'file child_done.txt 1'
bw_tool_script prepare_win 'wait-for go.txt' 'say tool line' 'spawn tools\child.py' 'wait-for child_count.txt' 'exit 3'
probe click ID_PREPARE >/dev/null
probe wait-enabled ID_PREPARE 0 "$BW_WAIT" >/dev/null || bw_fail "the third run did not start"
probe freeze-until-threads 2 "$BW_WAIT" >"$BW_TEST_DIR/freeze.txt" &
freeze_pid=$!
bw_wait_for "$BW_WAIT" grep -q frozen=1 "$BW_TEST_DIR/freeze.txt" || bw_fail "cannot hold the window"
touch "$BW_APP/go.txt"
wait "$freeze_pid" || bw_fail "the run's exit was not posted while the window was held: $(cat "$BW_TEST_DIR/freeze.txt")"
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the third run did not end"
wait_child_past child_count.txt $(($(count_of child_count.txt) + 20))
probe log >"$BW_TEST_DIR/log.txt" || bw_fail "log not readable"
shown=$(grep -c '^child line' "$BW_TEST_DIR/log.txt" || true)
expected=("tool line")
for i in $(seq "$shown"); do expected+=("child line $i"); done
bw_expect_log "${expected[@]}" "$stopped"
touch "$BW_APP/child_stop.txt"
bw_wait_for "$BW_WAIT" test -e "$BW_APP/child_done.txt" || bw_fail "the third run's child did not end"
failed=$(cat "$BW_APP"/python/failed_write_*.txt 2>/dev/null || true)
bw_expect_eq "failed writes of the tool and its child" "" "$failed"
probe wait-no-process python.exe "$BW_WAIT" >/dev/null || bw_fail "a tool process is left"

# A child that prints more after the run's end than a run's backlog holds (over 4M units):
# the ended run's backlog takes nothing more, so the reader drops it all and the child is
# never blocked by a full pipe.
awk 'BEGIN { for (i = 0; i < 5000; i++) { s = sprintf("%06d ", i); while (length(s) < 1000) s = s "x"; print s } }' \
  >"$BW_APP/big.txt"
bw_tool_script child 'file child_started.txt 1' 'wait-for child_go.txt' 'cat big.txt' 'file child_done.txt 1'
bw_tool_script prepare_win 'spawn tools\child.py' 'wait-for child_started.txt' 'exit 3'
rm -f "$BW_APP"/child_*.txt
probe click ID_PREPARE >/dev/null
probe wait-enabled ID_PREPARE 0 "$BW_WAIT" >/dev/null || bw_fail "the run with a big child did not start"
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the run with a big child did not end"
touch "$BW_APP/child_go.txt"
bw_wait_for "$BW_WAIT" test -e "$BW_APP/child_done.txt" || bw_fail "the child printing after the run's end was blocked"
bw_expect_log "$stopped"
probe wait-no-process python.exe "$BW_WAIT" >/dev/null || bw_fail "a tool process is left"

# Closing with Yes while the tool and its child run: both end, and the folder stays still.
bw_tool_script child 'file child_started.txt 1' 'say-until never.txt child_count.txt child line'
bw_tool_script prepare_win 'spawn tools\child.py' 'wait-for child_started.txt' 'say running' 'hang'
rm -f "$BW_APP/child_started.txt" "$BW_APP/child_count.txt"
probe click ID_PREPARE >/dev/null
probe wait-log-has running "$BW_WAIT" >/dev/null || bw_fail "the fourth run did not start"
wait_child_past child_count.txt 1
probe close >/dev/null
bw_expect_box "close question" "Brindlewick" "Stop now? It can continue later."
probe answer-box 6 >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
probe wait-no-process python.exe "$BW_WAIT" >/dev/null || bw_fail "the tool or its child still runs after the launcher closed"
echo "ok: tool and child ended with the launcher"

# A launcher that dies takes its tool and the tool's child with it.
rm -f "$BW_APP/child_started.txt" "$BW_APP/child_count.txt"
bw_launcher_start
probe click ID_PREPARE >/dev/null
probe wait-log-has running "$BW_WAIT" >/dev/null || bw_fail "the fifth run did not start"
wait_child_past child_count.txt 1
kill -KILL "$BW_LAUNCHER_PID"
probe wait-no-process python.exe "$BW_WAIT" >/dev/null || bw_fail "the tool or its child outlived a killed launcher"
echo "ok: tool and child ended with a killed launcher"
