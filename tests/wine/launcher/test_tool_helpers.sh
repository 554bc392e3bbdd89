#!/usr/bin/env bash
# What a tool may start and what it inherits: a helper started by bare name from the tool's
# working folder (the launcher folder) runs; helpers of a finished run (started by bare
# name, out of the tool's job, detached) are still alive after Play has ended the launcher;
# neither the tool nor the game finds NoDefaultCurrentDirectoryInExePath in its
# environment. Every finding is reported before the test fails.
set -euo pipefail
export LANG=en_US.UTF-8
source "$(dirname "$0")/launcher_lib.sh"
bw_test_begin 96
bw_app_with_ipa "$BW_TEST_DIR/app"
cp "$BW_GAME_DOUBLE_EXE" "$BW_APP/Brindlewick.exe"

# Each helper is a copy of the tool double under a name of its own, so that its process can
# be told from the others; it lives until told to stop, and only a living helper answers.
# A bare name is searched for; .\ names the program in the current folder directly, so the
# breakaway and the detached helper do not depend on the search.
helpers="bare breakaway detached"
for name in $helpers; do
  cp "$BW_TOOL_DOUBLE_EXE" "$BW_APP/bw_helper_$name.exe"
  bw_tool_script "helper_$name" "file $name.started 1" "wait-for $name.stop" "file $name.stopped 1"
done
bw_tool_script prepare_win \
  'start bare.result no-window bw_helper_bare.exe --child - tools\helper_bare.py' \
  'start breakaway.result breakaway .\bw_helper_breakaway.exe --child - tools\helper_breakaway.py' \
  'start detached.result detached .\bw_helper_detached.exe --child - tools\helper_detached.py' \
  'file Brindlewick_Data\bw\prepare.json {"icon": 1}' 'file Brindlewick_Data\bw\image.bin x' 'say helpers started'

bw_launcher_start
probe set-text ID_IPA_PATH "$ipa_win" >/dev/null
probe click ID_PREPARE >/dev/null
probe wait-log-has "The game data is ready." "$BW_WAIT" >/dev/null || bw_fail "the run did not end"
probe wait-enabled ID_PLAY 1 "$BW_WAIT" >/dev/null || bw_fail "Play not enabled after the run"
result_of() { cat "$BW_APP/$1.result" 2>/dev/null || echo "no result"; }
for name in $helpers; do
  if [ "$(result_of "$name")" = ok ]; then
    bw_wait_for "$BW_WAIT" test -e "$BW_APP/$name.started" || bw_fail "the $name helper was started but never ran"
  fi
done

probe click ID_PLAY >/dev/null
bw_wait_exit "$BW_LAUNCHER_PID" "$BW_WAIT" || bw_fail "the launcher did not end after Play"
bw_expect_eq "exit code after Play" 0 "$BW_EXIT_CODE"
# Until the system has let go of everything the launcher held: whatever its end ends has
# been ended by then.
probe wait-no-process BrindlewickLauncher.exe "$BW_WAIT" >/dev/null || bw_fail "the launcher's process is still there"

# A living helper answers its stop file; one that was ended is no longer in the process list.
answered_or_gone() {
  test -e "$BW_APP/$1.stopped" || probe wait-no-process "bw_helper_$1.exe" 0 >/dev/null
}
states=()
for name in $helpers; do
  state="$name: $(result_of "$name")"
  if [ "$(result_of "$name")" = ok ]; then
    touch "$BW_APP/$name.stop"
    bw_wait_for "$BW_WAIT" answered_or_gone "$name" || bw_fail "the $name helper neither answers nor ended"
    if [ -e "$BW_APP/$name.stopped" ]; then state+=", alive after Play"; else state+=", ended with the launcher"; fi
  fi
  states+=("$state")
done
bw_check "helpers of a finished run" "bare: ok, alive after Play|breakaway: ok, alive after Play|detached: ok, alive after Play" \
  "$(IFS='|'; echo "${states[*]}")"

tool_record=$BW_APP/python/tool_record.txt
game_record=$BW_APP/game_record.txt
bw_wait_for "$BW_WAIT" test -s "$game_record" || bw_fail "the game did not start"
bw_check "NoDefaultCurrentDirectoryInExePath of the tool" "<unset>" \
  "$(bw_record "$tool_record" NoDefaultCurrentDirectoryInExePath)"
bw_check "NoDefaultCurrentDirectoryInExePath of the game" "<unset>" \
  "$(bw_record "$game_record" NoDefaultCurrentDirectoryInExePath)"
bw_check "PYTHONIOENCODING of the game" utf-8 "$(bw_record "$game_record" PYTHONIOENCODING)"
bw_checks_passed
