#!/usr/bin/env bash
# What a screen reader reads from another process (MSAA): the name, role and value of every
# control's client object, at start and during a run. The progress bar and the log box
# have names of their own; every other control is named as the system names it (a text
# or button by its text, the path box by the label before it). Wine 8 gives static
# texts, buttons, check boxes, group boxes and the progress bar the generic role "client"
# (10) and them no value; the edit boxes are "text" (42) with their text as the value.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"

accessibility() { probe accessibility >"$BW_TEST_DIR/acc.txt" || { cat "$BW_TEST_DIR/acc.txt"; bw_fail "MSAA not readable"; }; }
# name|role|value of a control, as read last.
acc() {
  local f=$BW_TEST_DIR/acc.txt
  echo "$(bw_record "$f" "$1.accName")|$(bw_record "$f" "$1.accRole")|$(bw_record "$f" "$1.accValue")"
}

bw_launcher_start
accessibility
expected=(
  "ID_TITLE|Brindlewick Recompiled|10 client|(none)"
  "ID_GAME_GROUP|Game data|10 client|(none)"
  "ID_GAME_STATUS|Game data: not prepared yet. Choose your Brindlewick IPA (version 2.3.1) and press Prepare.|10 client|(none)"
  "ID_IPA_LABEL|IPA|10 client|(none)"
  "ID_IPA_PATH|IPA|42 text|"
  "ID_BROWSE|Browse...|10 client|(none)"
  "ID_PREPARE|Prepare|10 client|(none)"
  "ID_STAGE_TEXT|(none)|10 client|(none)"
  "ID_PROGRESS|Progress|10 client|(none)"
  "ID_LOG|Log|42 text|"
  "ID_OPTIONS_GROUP|Options|10 client|(none)"
  "ID_FULLSCREEN|Start in full screen (Alt+Enter or F4 switches in the game)|10 client|(none)"
  "ID_NOGC|Test: turn off the garbage collector (for bug reports)|10 client|(none)"
  "ID_ANDROID_GROUP|Android|10 client|(none)"
  "ID_ANDROID_STATUS|This folder has no android\\base.apk.|10 client|(none)"
  "ID_MAKE_APK|Make APK|10 client|(none)"
  "ID_OPEN_ANDROID|Open the android folder|10 client|(none)"
  "ID_OPEN_FOLDER|Open folder|10 client|(none)"
  "ID_PLAY|Play|10 client|(none)"
)
for row in "${expected[@]}"; do
  bw_expect_eq "MSAA of ${row%%|*} at start" "${row#*|}" "$(acc "${row%%|*}")"
done

# During a run the stage line has a text: the log is still "Log", and its value is its text.
bw_tool_script prepare_win 'say @stage 2 6 extract' 'say Extracted 12 files' 'say @progress 1 2' 'hang'
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null
probe wait-log-has "Extracted 12 files" "$BW_WAIT" >/dev/null || bw_fail "the run shows no line"
probe wait-pos ID_PROGRESS 250 "$BW_WAIT" >/dev/null || bw_fail "the progress line was not applied"
accessibility
bw_expect_eq "MSAA of the stage line" "2/6  Extracting the game data|10 client|(none)" "$(acc ID_STAGE_TEXT)"
bw_expect_eq "MSAA of the bar" "Progress|10 client|(none)" "$(acc ID_PROGRESS)"
bw_expect_eq "MSAA of the log" "Log|42 text|2/6  Extracting the game data\\r\\nExtracted 12 files\\r\\n" "$(acc ID_LOG)"
bw_expect_eq "MSAA of the path box" "IPA|42 text|$ipa_win" "$(acc ID_IPA_PATH)"
