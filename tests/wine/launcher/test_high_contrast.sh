#!/usr/bin/env bash
# A black high-contrast scheme (set in the prefix before the launcher starts): every text
# that the window colours through WM_CTLCOLORSTATIC is drawn in the scheme's window text
# colour, and the disabled path box's in its grey text colour, read as pixels of those
# colours inside each control in a screenshot taken during a run. The window text colour
# is yellow so that it cannot be the button text's white. As Windows does in high
# contrast, the visual styles are off: Wine's own theme would draw the group captions in
# its fixed colour whatever the window says.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
window_text="255 255 0" gray_text="0 255 0"
scheme=("Window=0 0 0" "WindowText=$window_text" "ButtonFace=0 0 0" "ButtonText=255 255 255" "GrayText=$gray_text"
  "Highlight=0 255 255" "HighlightText=0 0 0" "ButtonShadow=128 128 128" "ButtonHilight=255 255 255")
for entry in "${scheme[@]}"; do
  wine reg add 'HKCU\Control Panel\Colors' /v "${entry%%=*}" /t REG_SZ /d "${entry#*=}" /f >/dev/null 2>&1 ||
    bw_fail "cannot set the colour ${entry%%=*}"
done
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /t REG_SZ /d 0 /f \
  >/dev/null 2>&1 || bw_fail "cannot turn the visual styles off"
bw_app_with_ipa "$BW_TEST_DIR/app"
bw_tool_script prepare_win 'say @stage 2 6 extract' 'say Extracted 1843 files' 'hang'
bw_launcher_start
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null
probe wait-log-has "Extracted 1843 files" "$BW_WAIT" >/dev/null || bw_fail "the run shows no line"
probe wait-text ID_STAGE_TEXT "2/6  Extracting the game data" "$BW_WAIT" >/dev/null || bw_fail "no stage line"
probe wait-enabled ID_IPA_PATH 0 "$BW_WAIT" >/dev/null || bw_fail "the path box is not disabled during the run"
bw_capture_window "$BW_TEST_DIR/contrast.ppm"

# At least this many pixels of the colour: a line of text has hundreds, a stray pixel none.
minimum=20
expect_colour() {
  local name=$1 rect=$2 colour=$3 count
  # shellcheck disable=SC2086  # the colour is three numbers
  count=$(bw_colour_pixels "$BW_TEST_DIR/contrast.ppm" "$rect" $colour)
  [ "$count" -ge "$minimum" ] || bw_fail "$name: $count pixels of the colour $colour in $rect"
  echo "ok: $name: $count pixels of $colour"
}
# A group box's caption: the strip at its top, above everything inside it.
caption_strip() {
  local left top right
  IFS=, read -r left top right _ <<<"$(bw_fact "$1.rect")"
  echo "$left,$top,$right,$((top + 16))"
}
for name in ID_TITLE ID_GAME_STATUS ID_IPA_LABEL ID_STAGE_TEXT ID_LOG ID_FULLSCREEN ID_NOGC ID_ANDROID_STATUS; do
  expect_colour "$name" "$(bw_fact "$name.rect")" "$window_text"
done
for name in ID_GAME_GROUP ID_OPTIONS_GROUP ID_ANDROID_GROUP; do
  expect_colour "caption of $name" "$(caption_strip "$name")" "$window_text"
done
expect_colour "the disabled path box" "$(bw_fact ID_IPA_PATH.rect)" "$gray_text"
