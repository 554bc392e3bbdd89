#!/usr/bin/env bash
# Traditional Chinese at 144 DPI: the layout and fonts scaled by one and a half, the texts,
# the names of the bar and the log for a screen reader, stage labels, "Done", the error box
# and the close question in Chinese; a Simplified Chinese user also gets the Traditional
# texts.
set -euo pipefail
export LANG=zh_TW.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 144
bw_app_with_ipa "$BW_TEST_DIR/app"
bw_launcher_start
bw_dump
bw_expect_fact window.client 840,804
bw_expect_fact ID_PLAY.rect 627,738,822,786
bw_expect_fact ID_TITLE.rect 24,18,804,60
bw_expect_fact window.title "Brindlewick 啟動器"
bw_expect_fact ID_TITLE.text "Brindlewick Recompiled"
bw_expect_fact ID_GAME_GROUP.text "遊戲資料"
bw_expect_fact ID_GAME_STATUS.text "遊戲資料：還沒準備。選擇你的 Brindlewick IPA（2.3.1 版），再按「準備」。"
bw_expect_fact ID_BROWSE.text "瀏覽…"
bw_expect_fact ID_PREPARE.text "準備"
bw_expect_fact ID_OPTIONS_GROUP.text "選項"
bw_expect_fact ID_FULLSCREEN.text "以全螢幕開始（遊戲中按 Alt+Enter 或 F4 切換）"
bw_expect_fact ID_NOGC.text "測試：關閉記憶體回收（回報問題用）"
bw_expect_fact ID_ANDROID_GROUP.text "Android"
bw_expect_fact ID_ANDROID_STATUS.text "這個資料夾沒有 android\\base.apk。"
bw_expect_fact ID_MAKE_APK.text "製作 APK"
bw_expect_fact ID_OPEN_ANDROID.text "開啟 android 資料夾"
bw_expect_fact ID_OPEN_FOLDER.text "開啟資料夾"
bw_expect_fact ID_PLAY.text "開始遊戲"
# 9 and 14 points at 144 DPI.
bw_expect_fonts -18 -28
# The names a screen reader gives the bar and the log.
probe accessibility >"$BW_TEST_DIR/acc.txt" || bw_fail "MSAA not readable"
bw_expect_eq "name of the bar" "進度" "$(bw_record "$BW_TEST_DIR/acc.txt" ID_PROGRESS.accName)"
bw_expect_eq "name of the log" "紀錄" "$(bw_record "$BW_TEST_DIR/acc.txt" ID_LOG.accName)"

bw_tool_script prepare_win 'say @stage 1 7 check' 'say @error 磁碟已滿' 'say @stage 4 7 asset bundles' 'say @done' 'hang'
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null
bw_expect_box "error box" "準備失敗" "磁碟已滿"
probe wait-text ID_STAGE_TEXT "完成" "$BW_WAIT" >/dev/null || bw_fail "no Chinese Done while the box is open"
probe answer-box 1 >/dev/null
bw_expect_log "1/7  檢查 IPA" "磁碟已滿" "4/7  轉換著色器與貼圖（最久的一步）"
bw_dump
bw_expect_fact ID_GAME_STATUS.text "正在準備遊戲資料…"

probe close >/dev/null
probe wait-box "$BW_WAIT" >"$BW_TEST_DIR/box.txt" || bw_fail "no close question"
bw_expect_eq "question" "要停止嗎？之後可以接著做。" "$(bw_record "$BW_TEST_DIR/box.txt" box.text)"
probe answer-box 6 >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
bw_expect_eq "exit code" 0 "$BW_EXIT_CODE"

# Simplified Chinese UI language: the Traditional texts.
export LANG=zh_CN.UTF-8
bw_launcher_start
bw_dump
bw_expect_fact window.title "Brindlewick 啟動器"
bw_expect_fact ID_PREPARE.text "準備"
