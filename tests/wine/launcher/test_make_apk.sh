#!/usr/bin/env bash
# Make APK: offered only with android\base.apk, the status texts while it runs and after,
# its command line (never --pvrtc), the five ready lines, and a stopped run.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
record=$BW_APP/python/tool_record.txt
mkdir -p "$BW_APP/bin"
echo dll >"$BW_APP/bin/bw_native.dll"

bw_launcher_start
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
bw_dump
bw_expect_fact ID_ANDROID_STATUS.text "This folder has no android\\base.apk."
bw_expect_fact ID_MAKE_APK.text "Make APK"
bw_expect_enabled ID_MAKE_APK=0 ID_OPEN_ANDROID=0 ID_PREPARE=1

# The refresh after an edit of the path finds the base package and the folder.
mkdir -p "$BW_APP/android"
echo apk >"$BW_APP/android/base.apk"
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
bw_dump
bw_expect_fact ID_ANDROID_STATUS.text "Makes Brindlewick.apk and a 3.9 GB data folder for an Android phone (arm64) from the same IPA."
bw_expect_enabled ID_MAKE_APK=1 ID_OPEN_ANDROID=1

bw_tool_script prepare_android \
  'say @stage 1 2 apk' \
  'wait-for go.txt' \
  'file android\work\prepare.json {"apk": 1}' \
  'file android\Brindlewick.apk x' \
  'say @done'
probe click ID_MAKE_APK >/dev/null
probe wait-text ID_STAGE_TEXT "1/2  Making and signing the APK" "$BW_WAIT" >/dev/null || bw_fail "no stage line"
bw_dump
bw_expect_fact ID_ANDROID_STATUS.text "Making the Android version..."
bw_expect_fact ID_GAME_STATUS.text "Game data: not prepared yet. Choose your Brindlewick IPA (version 2.3.1) and press Prepare."
bw_expect_enabled ID_MAKE_APK=0 ID_PREPARE=0 ID_BROWSE=0 ID_IPA_PATH=0 ID_PLAY=0 ID_OPEN_ANDROID=1
bw_expect_eq "command line" "\"$BW_APP_WIN\\python\\python.exe\" -I -u \"$BW_APP_WIN\\tools\\prepare_android.py\" \"$ipa_win\" \"$BW_APP_WIN\" --lz4 \"$BW_APP_WIN\\bin\\bw_native.dll\"" "$(bw_record "$record" cmdline)"

touch "$BW_APP/go.txt"
probe wait-log-has "Keep android\\signing-key.json: later APKs need it to install over this one." "$BW_WAIT" >/dev/null ||
  bw_fail "no ready lines"
probe wait-enabled ID_MAKE_APK 1 "$BW_WAIT" >/dev/null || bw_fail "Make APK not enabled again"
bw_expect_log "1/2  Making and signing the APK" \
  "The Android version is ready, in the android folder:" \
  "1. Copy the whole Brindlewick folder to the top of the phone's internal storage (next to Download)." \
  "2. Copy Brindlewick.apk to the phone and install it (allow installing unknown apps)." \
  "3. The first time, allow access to files when the game asks." \
  "Keep android\\signing-key.json: later APKs need it to install over this one."
bw_dump
bw_expect_fact ID_ANDROID_STATUS.text "Ready: copy the Brindlewick folder to the top of the phone's storage, then install Brindlewick.apk."
bw_expect_fact ID_MAKE_APK.text "Make again"

# Without the base package a finished build still says "Make again", disabled.
mv "$BW_APP/android/base.apk" "$BW_APP/android/base.keep"
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
bw_dump
bw_expect_fact ID_ANDROID_STATUS.text "This folder has no android\\base.apk."
bw_expect_fact ID_MAKE_APK.text "Make again"
bw_expect_enabled ID_MAKE_APK=0
mv "$BW_APP/android/base.keep" "$BW_APP/android/base.apk"
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null

bw_tool_script prepare_android 'exit 1'
probe wait-enabled ID_MAKE_APK 1 "$BW_WAIT" >/dev/null || bw_fail "Make APK not enabled"
probe click ID_MAKE_APK >/dev/null
probe wait-log-has "Making the Android version stopped." "$BW_WAIT" >/dev/null || bw_fail "no stopped line"
bw_expect_log "Making the Android version stopped. Press Make APK to continue where it stopped."
