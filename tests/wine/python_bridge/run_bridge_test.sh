#!/usr/bin/env bash
# The winelib stand-in interpreter under Wine: a Windows program starts it as the launcher
# starts a tool, and checks the bytes that come back, the host paths the script saw, the
# exit code, and that terminating the bridge also ends the python3 child.
#
#   run_bridge_test.sh BRIDGE_PROBE_EXE
set -euo pipefail
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
source "$here/../lib/test_fixture.sh"
export LANG=en_US.UTF-8
bw_test_begin 96

# A launcher folder whose name needs more than ASCII and quoting.
demo="$BW_TEST_DIR/demo 中文"
mkdir -p "$demo/python" "$demo/bin"
"$root/scripts/lib/build-python-bridge" "$demo/python" >/dev/null
cp "$here/bridge_script.py" "$demo/"
cp "$probe" "$BW_TEST_DIR/probe.exe"

wdemo=$(bw_windows_path "$demo")
run_probe() { # MODE OUTFILE ARGS...
  local mode=$1 out=$2
  shift 2
  timeout "$BW_WAIT" wine "$BW_TEST_DIR/probe.exe" "$mode" "$wdemo" "$(bw_windows_path "$out")" \
    "$wdemo\\python\\python.exe" "$wdemo\\bridge_script.py" "$@" 2>/dev/null | tr -d '\r'
}

echo "== arguments, working directory, output bytes, exit code"
status=$(run_probe run "$BW_TEST_DIR/run.out" report 3 "an arg with spaces 中文" \
  --lz4 "$wdemo\\bin\\bw_native.dll" --pvrtc "$wdemo\\bin\\bw_native.dll" "$wdemo\\not here\\x.ipa" -I)
bw_expect_eq "exit code of the script" "exit 3" "$(tail -n 1 <<<"$status")"
python3 - "$BW_TEST_DIR/run.out" "$demo" <<'PY'
import json, sys
data = open(sys.argv[1], "rb").read()
demo = sys.argv[2]
expected_facts = {
    "args": ["an arg with spaces 中文",
             "--lz4", demo + "/bin/libbw_native.so",
             "--pvrtc", demo + "/bin/libbw_native.so",
             demo + "/not here/x.ipa", "-I"],
    "cwd": demo, "isolated": 1, "unbuffered": True, "env": "from-windows",
}
expected = (json.dumps(expected_facts, ensure_ascii=False, sort_keys=True).encode() + b"\n"
            + bytes(range(256)) + b"\n" + b"stderr line\n" + b"last line\n")
if data != expected:
    print("FAIL: output bytes differ\n  expected: %r\n  actual:   %r" % (expected, data))
    sys.exit(1)
print("ok: output bytes, host paths, library swap, flags, environment")
PY

echo "== TerminateProcess of the bridge ends python3"
status=$(run_probe kill "$BW_TEST_DIR/kill.out" hang)
bw_expect_eq "exit code after TerminateProcess" "exit 1" "$(tail -n 1 <<<"$status")"
child=$(head -n 1 "$BW_TEST_DIR/kill.out")
[[ $child =~ ^[0-9]+$ ]] || bw_fail "no process id from the script: '$child'"
gone() { # no such process, or only a zombie left for init
  [ ! -e "/proc/$1/stat" ] || [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" = Z ]
}
bw_wait_for "$BW_WAIT" gone "$child" || { kill -9 "$child" 2>/dev/null; bw_fail "python3 child $child still runs"; }
echo "ok: python3 child ended"
