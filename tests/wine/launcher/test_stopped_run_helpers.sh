#!/usr/bin/env bash
# Which helpers of a tool outlive a run that is stopped (Close, Yes) or whose launcher is
# killed: one started out of the tool's job (CREATE_BREAKAWAY_FROM_JOB) with a console of
# its own or none (CREATE_NO_WINDOW or DETACHED_PROCESS), as the README asks of a lasting
# helper, lives on; one left in the job ends with the tool, whatever its console (its own
# hidden one, none, or the tool's). Every finding is reported before the test fails.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"

# Each helper is a copy of the tool double under a name of its own (its start flags), so
# that its process can be told from the others; it lives until told to stop, and only a
# living helper answers.
helpers="breakaway breakaway-detached no-window detached console"
starts=()
for name in $helpers; do
  cp "$BW_TOOL_DOUBLE_EXE" "$BW_APP/bw_helper_$name.exe"
  bw_tool_script "helper_$name" "file $name.started 1" "wait-for $name.stop" "file $name.stopped 1"
  starts+=("start $name.result $name .\\bw_helper_$name.exe --child - tools\\helper_$name.py")
done

# Each round: the helpers start, then the run is ended from outside by $1.
round() {
  local how=$1 name states=()
  rm -f "$BW_APP"/*.started "$BW_APP"/*.stop "$BW_APP"/*.stopped "$BW_APP"/*.result
  bw_tool_script prepare_win "${starts[@]}" 'say helpers started' 'hang'
  bw_launcher_start
  probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
  probe click ID_PREPARE >/dev/null
  probe wait-log-has "helpers started" "$BW_WAIT" >/dev/null || bw_fail "the run did not start its helpers"
  for name in $helpers; do
    bw_expect_eq "$name helper started" ok "$(cat "$BW_APP/$name.result")"
    bw_wait_for "$BW_WAIT" test -e "$BW_APP/$name.started" || bw_fail "the $name helper never ran"
  done
  case $how in
    close)
      probe close >/dev/null
      bw_expect_box "close question" "Brindlewick" "Stop now? It can continue later."
      probe answer-box 6 >/dev/null
      bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
      ;;
    kill) kill -KILL "$BW_LAUNCHER_PID" ;;
  esac
  # The tool's end is the run's stop: by then what the stop ends has been ended.
  probe wait-no-process python.exe "$BW_WAIT" >/dev/null || bw_fail "the tool still runs ($how)"
  probe wait-no-process BrindlewickLauncher.exe "$BW_WAIT" >/dev/null || bw_fail "the launcher is still there ($how)"
  for name in $helpers; do
    touch "$BW_APP/$name.stop"
    bw_wait_for "$BW_WAIT" answered_or_gone "$name" || bw_fail "the $name helper neither answers nor ended"
    if [ -e "$BW_APP/$name.stopped" ]; then states+=("$name lives"); else states+=("$name ended"); fi
  done
  bw_check "helpers of a run stopped by $how" \
    "breakaway lives|breakaway-detached lives|no-window ended|detached ended|console ended" \
    "$(IFS='|'; echo "${states[*]}")"
}
answered_or_gone() {
  test -e "$BW_APP/$1.stopped" || probe wait-no-process "bw_helper_$1.exe" 0 >/dev/null
}

round close
round kill
bw_checks_passed
