#!/usr/bin/env bash
# What the launcher asks of the system to start a tool, as Wine's relay trace shows it
# (Wine would run the tool all the same without some of it, where Windows would not):
# the read end of the pipe is made not inheritable before the process starts; the process
# inherits handles (its output is the pipe's write end), starts without a window, at below
# normal priority and suspended until it is in its job (CREATE_NO_WINDOW 0x08000000,
# BELOW_NORMAL_PRIORITY_CLASS 0x4000, CREATE_SUSPENDED 0x4); and the run's timer asks for
# the system's shortest period (USER_TIMER_MINIMUM, 10 ms).
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
printf '[launcher]\r\nipa=%s\r\n' "$ipa_win" >"$BW_APP/BrindlewickLauncher.ini"
# A line long enough to be drawn in steps, so that the run's timer runs.
bw_tool_script prepare_win "say $(head -c 40000 /dev/zero | tr '\0' x)" 'say ran'
# Relay names without their DLL: kernel32's calls are forwarded to kernelbase, and the trace
# names whichever the launcher's import reaches.
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d 'CreateProcessW;SetHandleInformation;SetTimer' \
  /f >/dev/null 2>&1 || bw_fail "cannot set up the relay trace"
( cd "$BW_APP" && WINEDEBUG=trace+relay exec wine "$BW_APP/BrindlewickLauncher.exe" 2>"$BW_TEST_DIR/relay.txt" ) &
BW_LAUNCHER_PID=$!
probe wait-window "$BW_WAIT" >/dev/null || bw_fail "the launcher window did not appear"
probe click ID_PREPARE >/dev/null
probe wait-log-has "ran" "$BW_WAIT" >/dev/null || bw_fail "the tool did not run"
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the run did not end"
probe close >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"

# Each call with its quoted texts left out, as "Name(arg,arg,...)", in the order made. Each
# argument is cut to its low 32 bits: every one compared is 32 bits wide, and Wine 10 prints
# whole registers, whose upper half holds whatever was there before.
grep -a ':Call [A-Za-z0-9_]*\.\(CreateProcessW\|SetHandleInformation\|SetTimer\)(' "$BW_TEST_DIR/relay.txt" |
  sed -E 's/ L"([^"\\]|\\.)*"//g; s/^[0-9a-f]+:Call [A-Za-z0-9_]+\.//; s/\) ret=.*$/)/' |
  sed -E ':cut; s/([(,])[0-9a-f]+([0-9a-f]{8})([,)])/\1\2\3/; t cut' >"$BW_TEST_DIR/calls.txt"
create=$(grep -n '^CreateProcessW(' "$BW_TEST_DIR/calls.txt" | head -1) || bw_fail "no CreateProcessW in the trace"
IFS=, read -r -a args <<<"${create#*CreateProcessW(}"
bw_expect_eq "the tool inherits handles" 00000001 "${args[4]}"
bw_expect_eq "the tool's creation flags" 08004004 "${args[5]}"
# The read end's inheritance is taken away before the process starts.
before=$(head -n "$((${create%%:*} - 1))" "$BW_TEST_DIR/calls.txt" | grep -c '^SetHandleInformation([0-9a-f]*,00000001,00000000)$') || true
bw_expect_eq "a handle made not inheritable before the start" 1 "$before"
timer=$(grep '^SetTimer(' "$BW_TEST_DIR/calls.txt" | head -1) || bw_fail "the run's timer never started"
IFS=, read -r -a args <<<"${timer#SetTimer(}"
bw_expect_eq "the run timer's period" 0000000a "${args[2]}"
