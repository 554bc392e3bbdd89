# shellcheck shell=bash
# Stage times for a long script: each stage's wall time and the total, printed when the
# script ends (also when a stage fails), so that a slow or failed run shows where it went.
#
#   source scripts/lib/stages.sh
#   bw_stage "host unit tests"     ends the stage before, prints "== host unit tests"
#
# The summary ("time: <seconds> s  <stage>" per stage, then "time: <seconds> s  total") is
# printed from an EXIT trap that this file sets.

bw_stage_names=()
bw_stage_seconds=()
bw_stage_name=""
bw_stage_started=""
bw_stages_started=$EPOCHREALTIME

# Seconds from the EPOCHREALTIME value $1 to now, to a tenth.
bw_seconds_since() {
  local now=$EPOCHREALTIME
  awk -v a="$1" -v b="$now" 'BEGIN { printf "%.1f", b - a }'
}

bw_stage_end() {
  [ -n "$bw_stage_name" ] || return 0
  bw_stage_names+=("$bw_stage_name")
  bw_stage_seconds+=("$(bw_seconds_since "$bw_stage_started")")
  bw_stage_name=""
}

bw_stage() {
  bw_stage_end
  bw_stage_name=$1
  bw_stage_started=$EPOCHREALTIME
  echo "== $1"
}

bw_stage_summary() {
  local status=$? i
  bw_stage_end
  for i in "${!bw_stage_names[@]}"; do
    printf 'time: %7s s  %s\n' "${bw_stage_seconds[$i]}" "${bw_stage_names[$i]}"
  done
  printf 'time: %7s s  total\n' "$(bw_seconds_since "$bw_stages_started")"
  return $status
}
trap bw_stage_summary EXIT
