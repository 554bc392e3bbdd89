#!/usr/bin/env bash
# Closing while a tool runs (No keeps everything, Yes ends the tool, saves and exits with
# 0), and Play with and without Brindlewick.exe: settings saved first, the option variables
# set or removed even when inherited, the exact command line, the launcher ending with 0.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
printf '[launcher]\r\nipa=%s\r\nfullscreen=0\r\n' "$ipa_win" >"$BW_APP/BrindlewickLauncher.ini"
# The stand-in tools of this test: command lines naming both its folder and python.exe.
tool_pattern="${BW_TEST_DIR##*/}.*python\\.exe|python\\.exe.*${BW_TEST_DIR##*/}"
tool_processes() { pgrep -af -- "$tool_pattern" || true; }
no_tool_runs() { ! pgrep -f -- "$tool_pattern" >/dev/null; }

bw_tool_script prepare_win 'say running' 'wait-for tick' 'say tick' 'hang'
bw_launcher_start
probe click ID_PREPARE >/dev/null
probe wait-log-has running "$BW_WAIT" >/dev/null || bw_fail "the tool did not start"
probe click ID_FULLSCREEN >/dev/null  # checked now, saved only at the next save
probe wait-check ID_FULLSCREEN 1 "$BW_WAIT" >/dev/null || bw_fail "full screen not checked"
saved_before=$(bw_settings_text)

probe close >/dev/null
bw_expect_box "close question" "Brindlewick" "Stop now? It can continue later."
probe answer-box 7 >/dev/null  # No
touch "$BW_APP/tick"
probe wait-log-has tick "$BW_WAIT" >/dev/null || bw_fail "the tool did not go on after No"
bw_launcher_running || bw_fail "the launcher ended after No"
bw_expect_eq "settings after No" "$saved_before" "$(bw_settings_text)"

probe close >/dev/null
probe wait-box "$BW_WAIT" >/dev/null || bw_fail "no close question"
probe answer-box 6 >/dev/null  # Yes
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end after Yes"
bw_expect_eq "exit code after Yes" 0 "$BW_EXIT_CODE"
bw_wait_for "$BW_WAIT" no_tool_runs || bw_fail "the tool still runs: $(tool_processes)"
bw_expect_eq "fullscreen saved on close" "fullscreen=1" "$(bw_settings_text | grep '^fullscreen=')"

# Play without Brindlewick.exe: the box, the launcher stays, the settings already saved.
mkdir -p "$BW_APP/Brindlewick_Data/bw"
echo '{"icon": 1}' >"$BW_APP/Brindlewick_Data/bw/prepare.json"
echo x >"$BW_APP/Brindlewick_Data/bw/image.bin"
export BW_FULLSCREEN=1 BW_NOGC=1  # inherited by the launcher; only the check boxes may decide
bw_launcher_start
probe wait-enabled ID_PLAY 1 "$BW_WAIT" >/dev/null || bw_fail "Play not enabled with the game data ready"
probe click ID_NOGC >/dev/null
probe wait-check ID_NOGC 1 "$BW_WAIT" >/dev/null || bw_fail "the garbage collector box not checked"
probe click ID_PLAY >/dev/null
bw_expect_box "box for a missing game" "Brindlewick" "Brindlewick.exe could not be started."
bw_expect_eq "nogc saved by Play" "nogc=1" "$(bw_settings_text | grep '^nogc=')"
probe answer-box 1 >/dev/null
bw_launcher_running || bw_fail "the launcher ended after a failed Play"

# A tool run leaves PYTHONIOENCODING set for the game too.
bw_tool_script prepare_win 'say quick'
probe click ID_PREPARE >/dev/null
probe wait-log-has "The game data is ready." "$BW_WAIT" >/dev/null || bw_fail "the tool run did not end"
probe wait-enabled ID_PLAY 1 "$BW_WAIT" >/dev/null || bw_fail "Play not enabled after the run"

# Play with the game: full screen checked, garbage collector box unchecked again.
cp "$BW_GAME_DOUBLE_EXE" "$BW_APP/Brindlewick.exe"
probe click ID_NOGC >/dev/null
probe click ID_PLAY >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end after Play"
bw_expect_eq "exit code after Play" 0 "$BW_EXIT_CODE"
game=$BW_APP/game_record.txt
bw_wait_for "$BW_WAIT" test -s "$game" || bw_fail "the game did not start"
bw_expect_eq "game command line" "\"$BW_APP_WIN\\Brindlewick.exe\" -screen-fullscreen 0 -screen-width 1280 -screen-height 720" "$(bw_record "$game" cmdline)"
bw_expect_eq "game folder" "$BW_APP_WIN" "$(bw_record "$game" cwd)"
bw_expect_eq "BW_FULLSCREEN" 1 "$(bw_record "$game" BW_FULLSCREEN)"
bw_expect_eq "BW_NOGC" "<unset>" "$(bw_record "$game" BW_NOGC)"
bw_expect_eq "PYTHONIOENCODING" utf-8 "$(bw_record "$game" PYTHONIOENCODING)"
bw_expect_eq "nogc saved by Play" "nogc=0" "$(bw_settings_text | grep '^nogc=')"
