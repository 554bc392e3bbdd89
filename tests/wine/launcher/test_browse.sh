#!/usr/bin/env bash
# Browse: cancelling the file dialog changes nothing; choosing a file puts its full path
# in the box and refreshes the controls. Also: the program carries only its manifest as a
# resource.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"

bw_expect_eq "resources" "resource=24:1" "$(probe resources "$BW_APP_WIN\\BrindlewickLauncher.exe" | tr -d '\r')"

bw_launcher_start
probe click ID_BROWSE >/dev/null
probe wait-dialog "$BW_WAIT" >/dev/null || bw_fail "no file dialog"
probe dialog-press 2 >/dev/null  # Cancel
bw_dump
bw_expect_fact ID_IPA_PATH.text ""
bw_expect_enabled ID_PREPARE=0
[ ! -e "$BW_APP/BrindlewickLauncher.ini" ] || bw_fail "cancelling saved the settings"

probe click ID_BROWSE >/dev/null
probe wait-dialog "$BW_WAIT" >/dev/null || bw_fail "no file dialog"
probe dialog-set-text 1148 "$ipa_win" >/dev/null  # the file name box
probe dialog-press 1 >/dev/null  # Open
probe wait-text ID_IPA_PATH "$ipa_win" "$BW_WAIT" >/dev/null || bw_fail "the chosen path is not in the box"
bw_dump
bw_expect_enabled ID_PREPARE=1 ID_BROWSE=1
[ ! -e "$BW_APP/BrindlewickLauncher.ini" ] || bw_fail "choosing a file saved the settings"
