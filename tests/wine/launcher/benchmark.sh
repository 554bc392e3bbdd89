#!/usr/bin/env bash
# Figures for the report, not a test: under Wine (headless),
#  - start: the time from starting the launcher until its window answers;
#  - flood: for a tool that prints 20000 lines as fast as it can, the time from the tool's
#    last write until its last line is in the log;
#  - order: for a tool that prints three lines and exits at once, 20 times, how long after
#    the tool's end the outcome line shows (the probe looks every 50 ms);
#  - child: the same for a tool whose child holds the pipe and goes on printing;
#  - short: 200000 short numbered lines, one write each and then 64 KB a write; long: 40000
#    lines of 1 to 20 KB (430 MB): the slowest answer of the window, the launcher's peak
#    memory (its Linux process, Wine included), the time from the tool's end to the last
#    line, and from the click.
# For each flood it also gives the longest single change to the log box, from the file that
# the benchmark's launcher (BrindlewickLauncherBench.exe, built with BW_BUILD_BENCH; the
# players' launcher has no such hook) writes each log step's duration into (microseconds,
# one a line) when BW_LOG_STEP_TIMES names it.
#   tests/wine/launcher/benchmark.sh [MINGW_BUILD_FOLDER] [RUNS] [SECTIONS]
# SECTIONS: any of "start order child short long" (all by default); RUNS repeats start and flood.
# On cores pinned with taskset beside a CPU hog, BW_XVFB_CPUS names other cores for the
# private display: a box change waits for the display, and a starved Xvfb makes each change
# take about 450 ms, whatever its size.
set -euo pipefail
source "$(dirname "$0")/run_env.sh"
BW_LAUNCHER_EXE=$build/launcher/win32/BrindlewickLauncherBench.exe
[ -f "$BW_LAUNCHER_EXE" ] || { echo "benchmark: no $BW_LAUNCHER_EXE (a build with BW_BUILD_BENCH=ON has it)" >&2; exit 1; }
source "$(dirname "$0")/launcher_lib.sh"
runs=${2:-3}
sections=${3:-start order child short long}
export LANG=en_US.UTF-8
bw_test_begin 96
step_times=$BW_TEST_DIR/log_step_times.txt
export BW_LOG_STEP_TIMES
BW_LOG_STEP_TIMES=$(bw_windows_path "$step_times")
bw_app_with_ipa "$BW_TEST_DIR/app"
epoch_1601_ms=11644473600000

launcher_start_timed() {
  # The probe waits already, so its own start-up does not count.
  probe wait-window "$BW_WAIT" >"$BW_TEST_DIR/found.txt" &
  local probe_pid=$! started
  started=$(date +%s%3N)
  ( cd "$BW_APP" && exec wine "$BW_APP/BrindlewickLauncher.exe" ) &
  BW_LAUNCHER_PID=$!
  wait "$probe_pid" || bw_fail "no window"
  local found=$(( $(bw_record "$BW_TEST_DIR/found.txt" found_at_ms) - epoch_1601_ms ))
  START_MS=$((found - started))
  probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
}

launcher_close() {
  probe close >/dev/null
  bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
}

# Clicks Prepare and waits for the log to end with LAST; the tool stamps end.txt as it ends.
# Without game data, the run adds no closing line of its own.
flood_figures() {
  local what=$1 last=$2
  rm -rf "$BW_APP/end.txt" "$BW_APP/Brindlewick_Data"
  : >"$step_times"
  probe click ID_PREPARE >/dev/null
  probe wait-log-end "$last" "$BW_WAIT" >"$BW_TEST_DIR/watch.txt" || bw_fail "$(cat "$BW_TEST_DIR/watch.txt")"
  bw_wait_for "$BW_WAIT" test -s "$BW_APP/end.txt" || bw_fail "no stamp"
  local peak_kb
  peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$BW_LAUNCHER_PID/status")
  echo "$what: tool's end to last line $(($(bw_record "$BW_TEST_DIR/watch.txt" found_at_ms) - $(cat "$BW_APP/end.txt"))) ms," \
    "click to last line $(bw_record "$BW_TEST_DIR/watch.txt" waited_ms) ms," \
    "slowest answer $(bw_record "$BW_TEST_DIR/watch.txt" slowest_answer_ms) ms, peak memory $((peak_kb / 1024)) MB"
  echo "$what: longest log-box change $(longest_step)"
}

longest_step() {
  local steps
  steps=$(grep -c . "$step_times" || true)
  if [ "$steps" = 0 ]; then
    echo "not measured (no step times were written)"
  else
    echo "$(sort -n "$step_times" | tail -1 | awk '{ printf "%.1f", $1 / 1000 }') ms over $steps steps"
  fi
}

if [[ " $sections " == *" start "* ]]; then
  bw_tool_script prepare_win 'flood 20000' 'stamp end.txt'
  for run in $(seq "$runs"); do
    launcher_start_timed
    echo "run $run: start to answering window: $START_MS ms"
    flood_figures "run $run: 20000 lines" "line 020000"
    launcher_close
  done
fi

if [[ " $sections " == *" order "* ]]; then
  launcher_start_timed
  # Each run's log ends as the last one's did: the tool waits for go.txt until the run is
  # seen to have started.
  bw_tool_script prepare_win 'wait-for go.txt' 'say @stage 1 1 check' 'say line-A' 'say line-B' \
    'file Brindlewick_Data\bw\prepare.json {"stages": ["icon"]}' 'file Brindlewick_Data\bw\image.bin x' \
    'stamp end.txt' 'exit 0'
  waits=()
  for run in $(seq 20); do
    rm -f "$BW_APP/end.txt" "$BW_APP/go.txt"
    probe click ID_PREPARE >/dev/null
    probe wait-enabled ID_PREPARE 0 "$BW_WAIT" >/dev/null || bw_fail "run $run did not start"
    touch "$BW_APP/go.txt"
    probe wait-log-end "The game data is ready." "$BW_WAIT" >"$BW_TEST_DIR/watch.txt" || bw_fail "no outcome"
    bw_wait_for "$BW_WAIT" test -s "$BW_APP/end.txt" || bw_fail "no stamp"
    waits+=($(($(bw_record "$BW_TEST_DIR/watch.txt" found_at_ms) - $(cat "$BW_APP/end.txt"))))
    probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "run $run did not end"
  done
  sorted=$(printf '%s\n' "${waits[@]}" | sort -n)
  echo "order: outcome shown after the tool's end, over 20 runs: median $(sed -n 10p <<<"$sorted") ms," \
    "worst $(tail -1 <<<"$sorted") ms (all: ${waits[*]})"
  launcher_close
fi

if [[ " $sections " == *" child "* ]]; then
  launcher_start_timed
  bw_tool_script child 'file child_started.txt 1' 'say-until child_stop.txt child_count.txt child line'
  bw_tool_script prepare_win 'say tool line' 'spawn tools\child.py' 'wait-for child_started.txt' \
    'stamp end.txt' 'exit 3'
  rm -rf "$BW_APP/end.txt" "$BW_APP/child_started.txt" "$BW_APP/child_stop.txt"
  probe click ID_PREPARE >/dev/null
  probe wait-log-end "Preparing stopped. Press Prepare to continue where it stopped." "$BW_WAIT" \
    >"$BW_TEST_DIR/watch.txt" || bw_fail "no outcome"
  echo "child: outcome shown $(($(bw_record "$BW_TEST_DIR/watch.txt" found_at_ms) - $(cat "$BW_APP/end.txt"))) ms" \
    "after the tool's end while its child holds the pipe"
  touch "$BW_APP/child_stop.txt"
  launcher_close
fi

if [[ " $sections " == *" short "* ]]; then
  launcher_start_timed
  bw_tool_script prepare_win 'flood 200000' 'stamp end.txt'
  flood_figures "200000 short lines" "line 200000"
  # The same lines 64 KB a write, as a buffering tool writes them: the launcher's own share
  # of the time above, without the double's one write per line.
  seq -f 'line %06g' 200000 >"$BW_APP/short.txt"
  bw_tool_script prepare_win 'cat short.txt' 'stamp end.txt'
  flood_figures "200000 short lines, 64 KB a write" "line 200000"
  launcher_close
  rm -f "$BW_APP/short.txt"
fi

if [[ " $sections " == *" long "* ]]; then
  bw_long_lines "$BW_APP/long.txt" 40000
  last=$(tail -1 "$BW_APP/long.txt")
  last=${last:$(((${#last} - 1) / 8191 * 8191))}
  launcher_start_timed
  bw_tool_script prepare_win 'cat long.txt' 'stamp end.txt'
  flood_figures "40000 lines of 1 to 20 KB" "$last"
  launcher_close
  rm -f "$BW_APP/long.txt"
fi
