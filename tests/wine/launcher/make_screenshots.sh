#!/usr/bin/env bash
# Makes docs/screenshot-en.png and docs/screenshot-zh.png for the README: the launcher in
# the middle of a Windows preparation, in English and in Traditional Chinese, headless.
#   tests/wine/launcher/make_screenshots.sh [MINGW_BUILD_FOLDER]
set -euo pipefail
source "$(dirname "$0")/run_env.sh"
source "$(dirname "$0")/launcher_lib.sh"
source "$root/scripts/lib/wine-cjk-fonts.sh"
mkdir -p "$root/docs"

shoot() {
  local lang=$1 out=$2
  export LANG=$lang
  bw_test_begin 96
  [[ $lang != zh* ]] || bw_wine_cjk_fonts
  bw_app_folder "$BW_TEST_DIR/Brindlewick"
  mkdir -p "$BW_APP/android"
  echo apk >"$BW_APP/android/base.apk"
  local downloads=$WINEPREFIX/drive_c/users/Public/Downloads
  mkdir -p "$downloads"
  echo ipa >"$downloads/Brindlewick 2.3.1.ipa"
  bw_tool_script prepare_win \
    'say @stage 1 7 check' 'say IPA: Brindlewick 2.3.1, 1843 files' \
    'say @stage 2 7 extract' 'say Extracted 1843 files (2.1 GB)' \
    'say @stage 3 7 player data' 'say Converting globalgamemanagers' 'say Converting level0 ... level12' \
    'say @progress 62 100' 'hang'
  bw_launcher_start
  probe set-text ID_IPA_PATH "C:\\users\\Public\\Downloads\\Brindlewick 2.3.1.ipa" >/dev/null
  probe click ID_PREPARE >/dev/null
  probe wait-log-has "level12" "$BW_WAIT" >/dev/null || bw_fail "the run did not show"
  # The progress line after it: stage 3 of 7, 62 % done.
  probe wait-pos ID_PROGRESS 374 "$BW_WAIT" >/dev/null || bw_fail "the progress line was not applied"
  bw_capture_window "$out"
  echo "screenshot: $out"
  probe close >/dev/null
  probe wait-box "$BW_WAIT" >/dev/null && probe answer-box 6 >/dev/null
  bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
  bw_wine_stop
  rm -rf "$BW_TEST_DIR"
  trap - EXIT
}

shoot en_US.UTF-8 "$root/docs/screenshot-en.png"
shoot zh_TW.UTF-8 "$root/docs/screenshot-zh.png"
