#!/usr/bin/env bash
# A run ends when its output ends: the outcome is the last thing a run shows, however
# quickly the tool exits after its last lines, after an error line, or after a flood.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
stopped="Preparing stopped. Press Prepare to continue where it stopped."

# The tool starts before the launcher disables Prepare and could end before a look at the
# window sees it run, so each tool first waits for go.txt, which comes only once Prepare
# is seen disabled: Prepare enabled again then means the run has ended.
run_to_end() {
  rm -f "$BW_APP/go.txt"
  probe click ID_PREPARE >/dev/null
  probe wait-enabled ID_PREPARE 0 "$BW_WAIT" >/dev/null || bw_fail "the run did not start"
  touch "$BW_APP/go.txt"
  probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the run did not end"
}

bw_launcher_start
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null

# Print, write the game data and exit at once, 20 times over.
bw_tool_script prepare_win 'wait-for go.txt' 'say @stage 1 1 check' 'say line-A' 'say line-B' \
  'file Brindlewick_Data\bw\prepare.json {"stages": ["icon"]}' 'file Brindlewick_Data\bw\image.bin x' 'exit 0'
for run in $(seq 20); do
  run_to_end
  bw_expect_log "1/1  Checking the IPA" line-A line-B "The game data is ready."
  probe wait-text ID_STAGE_TEXT "1/1  Checking the IPA" 0 >/dev/null || bw_fail "run $run: the stage text moved"
done

# An error line and the exit at once: the line and its box come before the outcome.
bw_tool_script prepare_win 'say @error The disk is full.' 'exit 1'
probe click ID_PREPARE >/dev/null
bw_expect_box "error box" "Preparing failed" "The disk is full."
probe answer-box 1 >/dev/null
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the run did not end"
bw_expect_log "The disk is full." "$stopped"

# Stage lines right after a flood, then the exit: the last stage shows, before the outcome.
bw_tool_script prepare_win 'wait-for go.txt' 'flood 5000' 'say @stage 2 2 icon' 'say @progress 1 4' 'exit 0'
run_to_end
{ for i in $(seq 5000); do printf 'line %06d\n' "$i"; done; echo "2/2  Setting the icon"; echo "The game data is ready."; } \
  >"$BW_TEST_DIR/flood.txt"
bw_log_of_lines "$BW_TEST_DIR/flood.txt" >"$BW_TEST_DIR/flood.expected"
bw_expect_log_file "$BW_TEST_DIR/flood.expected"
bw_dump
bw_expect_fact ID_STAGE_TEXT.text "2/2  Setting the icon"
bw_expect_fact ID_PROGRESS.pos 625
