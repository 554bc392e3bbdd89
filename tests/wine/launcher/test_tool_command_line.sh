#!/usr/bin/env bash
# The tool's command line with and without bin\bw_native.dll and python\python.exe, an
# IPA "path" ending in a backslash (a folder passes the existence test), no interpreter at
# all, a python.exe planted in the launcher's current folder, and paths too long for the
# command line.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
record=$BW_APP/python/tool_record.txt
lib="\"$BW_APP_WIN\\bin\\bw_native.dll\""
mkdir -p "$BW_APP/bin"
echo dll >"$BW_APP/bin/bw_native.dll"
mkdir -p "$BW_APP/android"
echo apk >"$BW_APP/android/base.apk"
bw_tool_script prepare_win 'wait-for go.txt' 'say ran'
bw_tool_script prepare_android 'wait-for go.txt' 'say ran'
bw_launcher_start
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null

# Runs one tool to its end; $1 the button, $2 the record file. The button is enabled
# before the click too, so the tool waits for go.txt until the run is seen to have started.
run_tool() {
  rm -f "$2" "$BW_APP/go.txt"
  probe click "$1" >/dev/null
  probe wait-enabled "$1" 0 "$BW_WAIT" >/dev/null || bw_fail "the tool did not start"
  touch "$BW_APP/go.txt"
  probe wait-enabled "$1" 1 "$BW_WAIT" >/dev/null || bw_fail "the run did not end"
  bw_expect_log ran
  [ -s "$2" ] || bw_fail "no record"
}

run_tool ID_PREPARE "$record"
bw_expect_eq "Windows tool with the library" "\"$BW_APP_WIN\\python\\python.exe\" -I -u \"$BW_APP_WIN\\tools\\prepare_win.py\" \"$ipa_win\" \"$BW_APP_WIN\" --lz4 $lib --pvrtc $lib" "$(bw_record "$record" cmdline)"
run_tool ID_MAKE_APK "$record"
bw_expect_eq "Android tool with the library" "\"$BW_APP_WIN\\python\\python.exe\" -I -u \"$BW_APP_WIN\\tools\\prepare_android.py\" \"$ipa_win\" \"$BW_APP_WIN\" --lz4 $lib" "$(bw_record "$record" cmdline)"

# Without python\python.exe the bare name is searched on the path (C:\windows here).
rm -r "${BW_APP:?}/python" "${BW_APP:?}/bin"
cp "$BW_TOOL_DOUBLE_EXE" "$WINEPREFIX/drive_c/windows/python.exe"
system_record=$WINEPREFIX/drive_c/windows/tool_record.txt
run_tool ID_PREPARE "$system_record"
bw_expect_eq "Windows tool, bare interpreter" "\"python.exe\" -I -u \"$BW_APP_WIN\\tools\\prepare_win.py\" \"$ipa_win\" \"$BW_APP_WIN\"" "$(bw_record "$system_record" cmdline)"

# A folder as the IPA: its trailing backslash must not swallow the closing quote.
probe set-text ID_IPA_PATH "$BW_APP_WIN\\tools\\" >/dev/null
run_tool ID_PREPARE "$system_record"
bw_expect_eq "argument count" 6 "$(bw_record "$system_record" argc)"
bw_expect_eq "folder argument" "$BW_APP_WIN\\tools\\" "$(bw_record "$system_record" arg4)"
bw_expect_eq "launcher folder argument" "$BW_APP_WIN" "$(bw_record "$system_record" arg5)"

# No interpreter anywhere: the error box, nothing else changes.
rm "$WINEPREFIX/drive_c/windows/python.exe"
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null
bw_expect_box "box without an interpreter" "Brindlewick" "Python could not be started (python\\python.exe is missing)."
probe answer-box 1 >/dev/null
bw_dump
bw_expect_enabled ID_PREPARE=1 ID_BROWSE=1 ID_IPA_PATH=1
probe close >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"

# Without python\python.exe, a python.exe in the launcher's current folder is never
# started: the bare name is found on PATH instead.
current=$BW_TEST_DIR/current
on_path=$BW_TEST_DIR/on_path
mkdir -p "$current" "$on_path"
cp "$BW_TOOL_DOUBLE_EXE" "$current/python.exe"
cp "$BW_TOOL_DOUBLE_EXE" "$on_path/python.exe"
WINEPATH=$(bw_windows_path "$on_path")
export WINEPATH
bw_launcher_start_from "$current"
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
run_tool ID_PREPARE "$on_path/tool_record.txt"
bw_expect_eq "interpreter on PATH" "python.exe" "$(bw_record "$on_path/tool_record.txt" arg0)"
[ ! -e "$current/tool_record.txt" ] || bw_fail "the python.exe in the current folder was started"
probe close >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
unset WINEPATH

# The longest launcher folder (226 characters) with the interpreter and the library in it:
# its own paths fit, but with an IPA path of 100 characters the tool's command line does
# not. Nothing starts; a box says why.
bw_app_folder "$(bw_padded_folder "$BW_TEST_DIR/deep" 226)"
bw_expect_eq "deep folder length" 226 "${#BW_APP_WIN}"
mkdir -p "$BW_APP/bin"
echo dll >"$BW_APP/bin/bw_native.dll"
long_ipa=$(bw_padded_folder "$BW_TEST_DIR/long-ipa" 94)
mkdir -p "$long_ipa"
echo ipa >"$long_ipa/g.ipa"
long_ipa_win=$(bw_windows_path "$long_ipa/g.ipa")
bw_expect_eq "IPA path length" 100 "${#long_ipa_win}"
bw_launcher_start
probe set-text ID_IPA_PATH "$long_ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null
bw_expect_box "box for an over-long command line" "Brindlewick" "The paths are too long to start the tool. Move the launcher folder or the IPA to a shorter path."
probe answer-box 1 >/dev/null
[ ! -e "$BW_APP/python/tool_record.txt" ] || bw_fail "a tool started with a cut command line"
[ ! -e "$BW_APP/BrindlewickLauncher.ini" ] || bw_fail "settings saved though nothing started"
