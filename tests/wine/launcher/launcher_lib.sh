# Helpers for the launcher's Wine tests: a scratch launcher folder with the stand-ins,
# starting the launcher, and the probe. Source after setting LANG; then call bw_test_begin.
#
#   bw_app_folder DIR             lays out a launcher folder (launcher, python\python.exe stand-in)
#   bw_app_with_ipa DIR           the same, plus a small IPA file; its Windows path in ipa_win
#   bw_tool_script NAME LINES...  writes tools\NAME.py, the stand-in's scenario, one command a line
#   bw_launcher_start             starts the launcher in $BW_APP and waits for its window
#   bw_launcher_wait_exit SECS    waits for the launcher to end; its exit code in BW_EXIT_CODE
#   probe ARGS...                 runs bw_probe (see probe.cpp)
#   bw_dump / bw_fact KEY         takes a dump of the window / prints one of its facts
#   bw_expect_fact KEY VALUE      asserts a fact of the last dump
#   bw_expect_box SECS WHAT CAPTION TEXT   a message box appears with that caption and text;
#                                 it stays open for the caller to answer
#   bw_record FILE KEY            prints a value that a stand-in recorded
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../lib" && pwd)/test_fixture.sh"

: "${BW_LAUNCHER_EXE:?}" "${BW_PROBE_EXE:?}" "${BW_TOOL_DOUBLE_EXE:?}" "${BW_GAME_DOUBLE_EXE:?}"

probe() { wine "$BW_PROBE_EXE" "$@"; }

bw_app_folder() {
  BW_APP=$1
  mkdir -p "$BW_APP/tools" "$BW_APP/python"
  cp "$BW_LAUNCHER_EXE" "$BW_APP/BrindlewickLauncher.exe"
  cp "$BW_TOOL_DOUBLE_EXE" "$BW_APP/python/python.exe"
  BW_APP_WIN=$(winepath -w "$BW_APP" 2>/dev/null)
}

bw_app_with_ipa() {
  bw_app_folder "$1"
  echo ipa >"$BW_TEST_DIR/game.ipa"
  ipa_win=$(winepath -w "$BW_TEST_DIR/game.ipa")
}

bw_tool_script() {
  local name=$1
  shift
  printf '%s\n' "$@" >"$BW_APP/tools/$name.py"
}

bw_launcher_start() {
  ( cd "$BW_APP" && exec wine "$BW_APP/BrindlewickLauncher.exe" ) &
  BW_LAUNCHER_PID=$!
  probe wait-window 40 >/dev/null || bw_fail "the launcher window did not appear"
}

bw_launcher_running() { kill -0 "$BW_LAUNCHER_PID" 2>/dev/null; }

# Sets BW_EXIT_CODE (not in a subshell: only this shell can wait for its child).
bw_launcher_wait_exit() {
  bw_wait_for "$1" bash -c "! kill -0 $BW_LAUNCHER_PID 2>/dev/null" || bw_fail "the launcher did not end"
  BW_EXIT_CODE=0
  wait "$BW_LAUNCHER_PID" || BW_EXIT_CODE=$?
}

bw_dump() {
  local code=0
  probe dump >"$BW_TEST_DIR/dump.txt" 2>"$BW_TEST_DIR/dump.err" || code=$?
  [ "$code" = 0 ] || { tail -3 "$BW_TEST_DIR/dump.txt" "$BW_TEST_DIR/dump.err"; bw_fail "dump failed with $code"; }
}

bw_fact() { grep -m1 "^$1=" "$BW_TEST_DIR/dump.txt" | cut -d= -f2-; }

bw_expect_fact() { bw_expect_eq "$1" "$2" "$(bw_fact "$1")"; }

# Asserts the enabled state of several controls: bw_expect_enabled ID=0|1 ...
bw_expect_enabled() {
  local pair
  for pair in "$@"; do bw_expect_fact "${pair%%=*}.enabled" "${pair#*=}"; done
}

# Asserts that the log holds each given line (in any order: a tool's exit and its last
# lines come from different threads).
bw_expect_log_lines() {
  probe log >"$BW_TEST_DIR/log.txt" || bw_fail "log not readable"
  local line
  for line in "$@"; do
    grep -qxF -- "$line"$'\r' "$BW_TEST_DIR/log.txt" || { cat -A "$BW_TEST_DIR/log.txt" | tail -20; bw_fail "log line missing: $line"; }
  done
  echo "ok: log lines"
}

bw_record() { grep -m1 "^$2=" "$1" | cut -d= -f2- | tr -d '\r'; }

# The settings file as UTF-8 text, whatever its encoding (UTF-16 with a byte-order mark or not).
bw_settings_text() {
  local file=$BW_APP/BrindlewickLauncher.ini
  if [ "$(head -c2 "$file" | od -An -tx1 | tr -d ' ')" = fffe ]; then
    iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r'
  else
    tr -d '\r' <"$file"
  fi
}

bw_expect_box() {
  local seconds=$1 what=$2 caption=$3 text=$4
  probe wait-box "$seconds" >"$BW_TEST_DIR/box.txt" || bw_fail "no $what"
  bw_expect_eq "$what: caption" "$caption" "$(bw_record "$BW_TEST_DIR/box.txt" box.caption)"
  bw_expect_eq "$what: text" "$text" "$(bw_record "$BW_TEST_DIR/box.txt" box.text)"
}
