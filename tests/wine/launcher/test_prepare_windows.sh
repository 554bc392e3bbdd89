#!/usr/bin/env bash
# Prepare under the stand-in interpreter: the command line and environment the tool gets,
# the controls while it runs, stage and progress lines, raw line endings and bytes, a
# full run to "Done" with Play enabled, a run that stops, an error line's box, and a
# missing IPA.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
record=$BW_APP/python/tool_record.txt

bw_tool_script prepare_win \
  'say @stage 1 7 check' \
  'say a plain line' \
  'raw 40737461676520322037206b65790d0d0a' \
  'raw 4162ff43640a' \
  'raw 0d0a' \
  'say @progress 50 100' \
  'wait-for go.txt' \
  'raw 40737461676520332037206173736574' 'sleep 200' 'raw 2062756e646c65730d0a' \
  'file Brindlewick_Data\bw\prepare.json {"stages": ["icon"]}' \
  'file Brindlewick_Data\bw\image.bin x' \
  'say @stage 7 7 icon' \
  'say @done' \
  'raw 6e6f206c696e6520656e64'
bw_launcher_start
probe set-text 100 "$ipa_win" >/dev/null
probe click 102 >/dev/null

# Running: the first lines have arrived, the tool waits for go.txt.
probe wait-text 104 $'2/7  key\r' 20 >/dev/null || bw_fail "the CR CR LF stage line did not arrive with one CR"
bw_wait_for 10 test -s "$record" || bw_fail "the stand-in did not record its start"
probe wait-log-has "Ab"$'\xef\xbf\xbd'"Cd" 10 >/dev/null || bw_fail "invalid UTF-8 was not replaced"
bw_dump
bw_expect_fact 106.text "Preparing the game data..."
bw_expect_enabled 110=0 102=0 101=0 100=0 117=0 109=1
bw_expect_fact 103.pos 214  # stage 2 of 7, half done: (1 + 0.5) * 1000 / 7 = 214.3
bw_expect_eq "command line" "\"$BW_APP_WIN\\python\\python.exe\" -I -u \"$BW_APP_WIN\\tools\\prepare_win.py\" \"$ipa_win\" \"$BW_APP_WIN\"" "$(bw_record "$record" cmdline)"
bw_expect_eq "current folder" "$BW_APP_WIN" "$(bw_record "$record" cwd)"
bw_expect_eq "PYTHONIOENCODING" "utf-8" "$(bw_record "$record" PYTHONIOENCODING)"
# Saved right after the start.
bw_expect_eq "saved path" "ipa=$ipa_win" "$(bw_settings_text | grep '^ipa=')"

touch "$BW_APP/go.txt"
probe wait-text 104 Done 20 >/dev/null || bw_fail "no Done"
probe wait-log-has "The game data is ready." 20 >/dev/null || bw_fail "no ready line"
probe wait-enabled 110 1 10 >/dev/null || bw_fail "Play not enabled"
bw_dump
bw_expect_fact 103.pos 1000
bw_expect_fact 102.text "Prepare again"
bw_expect_fact 106.text "Game data: ready"
bw_expect_enabled 102=1 101=1 100=1
log=$(probe log | sed 's/^The game data is ready\.\r$//' | grep -v '^$' || true)
# The exit and the last lines come from different threads, so the ready line may stand
# anywhere among the later lines; it is left out here.
bw_expect_log_lines "The game data is ready."
expected_lines=$'1/7  Checking the IPA\r\na plain line\r\n2/7  key\r\r\nAb\xef\xbf\xbdCd\r\n\r\n3/7  Converting shaders and textures (the longest step)\r\n'
[[ "$log" == "$expected_lines"* ]] || { printf '%q\n' "$log"; bw_fail "log lines"; }
[[ "$log" == *$'\n7/7  Setting the icon\r'* ]] || bw_fail "last stage line missing" 
[[ "$log" != *"no line end"* ]] || bw_fail "an unfinished last line was shown"

# A run that stops: exit code 3, the log cleared first, the stopped line at the end.
bw_tool_script prepare_win 'say starting' 'exit 3'
probe click 102 >/dev/null
probe wait-log-has "Preparing stopped. Press Prepare to continue where it stopped." 20 >/dev/null || bw_fail "no stopped line"
probe wait-enabled 102 1 10 >/dev/null || bw_fail "Prepare not enabled after the stop"
bw_expect_log_lines starting "Preparing stopped. Press Prepare to continue where it stopped."
bw_dump
bw_expect_fact 104.text Done  # the stage text keeps the last run's text

# An error line: logged, its box shows; later lines go on while the box is open.
bw_tool_script prepare_win 'say @error The disk is full.' 'say after the error' 'exit 0'
probe click 102 >/dev/null
bw_expect_box 20 "error box" "Preparing failed" "The disk is full."
probe wait-log-has "The game data is ready." 20 >/dev/null || bw_fail "lines and the exit not handled while the box is open"
probe answer-box 1 >/dev/null
bw_expect_log_lines "The disk is full." "after the error" "The game data is ready."

# A missing IPA: a warning, nothing started, nothing saved.
rm "$record"
probe set-text 100 'C:\no\such.ipa' >/dev/null
probe click 102 >/dev/null
bw_expect_box 10 "box for a missing IPA" "Brindlewick" "The IPA file was not found."
probe answer-box 1 >/dev/null
[ ! -e "$record" ] || bw_fail "a tool was started without an IPA"
bw_expect_eq "saved path unchanged" "ipa=$ipa_win" "$(bw_settings_text | grep '^ipa=')"
