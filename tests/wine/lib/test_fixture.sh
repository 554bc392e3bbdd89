# shellcheck shell=bash
# Common start of a Wine test script: a scratch folder, a private prefix made from the
# template of the requested DPI, a private Xvfb, and cleanup on exit, also when the script
# is stopped from outside (ctest's timeout, Ctrl+C, a signal).
#
#   source "$(dirname "$0")/../lib/test_fixture.sh"
#   bw_test_begin [DPI]        sets BW_TEST_DIR, WINEPREFIX, DISPLAY; at the end, the test
#                              fails if it has written into the prefix's shared files
#   bw_fail MESSAGE            prints and exits 1
#   bw_expect_eq WHAT EXPECTED ACTUAL
#   bw_check WHAT EXPECTED ACTUAL    the same, but the test goes on; bw_checks_passed fails
#                              it at the end if any check failed
#   BW_WAIT                    seconds that any wait may take before it fails
# It also brings scripts/lib/wine.sh (bw_wait_for, bw_wait_exit, bw_windows_path, ...).

# Every Wine process maps the shared user data page at 0x7ffe0000 first thing. Debian's
# Wine 8 has no preloader to keep that address free, and its loader (wine64) is a program
# at a fixed address whose heap the kernel puts at random up to 1 GB above it: about once
# in a few thousand starts the heap covers the page, and the process ends with 1 before
# the program's first instruction ("failed to map the shared user data: c0000018", an
# error that WINEDEBUG=-all hides). Without address-space randomization the heap starts
# right after the loader, far below. So the test runs again, at once, without it, and so
# does every process it starts, Wine's included.
if [ -z "${BW_TEST_FIXED_LAYOUT:-}" ] && [ -f "$0" ] && setarch "$(uname -m)" -R true 2>/dev/null; then
  export BW_TEST_FIXED_LAYOUT=1
  exec setarch "$(uname -m)" -R bash "$0" "$@"
fi

# shellcheck source=../../../scripts/lib/wine.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib" && pwd)/wine.sh"

# Waits end as soon as their condition holds, so a long deadline costs nothing when all is
# well; it must hold on a slow 2-core machine with every core busy.
BW_WAIT=${BW_WAIT:-300}

bw_test_begin() {
  local dpi=${1:-96}
  BW_TEST_DIR=$(mktemp -d "${TMPDIR:-/tmp}/bw-wine-test.XXXXXX")
  trap bw_test_end EXIT
  bw_wine_prefix "$dpi" "$BW_TEST_DIR/prefix" "$BW_TEST_DIR"
  bw_xvfb_start
}

bw_test_end() {
  local status=$?
  bw_wine_stop
  [ -n "${BW_KEEP_TEST_DIR:-}" ] || rm -rf "$BW_TEST_DIR"
  # Every other prefix shares these files: a test that changed them would break the rest.
  if [ -n "${BW_WINE_TEMPLATE:-}" ] && ! bw_wine_template_intact "$BW_WINE_TEMPLATE"; then
    echo "FAIL: the test wrote into files that its prefix shares with $BW_WINE_TEMPLATE" >&2
    status=1
  fi
  exit "$status"
}

bw_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

bw_expect_eq() {
  if [ "$2" != "$3" ]; then
    printf 'FAIL: %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3" >&2
    exit 1
  fi
  echo "ok: $1"
}

# bw_expect_eq that lets the test go on, so that one run shows every finding; the test
# then ends with bw_checks_passed.
bw_failures=0
bw_check() {
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
  else
    printf 'FAIL: %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3" >&2
    bw_failures=$((bw_failures + 1))
  fi
}
bw_checks_passed() { [ "$bw_failures" = 0 ] || bw_fail "$bw_failures findings above"; }
