#!/usr/bin/env bash
# Paths at the edge of the launcher's 260-character buffers. A launcher folder of 226
# characters still works: the readiness files, 259 characters long, are seen. Folders of
# 227 characters (the launcher's own path fits, its readiness paths would not), 236 (its
# own path cut at 260) and 300 are refused at start, and so is a folder whose last name
# is so long that its own path is cut within that name, leaving the short parent folder
# as what looks like the launcher's: one box with no owner window in the player's
# language, exit code 0, no window, no file written. An IPA path of 260 or 261
# characters is refused by Prepare and Make APK, though its first 259 characters name a
# file that exists; one of 259 is used whole.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
echo ipa >"$BW_TEST_DIR/game.ipa"
ipa_win=$(bw_windows_path "$BW_TEST_DIR/game.ipa")
too_long_for_tool="The paths are too long to start the tool. Move the launcher folder or the IPA to a shorter path."

# The longest folder that works: Prepare runs, its readiness files are seen and Play opens.
bw_app_folder "$(bw_padded_folder "$BW_TEST_DIR/fits" 226)"
bw_expect_eq "folder length" 226 "${#BW_APP_WIN}"
bw_tool_script prepare_win 'file Brindlewick_Data\bw\prepare.json {"stages": ["icon"]}' \
  'file Brindlewick_Data\bw\image.bin x' 'say @done'
bw_launcher_start
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null
probe wait-enabled ID_PLAY 1 "$BW_WAIT" >/dev/null || bw_fail "226: the game data was not seen as ready"
bw_dump
bw_expect_fact ID_GAME_STATUS.text "Game data: ready"
bw_expect_fact ID_PREPARE.text "Prepare again"
bw_expect_log "The game data is ready."
probe close >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "226: the launcher did not end"
bw_expect_eq "226: settings saved in the folder" "ipa=$ipa_win" "$(bw_settings_text | grep '^ipa=')"

# expect_refused LENGTH LANG TEXT: a launcher in a folder of LENGTH characters, started with
# LANG, shows TEXT in a box of its own and ends; nothing changes below the folder made for it.
expect_refused() {
  local length=$1 language=$2 text=$3
  local base=$BW_TEST_DIR/refused-$length-${language%%.*}
  bw_app_folder "$(bw_padded_folder "$base" "$length")"
  bw_expect_eq "$length characters: folder length" "$length" "${#BW_APP_WIN}"
  expect_refused_below "$base" "$length characters, ${language%%.*}" "$language" "$text"
}

# expect_refused_below BASE WHAT LANG TEXT: the same for the launcher folder laid out below BASE.
expect_refused_below() {
  local base=$1 what=$2 language=$3 text=$4
  local before
  before=$(find "$base" -printf '%P %s %T@\n' | sort)
  # From a short current folder: Wine cannot start a program in one over 259 characters.
  LANG=$language bw_launcher_spawn "$BW_TEST_DIR"
  probe wait-ownerless-box "$BW_WAIT" >"$BW_TEST_DIR/box.txt" || bw_fail "$what: no box"
  bw_expect_eq "$what: caption" "Brindlewick" "$(bw_record "$BW_TEST_DIR/box.txt" box.caption)"
  bw_expect_eq "$what: text" "$text" "$(bw_record "$BW_TEST_DIR/box.txt" box.text)"
  probe wait-gone 0 >/dev/null || bw_fail "$what: a launcher window is open"
  probe answer-ownerless-box 1 >/dev/null
  bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "$what: the launcher did not end"
  bw_expect_eq "$what: exit code" 0 "$BW_EXIT_CODE"
  bw_expect_eq "$what: files" "$before" "$(find "$base" -printf '%P %s %T@\n' | sort)"
}

english="The path of the launcher's folder is too long. Move the folder to a shorter path and start the launcher again."
chinese="啟動器資料夾的路徑太長。請把資料夾移到較短的路徑，再重新開啟啟動器。"
for case in "227 en_US.UTF-8" "227 zh_TW.UTF-8" "236 en_US.UTF-8" "300 en_US.UTF-8" "300 zh_TW.UTF-8"; do
  read -r length language <<<"$case"
  if [[ $language == zh_* ]]; then text=$chinese; else text=$english; fi
  expect_refused "$length" "$language" "$text"
done

# A short parent folder and one name of about 230 characters below it, 265 in all: the
# launcher's own path is cut within that name, and the folder it seems to lie in, the
# parent, would fit.
parent=$BW_TEST_DIR/cut
parent_win=$(bw_windows_path "$parent")
bw_app_folder "$parent/$(printf "%$((265 - ${#parent_win} - 1))s" "" | tr ' ' d)"
bw_expect_eq "folder with one long name: length" 265 "${#BW_APP_WIN}"
[ $((${#parent_win} + 1)) -lt 226 ] || bw_fail "the parent folder $parent_win is not short"
expect_refused_below "$parent" "a name of $((265 - ${#parent_win} - 1)) characters" en_US.UTF-8 "$english"

# IPA paths: 259 characters in a folder of 253 ("\g.ipa"), and 260 and 261 that begin
# with them. All three exist.
bw_app_folder "$BW_TEST_DIR/app"
mkdir -p "$BW_APP/android"
echo apk >"$BW_APP/android/base.apk"
bw_tool_script prepare_win 'say ran'
bw_tool_script prepare_android 'say ran'
ipa_folder=$(bw_padded_folder "$BW_TEST_DIR/ipa" 253)
mkdir -p "$ipa_folder"
for name in g.ipa g.ipax g.ipaxx; do echo ipa >"$ipa_folder/$name"; done
ipa_folder_win=$(bw_windows_path "$ipa_folder")
record=$BW_APP/python/tool_record.txt
bw_launcher_start
for name in g.ipax g.ipaxx; do
  for button in ID_PREPARE ID_MAKE_APK; do
    what="$button, IPA path of $((${#ipa_folder_win} + 1 + ${#name})) characters"
    probe set-text ID_IPA_PATH "$ipa_folder_win\\$name" >/dev/null
    probe click "$button" >/dev/null
    bw_expect_box "$what: box" "Brindlewick" "$too_long_for_tool"
    probe answer-box 1 >/dev/null
    [ ! -e "$record" ] || bw_fail "$what: a tool was started"
    [ ! -e "$BW_APP/BrindlewickLauncher.ini" ] || bw_fail "$what: the settings were saved"
    probe no-box >/dev/null || bw_fail "$what: a second box"
  done
done
ipa259=$ipa_folder_win\\g.ipa
bw_expect_eq "IPA path length" 259 "${#ipa259}"
probe set-text ID_IPA_PATH "$ipa259" >/dev/null
probe click ID_PREPARE >/dev/null
probe wait-log-has ran "$BW_WAIT" >/dev/null || bw_fail "the 259-character IPA path was refused"
bw_wait_for "$BW_WAIT" test -s "$record" || bw_fail "no record"
bw_expect_eq "IPA argument" "$ipa259" "$(bw_record "$record" arg4)"
