#!/usr/bin/env bash
# A start while a run is live, as another program can post it (the buttons are disabled
# then, so a click cannot): nothing is started and nothing is shown, and the live run goes
# on to its end with all of its lines. Two starts posted back to back, then further starts
# of either tool posted while the tool is at work.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
mkdir -p "$BW_APP/android"
echo apk >"$BW_APP/android/base.apk"
stopped="Preparing stopped. Press Prepare to continue where it stopped."
# Every tool started adds a line to starts.txt; a tool ended early never prints "finished".
bw_tool_script prepare_win 'append starts.txt prepare' 'say running' 'wait-for go.txt' 'say finished' 'exit 3'
bw_tool_script prepare_android 'append starts.txt android' 'say running' 'wait-for go.txt' 'say finished' 'exit 3'
bw_launcher_start
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null

# Waits for the run's end (the controls follow its outcome); then the log holds the one
# run's lines and outcome, one tool was started, and no box is open.
expect_one_run() {
  probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the run did not end ($1)"
  bw_expect_log running finished "$stopped"
  bw_expect_eq "tools started ($1)" prepare "$(tr -d '\r' <"$BW_APP/starts.txt")"
  probe no-box >/dev/null || bw_fail "a box is open ($1)"
}

# The second start is handled before anything of the first run can arrive: its wake-ups are
# posted after it.
probe post-command ID_PREPARE 2 >/dev/null
probe wait-log-has running "$BW_WAIT" >/dev/null || bw_fail "the first run did not start"
touch "$BW_APP/go.txt"
expect_one_run "two starts back to back"

# While the tool is at work (its first line is shown): Prepare and Make APK posted.
rm -f "$BW_APP/go.txt" "$BW_APP/starts.txt"
probe click ID_PREPARE >/dev/null
probe wait-enabled ID_PREPARE 0 "$BW_WAIT" >/dev/null || bw_fail "the second run did not start"
probe wait-log-has running "$BW_WAIT" >/dev/null || bw_fail "the second run's tool did not print"
probe post-command ID_PREPARE 1 >/dev/null
probe post-command ID_MAKE_APK 1 >/dev/null
# Both are handled before the tool's end, which is posted after go.txt.
touch "$BW_APP/go.txt"
expect_one_run "starts while the tool is at work"
