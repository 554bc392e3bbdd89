#!/usr/bin/env bash
# What Prepare makes of its inputs: a relative IPA path is read against the launcher's
# current folder (not the launcher folder, the tool's working folder) and reaches the tool
# as that file's full path, while the box and the settings keep what was typed; any other
# path reaches the tool exactly as typed; a python\python.exe that is there but cannot
# start gets a box of its own, in English and in Chinese.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_folder "$BW_TEST_DIR/app"
record=$BW_APP/python/tool_record.txt
bw_tool_script prepare_win 'say ran'

# The IPA lies below the current folder only; the launcher folder has no such file.
current=$BW_TEST_DIR/current
mkdir -p "$current/ipas"
echo ipa >"$current/ipas/My Game.ipa"
relative='ipas\My Game.ipa'
bw_launcher_start_from "$current"
probe set-text ID_IPA_PATH "$relative" >/dev/null
probe click ID_PREPARE >/dev/null
probe wait-log-has ran "$BW_WAIT" >/dev/null || bw_fail "the tool did not run"
bw_wait_for "$BW_WAIT" test -s "$record" || bw_fail "no record"
bw_expect_eq "IPA argument" "$(bw_windows_path "$current/ipas/My Game.ipa")" "$(bw_record "$record" arg4)"
bw_expect_eq "the tool's folder" "$BW_APP_WIN" "$(bw_record "$record" cwd)"
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the run did not end"
bw_dump
bw_expect_fact ID_IPA_PATH.text "$relative"
probe close >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
bw_expect_eq "IPA path saved as typed" "ipa=$relative" "$(bw_settings_text | grep '^ipa=')"

# What the tool receives for each kind of path typed: only a relative one (to the current
# folder, to the current drive's root, or to a drive's current folder) is made full; a full
# one keeps its "..", its "/", its trailing dot or blank and its "\\?\" or "\\.\" prefix.
full=$(bw_windows_path "$current/ipas/My Game.ipa")
current_win=$(bw_windows_path "$current")
rows=(
  "ipas\My Game.ipa|$full"
  "..\current\ipas\My Game.ipa|$full"
  "ipas/My Game.ipa|$full"
  "Z:ipas\My Game.ipa|$full"
  "${full#Z:}|$full"
  "$current_win\ipas\..\ipas\My Game.ipa|$current_win\ipas\..\ipas\My Game.ipa"
  "Z:${current}/ipas/My Game.ipa|Z:${current}/ipas/My Game.ipa"
  "$full.|$full."
  "$full |$full "
  "\\\\?\\$full|\\\\?\\$full"
  "\\\\.\\$current_win\\ipas\\..\\ipas\\My Game.ipa|\\\\.\\$current_win\\ipas\\..\\ipas\\My Game.ipa"
)
ran_or_box() { test -s "$record" || ! probe no-box >/dev/null 2>&1; }
received=()
expected=()
bw_launcher_start_from "$current"
for row in "${rows[@]}"; do
  typed=${row%%|*}
  expected+=("$typed -> ${row#*|}")
  rm -f "$record"
  probe set-text ID_IPA_PATH "$typed" >/dev/null
  probe click ID_PREPARE >/dev/null
  bw_wait_for "$BW_WAIT" ran_or_box || bw_fail "neither a run nor a box for $typed"
  if ! probe no-box >/dev/null 2>&1; then
    probe wait-box 0 >"$BW_TEST_DIR/box.txt" || true
    received+=("$typed -> box: $(bw_record "$BW_TEST_DIR/box.txt" box.text)")
    probe answer-box 1 >/dev/null
    continue
  fi
  received+=("$typed -> $(bw_record "$record" arg4)")
  probe wait-log-has ran "$BW_WAIT" >/dev/null || bw_fail "the run for $typed did not print"
  probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the run for $typed did not end"
done
probe close >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
if [ "${received[*]}" != "${expected[*]}" ]; then
  diff <(printf '%s\n' "${expected[@]}") <(printf '%s\n' "${received[@]}") >&2 || true
  bw_fail "the tool did not receive the paths as expected (< expected, > received)"
fi
echo "ok: the IPA path each kind of typed path gives the tool"

# A text file where the interpreter should be: nothing starts, and the box says that the
# file is there but does not start (not that it is missing).
printf 'not a program\r\n' >"$BW_APP/python/python.exe"
rm -f "$record"
ipa_win=$(bw_windows_path "$current/ipas/My Game.ipa")
for language in en_US.UTF-8 zh_TW.UTF-8; do
  export LANG=$language
  bw_launcher_start
  probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
  probe click ID_PREPARE >/dev/null
  case $language in
    en_*) text='python\python.exe could not be started.' ;;
    *) text='無法啟動 python\python.exe。' ;;
  esac
  bw_expect_box "box for an interpreter that cannot start ($language)" "Brindlewick" "$text"
  probe answer-box 1 >/dev/null
  bw_dump
  bw_expect_enabled ID_PREPARE=1 ID_BROWSE=1 ID_IPA_PATH=1
  probe close >/dev/null
  bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
done
[ ! -e "$record" ] || bw_fail "something started as the interpreter"
