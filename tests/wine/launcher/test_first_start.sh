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

# id class style x y width height text, in creation order; texts set later are checked below.
expected=(
  "111 Static 0x50000000 16 12 520 28 Brindlewick Recompiled"
  "112 Button 0x50000007 12 46 536 250 Game data"
  "106 Static 0x50000000 24 68 512 34"
  "114 Static 0x50000000 24 108 30 20 IPA"
  "100 Edit 0x50010080 56 105 380 24 "
  "101 Button 0x50010000 444 104 92 26 Browse..."
  "102 Button 0x50010000 24 138 120 28 Prepare"
  "104 Static 0x5000000C 154 144 382 20 "
  "103 msctls_progress32 0x50000000 24 174 512 16"
  "105 Edit 0x50200844 24 198 512 88"
  "113 Button 0x50000007 12 304 536 78 Options"
  "107 Button 0x50010003 24 324 512 22 Start in full screen (Alt+Enter or F4 switches in the game)"
  "108 Button 0x50010003 24 350 512 22 Test: turn off the garbage collector (for bug reports)"
  "115 Button 0x50000007 12 390 536 90 Android"
  "116 Static 0x50000000 24 410 512 34"
  "117 Button 0x50010000 24 444 120 28 Make APK"
  "118 Button 0x50010000 152 444 170 28 Open the android folder"
  "109 Button 0x50010000 12 492 130 32 Open folder"
  "110 Button 0x50010001 418 492 130 32 Play"
)
order=0
for row in "${expected[@]}"; do
  read -r id class style x y w h text <<<"$row"
  order=$((order + 1))
  bw_expect_fact "order.$order" "$id"
  bw_expect_fact "$id.class" "$class"
  # Wine adds WS_CLIPSIBLINGS to some children, and WS_DISABLED is checked as "enabled".
  actual=$(printf '0x%08X' $(( $(bw_fact "$id.style") & ~0x0C000000 )))
  bw_expect_eq "$id.style" "$style" "$actual"
  bw_expect_fact "$id.rect" "$x,$y,$((x + w)),$((y + h))"
  if [ "$(wc -w <<<"$row")" -gt 7 ] || [[ "$row" == *" " ]]; then bw_expect_fact "$id.text" "$text"; fi
done
bw_expect_fact 100.exstyle 0x00000200
bw_expect_fact 105.exstyle 0x00000200
bw_expect_fact 106.text "Game data: not prepared yet. Choose your Brindlewick IPA (version 2.3.1) and press Prepare."
bw_expect_fact 116.text "This folder has no android\\base.apk."
bw_expect_fact 103.range 0,1000
bw_expect_fact 103.pos 0
bw_expect_fact 107.check 0
bw_expect_fact 108.check 0
# 9 points for every control, 14 points semibold for the title, at 96 DPI.
bw_expect_fonts -12 -19
# First start: empty path, nothing prepared, no android folder.
bw_expect_enabled 110=0 102=0 101=1 100=1 117=0 118=0 109=1 107=1 108=1

# Tab walks the tab stops in creation order, skipping disabled ones (Make APK, the android
# folder, Play), and wraps around.
probe set-text 100 x >/dev/null
probe wait-enabled 102 1 "$BW_WAIT" >/dev/null || bw_fail "a path did not enable Prepare"
for id in 100 101 102 107 108 109 100; do
  probe key 9 >/dev/null
  probe wait-focus "$id" "$BW_WAIT" >/dev/null || bw_fail "Tab did not reach $id"
done
echo "ok: tab order"
# Esc reaches the window as command 2, which does nothing.
probe key 27 >/dev/null
probe wait-window "$BW_WAIT" >/dev/null || bw_fail "Esc changed something"
probe set-text 100 "" >/dev/null

# Closing without a running tool asks nothing, saves and ends with 0; the first save makes
# the file, in UTF-16 so that any path survives.
probe close >/dev/null
bw_launcher_wait_exit
bw_expect_eq "exit code" 0 "$BW_EXIT_CODE"
bw_expect_eq "byte-order mark" fffe "$(head -c2 "$BW_APP/BrindlewickLauncher.ini" | od -An -tx1 | tr -d ' ')"
bw_expect_eq "settings" "$(printf '[launcher]\nipa=\nfullscreen=0\n[test]\nnogc=0')" "$(bw_settings_text | grep -v '^$')"
