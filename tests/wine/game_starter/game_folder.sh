# shellcheck shell=bash
# Helpers for the game starter's Wine tests. Source after test_fixture.sh.
#
#   bw_game_folder NAME STARTER [ENGINE]   makes $BW_TEST_DIR/NAME with Brindlewick.exe and,
#                                          if given, ENGINE as UnityPlayer.dll; prints it

bw_game_folder() {
  local folder=$BW_TEST_DIR/$1
  mkdir -p "$folder"
  cp "$2" "$folder/Brindlewick.exe"
  [ -z "${3:-}" ] || cp "$3" "$folder/UnityPlayer.dll"
  echo "$folder"
}
