# Helpers for the game starter's Wine tests. Source after test_fixture.sh.
#
#   bw_game_folder NAME STARTER [ENGINE]   makes $BW_TEST_DIR/NAME with Brindlewick.exe and,
#                                          if given, ENGINE as UnityPlayer.dll; prints it
#   bw_windows_path PATH                   the path as the Windows programs see it (drive Z:)
#   bw_wait_exit PID SECONDS               waits for a background job; its exit code goes
#                                          to BW_EXIT_CODE

bw_game_folder() {
  local folder=$BW_TEST_DIR/$1
  mkdir -p "$folder"
  cp "$2" "$folder/Brindlewick.exe"
  [ -z "${3:-}" ] || cp "$3" "$folder/UnityPlayer.dll"
  echo "$folder"
}

bw_windows_path() {
  local path=$1
  echo "Z:${path//\//\\}"
}

bw_wait_exit() {
  local pid=$1 seconds=$2
  bw_wait_for "$seconds" bw_job_ended "$pid" || bw_fail "process $pid still runs after $seconds s"
  BW_EXIT_CODE=0
  wait "$pid" || BW_EXIT_CODE=$?
}

bw_job_ended() {
  ! kill -0 "$1" 2>/dev/null
}
