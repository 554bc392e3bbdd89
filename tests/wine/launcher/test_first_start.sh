#!/usr/bin/env bash
# First start in English at 96 DPI with no settings file: the window, its nineteen controls
# as laid out and enabled, their fonts, keyboard navigation, and closing, which creates the
# settings.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_folder "$BW_TEST_DIR/app"
bw_launcher_start
bw_dump

bw_expect_fact window.title "Brindlewick Launcher"
bw_expect_fact window.style 0x00CA0000
bw_expect_fact window.client 560,536
bw_expect_fact controls 19

# name number class style x y width height text, in creation order; texts set later are
# checked below. The number is the control's identifier, as the window reports it.
expected=(
  "ID_TITLE          111 Static 0x50000000 16 12 520 28 Brindlewick Recompiled"
  "ID_GAME_GROUP     112 Button 0x50000007 12 46 536 250 Game data"
  "ID_GAME_STATUS    106 Static 0x50000000 24 68 512 34"
  "ID_IPA_LABEL      114 Static 0x50000000 24 108 30 20 IPA"
  "ID_IPA_PATH       100 Edit 0x50010080 56 105 380 24 "
  "ID_BROWSE         101 Button 0x50010000 444 104 92 26 Browse..."
  "ID_PREPARE        102 Button 0x50010000 24 138 120 28 Prepare"
  "ID_STAGE_TEXT     104 Static 0x5000000C 154 144 382 20 "
  "ID_PROGRESS       103 msctls_progress32 0x50000000 24 174 512 16"
  "ID_LOG            105 Edit 0x50200844 24 198 512 88"
  "ID_OPTIONS_GROUP  113 Button 0x50000007 12 304 536 78 Options"
  "ID_FULLSCREEN     107 Button 0x50010003 24 324 512 22 Start in full screen (Alt+Enter or F4 switches in the game)"
  "ID_NOGC           108 Button 0x50010003 24 350 512 22 Test: turn off the garbage collector (for bug reports)"
  "ID_ANDROID_GROUP  115 Button 0x50000007 12 390 536 90 Android"
  "ID_ANDROID_STATUS 116 Static 0x50000000 24 410 512 34"
  "ID_MAKE_APK       117 Button 0x50010000 24 444 120 28 Make APK"
  "ID_OPEN_ANDROID   118 Button 0x50010000 152 444 170 28 Open the android folder"
  "ID_OPEN_FOLDER    109 Button 0x50010000 12 492 130 32 Open folder"
  "ID_PLAY           110 Button 0x50010001 418 492 130 32 Play"
)
order=0
for row in "${expected[@]}"; do
  read -r name id class style x y w h text <<<"$row"
  order=$((order + 1))
  bw_expect_fact "order.$order" "$name"
  bw_expect_fact "$name.id" "$id"
  bw_expect_fact "$name.class" "$class"
  # Wine adds WS_CLIPSIBLINGS to some children, and WS_DISABLED is checked as "enabled".
  actual=$(printf '0x%08X' $(( $(bw_fact "$name.style") & ~0x0C000000 )))
  bw_expect_eq "$name.style" "$style" "$actual"
  bw_expect_fact "$name.rect" "$x,$y,$((x + w)),$((y + h))"
  if [ "$(wc -w <<<"$row")" -gt 8 ] || [[ "$row" == *" " ]]; then bw_expect_fact "$name.text" "$text"; fi
done
bw_expect_fact ID_IPA_PATH.exstyle 0x00000200
bw_expect_fact ID_LOG.exstyle 0x00000200
bw_expect_fact ID_GAME_STATUS.text "Game data: not prepared yet. Choose your Brindlewick IPA (version 2.3.1) and press Prepare."
bw_expect_fact ID_ANDROID_STATUS.text "This folder has no android\\base.apk."
bw_expect_fact ID_PROGRESS.range 0,1000
bw_expect_fact ID_PROGRESS.pos 0
bw_expect_fact ID_FULLSCREEN.check 0
bw_expect_fact ID_NOGC.check 0
# 9 points for every control, 14 points semibold for the title, at 96 DPI.
bw_expect_fonts -12 -19
# First start: empty path, nothing prepared, no android folder.
bw_expect_enabled ID_PLAY=0 ID_PREPARE=0 ID_BROWSE=1 ID_IPA_PATH=1 ID_MAKE_APK=0 ID_OPEN_ANDROID=0 \
  ID_OPEN_FOLDER=1 ID_FULLSCREEN=1 ID_NOGC=1

# The focus starts on the first tab stop. Tab walks the tab stops in creation order,
# skipping disabled ones (Make APK, the android folder, Play), and wraps around.
probe wait-focus ID_IPA_PATH "$BW_WAIT" >/dev/null || bw_fail "the focus does not start on the path box"
probe set-text ID_IPA_PATH x >/dev/null
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "a path did not enable Prepare"
for name in ID_BROWSE ID_PREPARE ID_FULLSCREEN ID_NOGC ID_OPEN_FOLDER ID_IPA_PATH; do
  probe key 9 >/dev/null
  probe wait-focus "$name" "$BW_WAIT" >/dev/null || bw_fail "Tab did not reach $name"
done
echo "ok: tab order"
# Esc reaches the window as command 2, which does nothing. The keys are posted in turn:
# once the Tab after it has moved the focus, Esc has been handled.
probe key 27 >/dev/null
probe key 9 >/dev/null
probe wait-focus ID_BROWSE "$BW_WAIT" >/dev/null || bw_fail "Esc changed something"
probe wait-window 0 >/dev/null || bw_fail "Esc closed the window"
probe set-text ID_IPA_PATH "" >/dev/null

# Closing without a running tool asks nothing, saves and ends with 0; the first save makes
# the file, in UTF-16 so that any path survives.
probe close >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
bw_expect_eq "exit code" 0 "$BW_EXIT_CODE"
bw_expect_eq "byte-order mark" fffe "$(head -c2 "$BW_APP/BrindlewickLauncher.ini" | od -An -tx1 | tr -d ' ')"
bw_expect_eq "settings" "$(printf '[launcher]\nipa=\nfullscreen=0\n[test]\nnogc=0')" "$(bw_settings_text | grep -v '^$')"
