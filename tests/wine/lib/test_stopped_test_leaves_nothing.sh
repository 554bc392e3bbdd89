#!/usr/bin/env bash
# A Wine test that is stopped from outside leaves neither a process of its prefix nor its
# folder behind, in each way a test gets stopped. Each way stops a held_test.sh of its own
# once its Windows program runs; then, within the usual deadline, no process may carry
# the test's prefix in its environment (Wine's server and programs, Xvfb), Xvfb must have
# ended, and the test's folder and its prefix's server folder must be gone.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_fixture.sh"

ways=(ctest-timeout ctrl-c sigterm sigkill)
work=$(mktemp -d "${TMPDIR:-/tmp}/bw-stopped-test.XXXXXX")
declare -A leader
# Should a way fail, what it left is ended here, so that it does not outlive this test.
cleanup() {
  local way prefix
  for way in "${ways[@]}"; do
    [ -f "$work/$way.ready" ] || continue
    prefix=$(sed -n 2p "$work/$way.ready")
    [ ! -d "$prefix" ] || WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    kill -KILL "$(sed -n 3p "$work/$way.ready")" 2>/dev/null || true
    rm -rf "$(sed -n 1p "$work/$way.ready")"
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Each in a session of its own, so that a signal to its process group reaches it alone,
# as Ctrl+C reaches everything that runs in the terminal. One after another: four Wine
# programs and their displays starting at once on two busy cores can take longer than
# any wait.
for way in "${ways[@]}"; do
  setsid bash "$here/held_test.sh" "$work/$way.ready" >"$work/$way.log" 2>&1 &
  leader[$way]=$!
  disown "$!"
  bw_wait_for "$BW_WAIT" test -f "$work/$way.ready" || { cat "$work/$way.log"; bw_fail "$way: the held test did not start"; }
done

# The process and all its descendants, children first, as found in /proc.
tree_of() {
  local child
  for child in $(ps -o pid= --ppid "$1"); do tree_of "$child"; done
  echo "$1"
}

for way in "${ways[@]}"; do
  pid=${leader[$way]}
  case $way in
    # ctest, at its timeout, stops the test's process and kills every descendant it finds.
    ctest-timeout) kill -STOP "$pid"; mapfile -t tree < <(tree_of "$pid"); kill -KILL "${tree[@]}" ;;
    ctrl-c) kill -INT -- "-$pid" ;;
    sigterm) kill -TERM "$pid" ;;
    sigkill) kill -KILL "$pid" ;;
  esac
done

# A process that has ended but is not yet reaped counts as ended.
ended() { [ "$(ps -o stat= -p "$1" 2>/dev/null)" = "" ] || [[ $(ps -o stat= -p "$1") == Z* ]]; }
prefix_processes() { grep -lzxF "WINEPREFIX=$1" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3; }
all_gone() {
  local folder=$1 prefix=$2 xvfb=$3 server=$4
  [ ! -e "$folder" ] && [ ! -e "$server" ] && [ -z "$(prefix_processes "$prefix")" ] && ended "$xvfb"
}
for way in "${ways[@]}"; do
  { read -r folder; read -r prefix; read -r xvfb; read -r server; } <"$work/$way.ready"
  if ! bw_wait_for "$BW_WAIT" all_gone "$folder" "$prefix" "$xvfb" "$server"; then
    ps -o pid=,args= -p "$(prefix_processes "$prefix" | paste -sd,)" 2>/dev/null || true
    bw_fail "$way: the stopped test left processes, its folder $folder or its server folder $server"
  fi
  echo "ok: $way"
done
