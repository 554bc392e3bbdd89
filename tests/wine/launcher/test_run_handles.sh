#!/usr/bin/env bash
# Twenty runs, one after another: each run's lines reach the log even with a write of zero
# bytes between them (a successful read of nothing is not the pipe's end), and the
# launcher's handle count, read when each run and its workers have ended, stays flat.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
stopped="Preparing stopped. Press Prepare to continue where it stopped."
runs=20
# Twenty runs that each leave one handle open grow the count by twenty; a few come and go
# with the system's own doings.
margin=5

bw_launcher_start
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
handles_now() {
  launcher_process handles >"$BW_TEST_DIR/handles.txt" || bw_fail "handle count not readable: $(cat "$BW_TEST_DIR/handles.txt")"
  bw_record "$BW_TEST_DIR/handles.txt" handles
}
# The run's own line names it, so a wait cannot be met by the run before.
run_to_end() {
  bw_tool_script prepare_win "say before $1" write-empty "say after $1" 'exit 3'
  probe click ID_PREPARE >/dev/null
  probe wait-log-has "after $1" "$BW_WAIT" >/dev/null || bw_fail "run $1: its last line did not arrive"
  probe wait-log-end "$stopped" "$BW_WAIT" >/dev/null || bw_fail "run $1 did not end"
  probe wait-threads 1 "$BW_WAIT" >/dev/null || bw_fail "run $1: its workers did not end"
  bw_expect_log "before $1" "after $1" "$stopped"
}

# The first run brings what stays for good (the tool's pipe and process machinery).
run_to_end 0
before=$(handles_now)
for run in $(seq "$runs"); do run_to_end "$run"; done
after=$(handles_now)
echo "handles: $before after the first run, $after after $runs more"
[ "$after" -le $((before + margin)) ] ||
  bw_fail "the handle count grew by $((after - before)) over $runs runs (from $before to $after)"
echo "ok: handle count flat"
