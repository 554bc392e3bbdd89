#!/usr/bin/env bash
# A stand-in for a Wine test that hangs: it starts a Windows program that never ends by
# itself, writes what it made to the file READY, and waits for ever, until stopped.
#   held_test.sh READY      READY gets the test folder, the prefix, Xvfb's process and the
#                           prefix's server folder
set -euo pipefail
source "$(dirname "$0")/test_fixture.sh"

bw_test_begin 96
WINEDEBUG=err+all wine notepad >"$BW_TEST_DIR/notepad.log" 2>&1 &
if ! bw_wait_for "$BW_WAIT" bash -c 'xdotool search --name Notepad >/dev/null 2>&1'; then
  # What Wine said, and what runs in the prefix: the clues to a start that hangs.
  cat "$BW_TEST_DIR/notepad.log"
  ps -o pid=,stat=,etime=,args= -p "$(grep -lzxF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null |
    cut -d/ -f3 | paste -sd,)" 2>/dev/null || true
  bw_fail "Notepad did not open"
fi
# Wherever Wine made the prefix's server folder (named after the prefix's device and inode;
# its socket is in it while the server runs): in /run/user/UID/wine or in a wine-* folder of
# the temporary folder.
read -r dev ino < <(stat -L -c '%D %i' "$WINEPREFIX")
server=$(find "/run/user/$(id -u)/wine" "${TMPDIR:-/tmp}" /tmp -maxdepth 2 -type d \
  -name "server-$dev-$(printf %x "$ino")" -print -quit 2>/dev/null || true)
[ -n "$server" ] || bw_fail "no server folder of $WINEPREFIX found"
printf '%s\n' "$BW_TEST_DIR" "$WINEPREFIX" "$BW_XVFB_PID" "$server" >"$1.part"
mv "$1.part" "$1"
wait
