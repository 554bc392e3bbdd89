#!/usr/bin/env bash
# Where the launcher looks for python.exe beyond its own python\python.exe, and what a
# failed search leaves: a launcher at a drive root finds the python.exe beside it (its
# folder is that root), and with no interpreter anywhere the box appears while
# PYTHONIOENCODING is set all the same, so that the game started afterwards inherits it.
set -euo pipefail
export LANG=en_US.UTF-8
unset PYTHONIOENCODING
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"

# The launcher at the root of drive Q: (a folder mapped as that drive), with python.exe
# beside it and no python folder: the launcher folder is "Q:", searched as "Q:\".
root=$BW_TEST_DIR/root
mkdir -p "$root/tools"
cp "$BW_LAUNCHER_EXE" "$root/BrindlewickLauncher.exe"
cp "$BW_TOOL_DOUBLE_EXE" "$root/python.exe"
ln -s "$root" "$WINEPREFIX/dosdevices/q:"
printf '%s\n' 'say ran' >"$root/tools/prepare_win.py"
( cd "$root" && exec wine 'Q:\BrindlewickLauncher.exe' ) &
BW_LAUNCHER_PID=$!
probe wait-window "$BW_WAIT" >/dev/null || bw_fail "the launcher window did not appear"
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null
# The tool runs, or a box says that it cannot: whichever comes first.
ran_or_box() { test -s "$root/tool_record.txt" || ! probe no-box >/dev/null 2>&1; }
bw_wait_for "$BW_WAIT" ran_or_box || bw_fail "neither a run nor a box"
if ! probe no-box >/dev/null 2>&1; then
  probe wait-box 0 >"$BW_TEST_DIR/box.txt" || true
  bw_fail "the python.exe beside a launcher at a drive root did not run: $(bw_record "$BW_TEST_DIR/box.txt" box.text)"
fi
probe wait-log-has ran "$BW_WAIT" >/dev/null || bw_fail "the tool's line is not in the log"
bw_expect_eq "command line at a drive root" "\"python.exe\" -I -u \"Q:\\tools\\prepare_win.py\" \"$ipa_win\" \"Q:\"" \
  "$(bw_record "$root/tool_record.txt" cmdline)"
bw_expect_eq "the tool's folder at a drive root" "Q:\\" "$(bw_record "$root/tool_record.txt" cwd)"
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the run did not end"
probe close >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"

# No interpreter anywhere: the box, then Play; the game inherits PYTHONIOENCODING.
rm -r "${BW_APP:?}/python"
cp "$BW_GAME_DOUBLE_EXE" "$BW_APP/Brindlewick.exe"
mkdir -p "$BW_APP/Brindlewick_Data/bw"
echo '{"icon": 1}' >"$BW_APP/Brindlewick_Data/bw/prepare.json"
echo x >"$BW_APP/Brindlewick_Data/bw/image.bin"
bw_launcher_start
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null
bw_expect_box "box without an interpreter" "Brindlewick" "Python could not be started (python\\python.exe is missing)."
probe answer-box 1 >/dev/null
probe click ID_PLAY >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end after Play"
game_record=$BW_APP/game_record.txt
bw_wait_for "$BW_WAIT" test -s "$game_record" || bw_fail "the game did not start"
bw_expect_eq "PYTHONIOENCODING of the game after a failed search" utf-8 "$(bw_record "$game_record" PYTHONIOENCODING)"
