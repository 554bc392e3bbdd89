#!/usr/bin/env bash
# The Linux demo's chain under Wine: a Windows program starts python\python.exe (the bridge)
# with tools\prepare_win.py and Windows paths, exactly as the launcher does, and the tool
# prepares the game data in the launcher's folder.
#
#   run_bridge_tools_test.sh BRIDGE_PROBE_EXE
set -euo pipefail
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
source "$here/../lib/test_fixture.sh"
export LANG=en_US.UTF-8
bw_test_begin 96

demo="$BW_TEST_DIR/launcher 中文"
mkdir -p "$demo/python"
"$root/scripts/lib/build-python-bridge" "$demo/python" >/dev/null
cp -r "$root/tools" "$demo/tools"
"$root/scripts/make-sample-ipa" "$BW_TEST_DIR/my game.ipa" >/dev/null
cp "$probe" "$BW_TEST_DIR/probe.exe"

wdemo=$(bw_windows_path "$demo")
status=$(BW_TOOL_STEP_DELAY=0 timeout "$BW_WAIT" wine "$BW_TEST_DIR/probe.exe" run "$wdemo" \
  "$(bw_windows_path "$BW_TEST_DIR/tool.out")" "$wdemo\\python\\python.exe" \
  "$wdemo\\tools\\prepare_win.py" "$(bw_windows_path "$BW_TEST_DIR/my game.ipa")" "$wdemo" \
  2>/dev/null | tr -d '\r')
bw_expect_eq "exit code of the tool" "exit 0" "$(tail -n 1 <<<"$status")"
bw_expect_eq "last line" "@done" "$(tail -n 1 "$BW_TEST_DIR/tool.out")"
bw_expect_eq "stages" "check,extract,player data,asset bundles,image,icon" \
  "$(sed -n 's/^@stage [0-9]* 6 //p' "$BW_TEST_DIR/tool.out" | paste -sd,)"
grep -q '"icon"' "$demo/Brindlewick_Data/bw/prepare.json" || bw_fail "prepare.json without \"icon\""
[ -f "$demo/Brindlewick_Data/bw/image.bin" ] || bw_fail "no image.bin"
grep -q "\"ipa\": \"$BW_TEST_DIR/my game.ipa\"" "$demo/Brindlewick_Data/bw/prepare.json" \
  || bw_fail "the tool did not get the IPA as a host path"
echo "ok: game data prepared through the bridge"
