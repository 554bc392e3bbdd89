#!/usr/bin/env bash
# Besides its manifest, the launcher declares per-monitor DPI awareness version 2 at run
# time: SetProcessDpiAwarenessContext with DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 (-4),
# looked up in user32 rather than imported, because Windows before 10 version 1703 lacks
# it. Wine's relay trace of that one function shows the call. The awareness itself tells
# nothing here: Wine 8 reports every process as per-monitor aware.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_folder "$BW_TEST_DIR/app"
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d user32.SetProcessDpiAwarenessContext /f \
  >/dev/null 2>&1 || bw_fail "cannot set up the relay trace"
( cd "$BW_APP" && WINEDEBUG=trace+relay exec wine "$BW_APP/BrindlewickLauncher.exe" 2>"$BW_TEST_DIR/relay.txt" ) &
BW_LAUNCHER_PID=$!
probe wait-window "$BW_WAIT" >/dev/null || bw_fail "the launcher window did not appear"
probe close >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end"
bw_expect_eq "calls of SetProcessDpiAwarenessContext" "SetProcessDpiAwarenessContext(fffffffffffffffc)" \
  "$(grep -o 'Call user32\.SetProcessDpiAwarenessContext([^)]*)' "$BW_TEST_DIR/relay.txt" | sed 's/^Call user32\.//')"
