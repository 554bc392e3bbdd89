#!/usr/bin/env bash
# The launcher from the release, in a copy of the unpacked folder with nothing beside it (as
# a player first starts it), starts under Wine and shows its window: its title, its nineteen
# controls and the first start's state. Stripping kept its manifest as its only resource.
# Closing it ends it with 0 and writes the settings file beside it.
# usage: launcher_starts.sh UNPACKED_RELEASE_FOLDER
set -euo pipefail
export LANG=en_US.UTF-8
release=$1
export BW_LAUNCHER_EXE=$release/BrindlewickLauncher.exe
source "$(dirname "$0")/../wine/launcher/launcher_lib.sh"
bw_test_begin 96

BW_APP=$BW_TEST_DIR/BrindlewickRecompiled
cp -a "$release" "$BW_APP"
bw_expect_eq "resources" "resource=24:1" "$(probe resources "$(bw_windows_path "$BW_APP/BrindlewickLauncher.exe")" | tr -d '\r')"

bw_launcher_start
bw_dump
bw_expect_fact window.title "Brindlewick Launcher"
bw_expect_fact controls 19
bw_expect_fact ID_TITLE.text "Brindlewick Recompiled"
bw_expect_fact ID_GAME_STATUS.text "Game data: not prepared yet. Choose your Brindlewick IPA (version 2.3.1) and press Prepare."
bw_expect_fact ID_ANDROID_STATUS.text "This folder has no android\\base.apk."
bw_expect_enabled ID_PLAY=0 ID_PREPARE=0 ID_BROWSE=1 ID_IPA_PATH=1 ID_MAKE_APK=0 ID_OPEN_FOLDER=1

probe close >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
bw_expect_eq "exit code" 0 "$BW_EXIT_CODE"
[ -f "$BW_APP/BrindlewickLauncher.ini" ] || bw_fail "no BrindlewickLauncher.ini beside the launcher"
echo "ok: the settings file is beside the launcher"
