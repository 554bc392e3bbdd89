#!/usr/bin/env bash
# The typical situations of the control states, from the files on disk and the path box:
# each row sets up the folder, edits the path (every edit refreshes), and checks the
# status lines, captions and enabled states.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_folder "$BW_TEST_DIR/app"
bw_launcher_start

not_prepared="Game data: not prepared yet. Choose your Brindlewick IPA (version 2.3.1) and press Prepare."
android_idle="Makes Brindlewick.apk and a 3.9 GB data folder for an Android phone (arm64) from the same IPA."
android_ready="Ready: copy the Brindlewick folder to the top of the phone's storage, then install Brindlewick.apk."
no_base="This folder has no android\\base.apk."
game_ready() {
  mkdir -p "$BW_APP/Brindlewick_Data/bw"
  printf '%s' "$1" >"$BW_APP/Brindlewick_Data/bw/prepare.json"
  echo x >"$BW_APP/Brindlewick_Data/bw/image.bin"
}

# check PATH_TEXT GAME_STATUS PREPARE_CAPTION ANDROID_STATUS MAKE_CAPTION ENABLED...
check() {
  probe set-text ID_IPA_PATH "$1" >/dev/null
  bw_dump
  bw_expect_fact ID_GAME_STATUS.text "$2"
  bw_expect_fact ID_PREPARE.text "$3"
  bw_expect_fact ID_ANDROID_STATUS.text "$4"
  bw_expect_fact ID_MAKE_APK.text "$5"
  shift 5
  bw_expect_enabled "$@"
}

echo "-- IPA chosen, nothing prepared, base package present"
mkdir -p "$BW_APP/android"
echo apk >"$BW_APP/android/base.apk"
check 'C:\game.ipa' "$not_prepared" Prepare "$android_idle" "Make APK" \
  ID_PLAY=0 ID_PREPARE=1 ID_BROWSE=1 ID_IPA_PATH=1 ID_MAKE_APK=1 ID_OPEN_ANDROID=1

echo "-- a path of blanks counts as a path"
check '   ' "$not_prepared" Prepare "$android_idle" "Make APK" ID_PREPARE=1 ID_MAKE_APK=1

echo "-- the word only in a UTF-16 state file does not count"
mkdir -p "$BW_APP/Brindlewick_Data/bw"; echo x >"$BW_APP/Brindlewick_Data/bw/image.bin"
printf '\xff\xfe{\0"\0i\0c\0o\0n\0"\0}\0' >"$BW_APP/Brindlewick_Data/bw/prepare.json"
check 'C:\game.ipa' "$not_prepared" Prepare "$android_idle" "Make APK" ID_PLAY=0

echo "-- the word in the wrong case, or beyond the first 4095 bytes, does not count"
game_ready '{"ICON": 1}'
check 'C:\game.ipa' "$not_prepared" Prepare "$android_idle" "Make APK" ID_PLAY=0
game_ready "$(printf '%4090s' '')\"icon\""
check 'C:\game.ipa' "$not_prepared" Prepare "$android_idle" "Make APK" ID_PLAY=0

echo "-- both finished, path filled, base package present"
game_ready '["check", "icon"]'
android_state=$BW_APP/android/work
mkdir -p "$android_state"
echo '{"apk": 1}' >"$android_state/prepare.json"
mkdir "$BW_APP/android/Brindlewick.apk"  # a folder of that name counts
check 'C:\game.ipa' "Game data: ready" "Prepare again" "$android_ready" "Make again" \
  ID_PLAY=1 ID_PREPARE=1 ID_BROWSE=1 ID_IPA_PATH=1 ID_MAKE_APK=1 ID_OPEN_ANDROID=1

echo "-- game data ready, path emptied"
check '' "Game data: ready" "Prepare again" "$android_ready" "Make again" \
  ID_PLAY=1 ID_PREPARE=0 ID_BROWSE=1 ID_IPA_PATH=1 ID_MAKE_APK=0 ID_OPEN_ANDROID=1

echo "-- no android folder at all"
rm -r "$BW_APP/android"
check '' "Game data: ready" "Prepare again" "$no_base" "Make APK" ID_PLAY=1 ID_MAKE_APK=0 ID_OPEN_ANDROID=0

echo "-- image.bin missing"
rm "$BW_APP/Brindlewick_Data/bw/image.bin"
check 'C:\game.ipa' "$not_prepared" Prepare "$no_base" "Make APK" ID_PLAY=0 ID_PREPARE=1
