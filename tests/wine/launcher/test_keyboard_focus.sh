#!/usr/bin/env bash
# The keyboard focus, read from outside, as a keyboard-only player goes: on the IPA box at
# start; back on Browse when the file dialog is cancelled; Space on Prepare moves it to the
# next enabled tab stop while the run has Prepare disabled, back to it after an error box,
# and to Prepare when the run ends; back on Prepare after a box that refuses a start; the
# same with Make APK; and off Play when the readiness check disables it.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
mkdir -p "$BW_APP/android"
echo apk >"$BW_APP/android/base.apk"
space=32 tab=9

expect_focus() {
  probe wait-focus "$1" "$BW_WAIT" >/dev/null || { bw_dump; bw_fail "$2: the focus is on $(bw_fact window.focus), not $1"; }
  echo "ok: $2: $1"
}

bw_launcher_start
expect_focus ID_IPA_PATH "at start"

probe key $tab >/dev/null
expect_focus ID_BROWSE "Tab"
probe key $space >/dev/null
probe wait-dialog "$BW_WAIT" >/dev/null || bw_fail "Space on Browse opened no file dialog"
probe dialog-press 2 >/dev/null  # Cancel
expect_focus ID_BROWSE "after the file dialog was cancelled"

bw_tool_script prepare_win 'say @stage 1 3 check' 'wait-for error.txt' 'say @error The disk is full.' \
  'wait-for end.txt' 'file Brindlewick_Data\bw\prepare.json {"stages": ["icon"]}' \
  'file Brindlewick_Data\bw\image.bin x' 'say @done'
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe key $tab >/dev/null
expect_focus ID_PREPARE "Tab"
probe key $space >/dev/null
probe wait-text ID_STAGE_TEXT "1/3  Checking the IPA" "$BW_WAIT" >/dev/null || bw_fail "Space on Prepare started no run"
bw_dump
bw_expect_enabled ID_PREPARE=0 ID_IPA_PATH=0 ID_BROWSE=0
expect_focus ID_FULLSCREEN "Prepare disabled by its run"
touch "$BW_APP/error.txt"
bw_expect_box "error box" "Preparing failed" "The disk is full."
probe answer-box 1 >/dev/null
expect_focus ID_FULLSCREEN "after the error box"
touch "$BW_APP/end.txt"
probe wait-enabled ID_PLAY 1 "$BW_WAIT" >/dev/null || bw_fail "the run did not end with the game data ready"
expect_focus ID_PREPARE "after the run"

# A start refused with a box: the focus comes back to Prepare when the box closes.
probe set-text ID_IPA_PATH 'C:\no\such.ipa' >/dev/null
probe key $space >/dev/null
bw_expect_box "box for a missing IPA" "Brindlewick" "The IPA file was not found."
probe answer-box 1 >/dev/null
expect_focus ID_PREPARE "after the box"

bw_tool_script prepare_android 'say @stage 1 2 apk' 'wait-for apk.txt' 'say @done'
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
for name in ID_FULLSCREEN ID_NOGC ID_MAKE_APK; do
  probe key $tab >/dev/null
  expect_focus $name "Tab"
done
probe key $space >/dev/null
probe wait-text ID_STAGE_TEXT "1/2  Making and signing the APK" "$BW_WAIT" >/dev/null || bw_fail "Space on Make APK started no run"
expect_focus ID_OPEN_ANDROID "Make APK disabled by its run"
touch "$BW_APP/apk.txt"
expect_focus ID_MAKE_APK "after the Android run"

# Play loses its game data: the refresh after an edit disables it, and the focus wraps
# around to the first enabled tab stop.
for name in ID_OPEN_ANDROID ID_OPEN_FOLDER ID_PLAY; do
  probe key $tab >/dev/null
  expect_focus $name "Tab"
done
rm "$BW_APP/Brindlewick_Data/bw/image.bin"
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe wait-enabled ID_PLAY 0 "$BW_WAIT" >/dev/null || bw_fail "Play stayed enabled without the game data"
expect_focus ID_IPA_PATH "Play disabled"
