#!/usr/bin/env bash
# The players' launcher carries no benchmark hook: BW_LOG_STEP_TIMES appears in it neither
# as ASCII nor as UTF-16LE (the wide literal that GetEnvironmentVariableW takes).
#   no_step_times.sh LAUNCHER [BENCH_LAUNCHER]
# With BENCH_LAUNCHER, the benchmark's launcher must hold the name, which shows that the
# search finds it where it is.
set -euo pipefail
source "$(dirname "$0")/../wine/lib/test_fixture.sh"

# The encodings of the name that the file holds, one a line.
hook_encodings() {
  python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
name = "BW_LOG_STEP_TIMES"
for encoding in ("ascii", "utf-16-le"):
    if name.encode(encoding) in data:
        print(encoding)
PY
}

launcher=$1
[ -s "$launcher" ] || bw_fail "no launcher at $launcher"
found=$(hook_encodings "$launcher")
[ -z "$found" ] || bw_fail "${launcher##*/} holds BW_LOG_STEP_TIMES (${found//$'\n'/, })"
echo "ok: ${launcher##*/} holds no BW_LOG_STEP_TIMES, in ASCII or UTF-16LE"

if [ $# -ge 2 ]; then
  bench=$2
  [ -s "$bench" ] || bw_fail "no benchmark launcher at $bench"
  found=$(hook_encodings "$bench")
  [ -n "$found" ] || bw_fail "${bench##*/} holds no BW_LOG_STEP_TIMES: the search would miss it"
  echo "ok: the search finds BW_LOG_STEP_TIMES in ${bench##*/} (${found//$'\n'/, })"
fi
