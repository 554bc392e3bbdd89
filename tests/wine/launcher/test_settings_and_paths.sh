#!/usr/bin/env bash
# The settings file: flags read by the profile-integer rule, unknown keys and sections kept,
# "nogc" only in [test]; a launcher folder and an IPA path with spaces and Chinese
# characters, through the tool's command line, the file and a restart; a UTF-16 file
# stays UTF-16.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_folder "$BW_TEST_DIR/My Games 布林/app"
mkdir -p "$BW_TEST_DIR/遊戲 檔案"
echo ipa >"$BW_TEST_DIR/遊戲 檔案/布林 2.3.1.ipa"
ipa_win=$(bw_windows_path "$BW_TEST_DIR/遊戲 檔案/布林 2.3.1.ipa")
ini=$BW_APP/BrindlewickLauncher.ini
printf '[launcher]\r\nipa=\r\nfullscreen=2\r\nother=keep me\r\nnogc=1\r\n[test]\r\nnogc=yes\r\n[extra]\r\nkey=value\r\n' >"$ini"

bw_launcher_start
bw_dump
bw_expect_fact ID_FULLSCREEN.check 1  # 2 is not 0
bw_expect_fact ID_NOGC.check 0  # "yes" has no digits; [launcher] nogc does not count
bw_expect_fact ID_IPA_PATH.text ""

bw_tool_script prepare_win 'say hello'
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null
probe wait-log-has hello "$BW_WAIT" >/dev/null || bw_fail "the tool did not run"
record=$BW_APP/python/tool_record.txt
bw_wait_for "$BW_WAIT" test -s "$record" || bw_fail "no record"
bw_expect_eq "IPA argument" "$ipa_win" "$(bw_record "$record" arg4)"
bw_expect_eq "folder argument" "$BW_APP_WIN" "$(bw_record "$record" arg5)"
bw_expect_eq "interpreter" "$BW_APP_WIN\\python\\python.exe" "$(bw_record "$record" arg0)"
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the run did not end"
probe close >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
settings=$(bw_settings_text)
for line in "ipa=$ipa_win" "fullscreen=1" "other=keep me" "nogc=1" "nogc=0" "[extra]" "key=value"; do
  grep -qxF -- "$line" <<<"$settings" || bw_fail "settings line missing: $line"
done
echo "ok: settings kept"

# The path comes back after a restart.
bw_launcher_start
probe wait-text ID_IPA_PATH "$ipa_win" "$BW_WAIT" >/dev/null || bw_fail "the Chinese path did not survive a restart"
probe close >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"

# A UTF-16 file is read and written as UTF-16.
printf '\xff\xfe' >"$ini"
printf '[launcher]\r\nipa=%s\r\nfullscreen=0\r\n[test]\r\nnogc=7\r\n' "$ipa_win" | iconv -f UTF-8 -t UTF-16LE >>"$ini"
bw_launcher_start
probe wait-text ID_IPA_PATH "$ipa_win" "$BW_WAIT" >/dev/null || bw_fail "path not read from a UTF-16 file"
bw_dump
bw_expect_fact ID_FULLSCREEN.check 0
bw_expect_fact ID_NOGC.check 1
probe close >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
bw_expect_eq "byte-order mark kept" fffe "$(head -c2 "$ini" | od -An -tx1 | tr -d ' ')"
bw_expect_eq "nogc written back" "nogc=1" "$(bw_settings_text | grep '^nogc=')"
bw_expect_eq "path written back" "ipa=$ipa_win" "$(bw_settings_text | grep '^ipa=')"
