#!/usr/bin/env bash
# Prepare under the stand-in interpreter: the command line and environment the tool gets,
# the controls while it runs, stage and progress lines, raw line endings and bytes, a
# full run to "Done" with Play enabled and its threads ended, a run that stops (the log
# cleared first), an error line's box, two error lines at once, and a missing IPA.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
record=$BW_APP/python/tool_record.txt

bw_tool_script prepare_win \
  'say @stage 1 7 check' \
  'say a plain line' \
  'raw 40737461676520322037206b65790d0d0a' \
  'raw 4162ff43640a' \
  'raw 0d0a' \
  'say @progress 50 100' \
  'wait-for go.txt' \
  'raw 40737461676520332037206173736574' 'sleep 200' 'raw 2062756e646c65730d0a' \
  'file Brindlewick_Data\bw\prepare.json {"stages": ["icon"]}' \
  'file Brindlewick_Data\bw\image.bin x' \
  'say @stage 7 7 icon' \
  'say @done' \
  'raw 6e6f206c696e6520656e64' \
  'wait-for end.txt'
bw_launcher_start
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null

# Running: the first lines have arrived, the tool waits for go.txt.
probe wait-text ID_STAGE_TEXT $'2/7  key\r' "$BW_WAIT" >/dev/null || bw_fail "the CR CR LF stage line did not arrive with one CR"
bw_wait_for "$BW_WAIT" test -s "$record" || bw_fail "the stand-in did not record its start"
probe wait-log-has "Ab"$'\xef\xbf\xbd'"Cd" "$BW_WAIT" >/dev/null || bw_fail "invalid UTF-8 was not replaced"
# The progress line comes after those lines, maybe in a later batch.
probe wait-pos ID_PROGRESS 214 "$BW_WAIT" >/dev/null || bw_fail "the progress line was not applied"
bw_dump
bw_expect_fact ID_GAME_STATUS.text "Preparing the game data..."
bw_expect_enabled ID_PLAY=0 ID_PREPARE=0 ID_BROWSE=0 ID_IPA_PATH=0 ID_MAKE_APK=0 ID_OPEN_FOLDER=1
bw_expect_fact ID_PROGRESS.pos 214  # stage 2 of 7, half done: (1 + 0.5) * 1000 / 7 = 214.3
bw_expect_eq "command line" "\"$BW_APP_WIN\\python\\python.exe\" -I -u \"$BW_APP_WIN\\tools\\prepare_win.py\" \"$ipa_win\" \"$BW_APP_WIN\"" "$(bw_record "$record" cmdline)"
bw_expect_eq "current folder" "$BW_APP_WIN" "$(bw_record "$record" cwd)"
bw_expect_eq "PYTHONIOENCODING" "utf-8" "$(bw_record "$record" PYTHONIOENCODING)"
# Saved right after the start.
bw_expect_eq "saved path" "ipa=$ipa_win" "$(bw_settings_text | grep '^ipa=')"

# The tool holds before its exit until its last line has been handled, so that the log's
# order is fixed: the exit and the last lines come from different threads.
touch "$BW_APP/go.txt"
probe wait-text ID_STAGE_TEXT Done "$BW_WAIT" >/dev/null || bw_fail "no Done"
touch "$BW_APP/end.txt"
probe wait-enabled ID_PLAY 1 "$BW_WAIT" >/dev/null || bw_fail "Play not enabled"
bw_dump
bw_expect_fact ID_PROGRESS.pos 1000
bw_expect_fact ID_PREPARE.text "Prepare again"
bw_expect_fact ID_GAME_STATUS.text "Game data: ready"
bw_expect_enabled ID_PREPARE=1 ID_BROWSE=1 ID_IPA_PATH=1
# The unfinished last line ("no line end") never shows.
bw_expect_log "1/7  Checking the IPA" "a plain line" $'2/7  key\r' $'Ab\xef\xbf\xbdCd' "" \
  "3/7  Converting shaders and textures (the longest step)" "7/7  Setting the icon" "The game data is ready."
# Both workers end with the run: a pipe end left open would keep the reader waiting forever.
probe wait-threads 1 "$BW_WAIT" >/dev/null || bw_fail "the run's threads did not end"
echo "ok: back to one thread"

# A run that stops: exit code 3, the log cleared first, the stopped line at the end. The
# bar starts again from 0 after the finished run, and a progress line before any stage
# line leaves it there rather than counting from the last run's stage 7 of 7.
bw_tool_script prepare_win 'wait-for start.txt' 'say @progress 1 4' 'say starting' 'wait-for stop.txt' 'exit 3'
probe click ID_PREPARE >/dev/null
probe wait-enabled ID_PREPARE 0 "$BW_WAIT" >/dev/null || bw_fail "the second run did not start"
bw_dump
bw_expect_fact ID_PROGRESS.pos 0
bw_expect_log
touch "$BW_APP/start.txt"
probe wait-log-has starting "$BW_WAIT" >/dev/null || bw_fail "the second run shows no line"
bw_dump
bw_expect_fact ID_PROGRESS.pos 0
touch "$BW_APP/stop.txt"
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "Prepare not enabled after the stop"
bw_expect_log starting "Preparing stopped. Press Prepare to continue where it stopped."
bw_dump
bw_expect_fact ID_STAGE_TEXT.text Done  # the stage text keeps the last run's text

# An error line: logged, its box shows; later lines and the exit go on while the box is open.
bw_tool_script prepare_win 'say @error The disk is full.' 'say after the error' 'wait-for exit.txt' 'exit 0'
probe click ID_PREPARE >/dev/null
bw_expect_box "error box" "Preparing failed" "The disk is full."
probe wait-log-has "after the error" "$BW_WAIT" >/dev/null || bw_fail "lines not handled while the box is open"
touch "$BW_APP/exit.txt"
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the exit not handled while the box is open"
probe answer-box 1 >/dev/null
bw_expect_log "The disk is full." "after the error" "The game data is ready."

# Two error lines waiting at once (the window's thread is held until the run's workers have
# posted everything and ended): each gets its own box, one at a time, in order; the second
# line is logged while the first box is open. The run takes the game data's readiness
# away, so that its exit logs nothing wherever it falls.
# "@error First failure." and "@error Second failure.", in one write.
bw_tool_script prepare_win 'remove Brindlewick_Data\bw\image.bin' 'wait-for burst.txt' \
  'raw 406572726f72204669727374206661696c7572652e0a406572726f72205365636f6e64206661696c7572652e0a'
probe click ID_PREPARE >/dev/null
probe wait-enabled ID_PREPARE 0 "$BW_WAIT" >/dev/null || bw_fail "the burst run did not start"
bw_hold_window_while touch "$BW_APP/burst.txt"
probe wait-log-has "Second failure." "$BW_WAIT" >/dev/null || bw_fail "the second error line not logged while the box is open"
probe wait-boxes 1 "$BW_WAIT" >"$BW_TEST_DIR/boxes.txt" || { cat "$BW_TEST_DIR/boxes.txt"; bw_fail "no box"; }
bw_expect_eq "the one box open" "First failure.|" \
  "$(bw_record "$BW_TEST_DIR/boxes.txt" box.1.text)|$(bw_record "$BW_TEST_DIR/boxes.txt" box.2.text)"
probe answer-box 1 >/dev/null
bw_expect_box "second error box, after the first" "Preparing failed" "Second failure."
probe answer-box 1 >/dev/null
probe no-box >/dev/null || bw_fail "a third box"
bw_expect_log "First failure." "Second failure."
# Prepare is clicked next: the run's end may still wait behind the log.
probe wait-enabled ID_PREPARE 1 "$BW_WAIT" >/dev/null || bw_fail "the burst run did not end"

# A missing IPA: a warning, nothing started, nothing saved.
rm "$record"
probe set-text ID_IPA_PATH 'C:\no\such.ipa' >/dev/null
probe click ID_PREPARE >/dev/null
bw_expect_box "box for a missing IPA" "Brindlewick" "The IPA file was not found."
probe answer-box 1 >/dev/null
[ ! -e "$record" ] || bw_fail "a tool was started without an IPA"
bw_expect_eq "saved path unchanged" "ipa=$ipa_win" "$(bw_settings_text | grep '^ipa=')"
