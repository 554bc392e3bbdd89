#!/usr/bin/env bash
# Figures for the report, not a test: under Wine (headless), the time from starting the
# launcher until its window answers, and, for a tool that prints 20000 lines as fast as it
# can, the time from the tool's last write until its last line is in the log.
#   tests/wine/launcher/benchmark.sh [MINGW_BUILD_FOLDER] [RUNS]
set -euo pipefail
source "$(dirname "$0")/run_env.sh"
source "$(dirname "$0")/launcher_lib.sh"
runs=${2:-3}
export LANG=en_US.UTF-8
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
bw_tool_script prepare_win 'flood 20000' 'stamp flood_end.txt'
epoch_1601_ms=11644473600000

for run in $(seq "$runs"); do
  # The probe waits already, so its own start-up does not count.
  probe wait-window "$BW_WAIT" >"$BW_TEST_DIR/found.txt" &
  probe_pid=$!
  started=$(date +%s%3N)
  ( cd "$BW_APP" && exec wine "$BW_APP/BrindlewickLauncher.exe" ) &
  BW_LAUNCHER_PID=$!
  wait "$probe_pid" || bw_fail "no window"
  found=$(( $(bw_record "$BW_TEST_DIR/found.txt" found_at_ms) - epoch_1601_ms ))
  echo "run $run: start to answering window: $((found - started)) ms"

  rm -f "$BW_APP/flood_end.txt"
  probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
  probe click ID_PREPARE >/dev/null
  probe wait-log-end "line 020000" "$BW_WAIT" >"$BW_TEST_DIR/watch.txt" || bw_fail "$(cat "$BW_TEST_DIR/watch.txt")"
  bw_wait_for "$BW_WAIT" test -s "$BW_APP/flood_end.txt" || bw_fail "no stamp"
  tool_end=$(cat "$BW_APP/flood_end.txt")
  shown=$(bw_record "$BW_TEST_DIR/watch.txt" found_at_ms)
  echo "run $run: 20000 lines: tool's last write to last line in the log: $((shown - tool_end)) ms" \
    "(slowest answer while waiting: $(bw_record "$BW_TEST_DIR/watch.txt" slowest_answer_ms) ms," \
    "click to last line: $(bw_record "$BW_TEST_DIR/watch.txt" waited_ms) ms)"
  probe close >/dev/null
  bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
done
