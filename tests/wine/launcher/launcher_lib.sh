# shellcheck shell=bash
# Helpers for the launcher's Wine tests: a scratch launcher folder with the stand-ins,
# starting the launcher, and the probe. Source after setting LANG; then call bw_test_begin.
#
#   bw_app_folder DIR             lays out a launcher folder (launcher, python\python.exe stand-in)
#   bw_app_with_ipa DIR           the same, plus a small IPA file; its Windows path in ipa_win
#   bw_tool_script NAME LINES...  writes tools\NAME.py, the stand-in's scenario, one command a line
#   bw_launcher_spawn CWD         starts the launcher in $BW_APP with the current folder CWD;
#                                 its process in BW_LAUNCHER_PID (for bw_wait_exit)
#   bw_launcher_start_from CWD    the same, and waits for its window
#   bw_launcher_start             bw_launcher_start_from $BW_APP
#   bw_padded_folder BASE LENGTH  prints a folder below BASE whose Windows path has LENGTH characters
#   probe ARGS...                 runs bw_probe (see probe.cpp); controls go by their names,
#                                 such as ID_PREPARE, and so do the facts about them
#   launcher_process ARGS...      runs bw_launcher_process (see launcher_process.cpp): the
#                                 launcher's handle count, a close timed against the tool's end
#   bw_dump / bw_fact KEY         takes a dump of the window / prints one of its facts
#   bw_expect_fact KEY VALUE      asserts a fact of the last dump (ID_PLAY.text, window.title)
#   bw_expect_enabled NAME=0|1... asserts the enabled state of controls in the last dump
#   bw_expect_box WHAT CAPTION TEXT   a message box appears with that caption and text;
#                                 it stays open for the caller to answer
#   bw_hold_window_while CMD...   holds the window's thread while CMD runs and until the run's
#                                 workers have posted everything and ended
#   bw_expect_log LINES...        the log holds exactly these lines, in this order
#   bw_log_of_lines FILE          the log text after appending FILE's lines to an empty log
#   bw_long_lines FILE COUNT      writes COUNT lines of 1 to 20 KB, "long 000001 abcdefghij...",
#                                 the same each time
#   bw_expect_fonts NORMAL TITLE  every control has the normal font of that height, the
#                                 title the semibold one, both from the system message font
#   bw_record FILE KEY            prints a value that a stand-in recorded
#   bw_capture_window FILE        a picture of the window's client area once painting has
#                                 finished, in the format of FILE's extension (png, ppm)
#   bw_colour_pixels PPM RECT R G B   how many pixels of that colour lie in RECT (left,top,right,bottom)
# shellcheck source=../lib/test_fixture.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../lib" && pwd)/test_fixture.sh"

: "${BW_LAUNCHER_EXE:?}" "${BW_PROBE_EXE:?}" "${BW_TOOL_DOUBLE_EXE:?}" "${BW_GAME_DOUBLE_EXE:?}"

# A probe that fails says why on stderr; one that ends without saying (Wine could not start
# it, or it crashed) is named here with what Wine said, so that such a failure is never
# silent (bw_wine_run_told).
probe() { bw_wine_run_told "probe $1" "$BW_PROBE_EXE" "$@"; }

launcher_process() { bw_wine_run_told "launcher_process $1" "${BW_LAUNCHER_PROCESS_EXE:?}" "$@"; }

bw_app_folder() {
  BW_APP=$1
  mkdir -p "$BW_APP/tools" "$BW_APP/python"
  cp "$BW_LAUNCHER_EXE" "$BW_APP/BrindlewickLauncher.exe"
  cp "$BW_TOOL_DOUBLE_EXE" "$BW_APP/python/python.exe"
  # shellcheck disable=SC2034  # read by the test scripts
  BW_APP_WIN=$(bw_windows_path "$BW_APP")
}

bw_app_with_ipa() {
  bw_app_folder "$1"
  echo ipa >"$BW_TEST_DIR/game.ipa"
  # shellcheck disable=SC2034  # read by the test scripts
  ipa_win=$(bw_windows_path "$BW_TEST_DIR/game.ipa")
}

bw_tool_script() {
  local name=$1
  shift
  printf '%s\n' "$@" >"$BW_APP/tools/$name.py"
}

bw_launcher_spawn() {
  ( cd "$1" && exec wine "$BW_APP/BrindlewickLauncher.exe" ) &
  BW_LAUNCHER_PID=$!
}

bw_launcher_start_from() {
  bw_launcher_spawn "$1"
  probe wait-window "$BW_WAIT" >/dev/null || bw_fail "the launcher window did not appear"
}

bw_launcher_start() { bw_launcher_start_from "$BW_APP"; }

# Adds names of "d"s, at most 200 each (a Linux name may have 255 bytes), each with its
# backslash; the last two share the rest so that neither is empty.
bw_padded_folder() {
  local path=$1 length=$2 windows missing take
  windows=$(bw_windows_path "$path")
  missing=$((length - ${#windows}))
  while [ "$missing" -gt 0 ]; do
    [ "$missing" -ge 2 ] || bw_fail "bw_padded_folder: $path cannot grow by one character"
    take=$((missing - 1 < 200 ? missing - 1 : 200))
    [ $((missing - 1 - take)) -ne 1 ] || take=$((take - 1))
    path=$path/$(printf "%${take}s" "" | tr ' ' d)
    missing=$((missing - 1 - take))
  done
  echo "$path"
}

bw_launcher_running() { ! bw_job_ended "$BW_LAUNCHER_PID"; }

bw_dump() {
  local code=0
  probe dump >"$BW_TEST_DIR/dump.txt" 2>"$BW_TEST_DIR/dump.err" || code=$?
  [ "$code" = 0 ] || { tail -3 "$BW_TEST_DIR/dump.txt" "$BW_TEST_DIR/dump.err"; bw_fail "dump failed with $code"; }
}

bw_fact() { grep -m1 "^$1=" "$BW_TEST_DIR/dump.txt" | cut -d= -f2-; }

bw_expect_fact() { bw_expect_eq "$1" "$2" "$(bw_fact "$1")"; }

bw_expect_enabled() {
  local pair
  for pair in "$@"; do bw_expect_fact "${pair%%=*}.enabled" "${pair#*=}"; done
}

# All of the run's messages then wait in the queue at once, whatever the machine's speed.
bw_hold_window_while() {
  probe freeze-until-threads 1 "$BW_WAIT" >"$BW_TEST_DIR/freeze.txt" &
  local freeze_pid=$!
  bw_wait_for "$BW_WAIT" grep -q frozen=1 "$BW_TEST_DIR/freeze.txt" || bw_fail "cannot hold the window"
  "$@"
  wait "$freeze_pid" || bw_fail "the run's workers did not end while the window was held: $(cat "$BW_TEST_DIR/freeze.txt")"
}

bw_expect_log() {
  if [ $# -eq 0 ]; then : >"$BW_TEST_DIR/log.expected"; else printf '%s\r\n' "$@" >"$BW_TEST_DIR/log.expected"; fi
  bw_expect_log_file "$BW_TEST_DIR/log.expected"
}

# The whole text of the log box against a file, byte for byte (UTF-8, lines ending in CR LF).
bw_expect_log_file() {
  probe log >"$BW_TEST_DIR/log.txt" || bw_fail "log not readable"
  if ! cmp -s "$1" "$BW_TEST_DIR/log.txt"; then
    diff <(cat -A "$1") <(cat -A "$BW_TEST_DIR/log.txt") | head -20 >&2 || true
    bw_fail "the log is not as expected (< expected, > actual)"
  fi
  echo "ok: log text"
}

# The log box's rule, simulated on plain strings: the tool's bytes are cut into lines at
# each line feed and after 8191 bytes, a line's last carriage return goes, and before each
# append a text longer than 60000 UTF-16 units loses its first 20000 units; then the line
# and CR LF are appended.
bw_log_of_lines() {
  python3 -c '
import sys
lines = []
for raw in open(sys.argv[1], "rb").read().split(b"\n")[:-1]:
    pieces = [raw[i:i + 8191] for i in range(0, len(raw), 8191)] or [b""]
    if pieces[-1].endswith(b"\r"):
        pieces[-1] = pieces[-1][:-1]
    lines += pieces
box = ""
for line in lines:
    units = box.encode("utf-16-le")
    if len(units) // 2 > 60000:
        box = units[40000:].decode("utf-16-le", "surrogatepass")
    box += line.decode("utf-8", "replace") + "\r\n"
sys.stdout.buffer.write(box.encode("utf-8", "surrogatepass"))
' "$1"
}

bw_long_lines() {
  python3 -c '
import random, sys
r = random.Random(7)
with open(sys.argv[1], "w") as out:
    for i in range(int(sys.argv[2])):
        n = r.randint(1024, 20480)
        head = "long %06d " % (i + 1)
        out.write(head + ("abcdefghij" * (n // 10 + 1))[: n - len(head)] + "\n")
' "$1" "$2"
}

bw_expect_fonts() {
  local normal=$1 title=$2
  probe fonts >"$BW_TEST_DIR/fonts.txt" || { cat "$BW_TEST_DIR/fonts.txt"; bw_fail "fonts not readable"; }
  local face weight name
  face=$(bw_record "$BW_TEST_DIR/fonts.txt" message_font.face)
  weight=$(bw_record "$BW_TEST_DIR/fonts.txt" message_font.weight)
  [ -n "$face" ] || bw_fail "no message font face"
  for name in ID_IPA_PATH ID_BROWSE ID_PREPARE ID_PROGRESS ID_STAGE_TEXT ID_LOG ID_GAME_STATUS ID_FULLSCREEN \
    ID_NOGC ID_OPEN_FOLDER ID_PLAY ID_GAME_GROUP ID_OPTIONS_GROUP ID_IPA_LABEL ID_ANDROID_GROUP \
    ID_ANDROID_STATUS ID_MAKE_APK ID_OPEN_ANDROID; do
    bw_expect_eq "font of $name" "$normal,$weight,$face" "$(bw_record "$BW_TEST_DIR/fonts.txt" "$name.font")"
  done
  bw_expect_eq "font of the title" "$title,600,$face" "$(bw_record "$BW_TEST_DIR/fonts.txt" ID_TITLE.font)"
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
  local what=$1 caption=$2 text=$3
  probe wait-box "$BW_WAIT" >"$BW_TEST_DIR/box.txt" || bw_fail "no $what"
  bw_expect_eq "$what: caption" "$caption" "$(bw_record "$BW_TEST_DIR/box.txt" box.caption)"
  bw_expect_eq "$what: text" "$text" "$(bw_record "$BW_TEST_DIR/box.txt" box.text)"
}

# Captures the window's client area (without a window manager there is no caption to
# show) until two captures in a row agree, so painting has finished.
bw_capture_window() {
  bw_dump
  local x y w h previous="" current shot=$BW_TEST_DIR/shot.${1##*.}
  IFS=, read -r x y <<<"$(bw_fact window.client_screen)"
  IFS=, read -r w h <<<"$(bw_fact window.client)"
  for _ in $(seq 30); do
    import -display "$DISPLAY" -window root -crop "${w}x${h}+$x+$y" +repage "$shot"
    current=$(md5sum <"$shot")
    [ "$current" = "$previous" ] && break
    previous=$current
  done
  cp "$shot" "$1"
}

bw_colour_pixels() {
  python3 -c '
import re, sys
data = open(sys.argv[1], "rb").read()
# A binary PPM: "P6", width, height, maximum, each after blanks or comments, then one blank;
# samples of one byte up to a maximum of 255, else of two (big-endian).
fields = re.match(rb"P6(?:\s+|#[^\n]*\n)+(\d+)(?:\s+|#[^\n]*\n)+(\d+)(?:\s+|#[^\n]*\n)+(\d+)\s", data)
width, maximum, pixels = int(fields.group(1)), int(fields.group(3)), data[fields.end():]
size = 1 if maximum < 256 else 2
left, top, right, bottom = map(int, sys.argv[2].split(","))
colour = b"".join((int(c) * maximum // 255).to_bytes(size, "big") for c in sys.argv[3:6])
pixel = 3 * size
count = 0
for y in range(top, bottom):
    row = pixels[pixel * (y * width + left):pixel * (y * width + right)]
    count += sum(1 for i in range(0, len(row), pixel) if row[i:i + pixel] == colour)
print(count)
' "$@"
}
