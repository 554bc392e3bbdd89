# shellcheck shell=bash
# Helpers for running our Windows programs under Wine, headless or on the user's display.
# Source this file; every function is prefixed bw_.
#
#   bw_wine_template DPI         prints the folder of a ready prefix template for that DPI
#   bw_wine_prefix DPI DEST      copies the template to DEST, exports WINEPREFIX and starts
#                                its wineserver, which stays until bw_wine_stop
#   bw_xvfb_start                starts a private Xvfb on a free display and exports DISPLAY
#   bw_wine_stop                 stops the prefix's wineserver and the private Xvfb
#   bw_wait_for SECONDS CMD...   polls CMD every 0.1 s until it succeeds; fails at the deadline
#   bw_wait_exit PID SECONDS     waits for a background job of this shell to end; its exit code
#                                goes to BW_EXIT_CODE; fails at the deadline
#   bw_job_ended PID             succeeds when the process no longer runs
#   bw_windows_path PATH         the absolute PATH as the Windows programs see it (drive Z:)

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
BW_CACHE_DIR=${BW_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/brindlewick}

bw_wine_template() {
  local dpi=$1
  local template=$BW_CACHE_DIR/wine/prefix-$dpi
  mkdir -p "$BW_CACHE_DIR/wine"
  (
    # Several tests may ask at once: one makes it, the others wait.
    flock 9
    if [ ! -f "$template/.ready" ]; then
      local work
      work=$(mktemp -d "$BW_CACHE_DIR/wine/making.XXXXXX")
      WINEPREFIX=$work wineboot -i >/dev/null 2>&1
      WINEPREFIX=$work wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
      WINEPREFIX=$work wineserver -w
      touch "$work/.ready"
      rm -rf "$template"
      mv "$work" "$template"
    fi
  ) 9>"$BW_CACHE_DIR/wine/prefix-$dpi.lock"
  echo "$template"
}

bw_wine_prefix() {
  local dpi=$1 dest=$2 template
  template=$(bw_wine_template "$dpi")
  rm -rf "$dest"
  cp -a "$template" "$dest"
  export WINEPREFIX=$dest
  # A server that ends after a few idle seconds can end just as the next program connects
  # ("recvmsg: Connection reset by peer"); this one stays until bw_wine_stop.
  wineserver -p
}

bw_xvfb_start() {
  # Xvfb picks a free display itself (-displayfd) and writes its number to the file:
  # tests that start at the same moment cannot both take the same display.
  local number_file
  number_file=$(mktemp "${TMPDIR:-/tmp}/bw-xvfb.XXXXXX")
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  BW_XVFB_PID=$!
  if bw_wait_for 120 grep -q '[0-9]' "$number_file"; then
    DISPLAY=":$(tr -dc '0-9' <"$number_file")"
    export DISPLAY
    rm -f "$number_file"
    return 0
  fi
  rm -f "$number_file"
  kill "$BW_XVFB_PID" 2>/dev/null || true
  echo "bw_xvfb_start: Xvfb did not start" >&2
  return 1
}

bw_wine_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
  if [ -n "${BW_XVFB_PID:-}" ]; then
    kill "$BW_XVFB_PID" 2>/dev/null || true
    wait "$BW_XVFB_PID" 2>/dev/null || true
    BW_XVFB_PID=
  fi
}

bw_wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# Not in a subshell such as $(...): only the shell that started a job can wait for it.
# shellcheck disable=SC2034  # BW_EXIT_CODE is for the caller
bw_wait_exit() {
  local pid=$1 seconds=$2
  bw_wait_for "$seconds" bw_job_ended "$pid" || return 1
  BW_EXIT_CODE=0
  wait "$pid" || BW_EXIT_CODE=$?
}

bw_job_ended() { ! kill -0 "$1" 2>/dev/null; }

# Every prefix maps drive Z: to the host's root, so the conversion needs no Wine (winepath
# would start the prefix's server, before the demo's display exists). Outside the prefix's
# own drive C: it gives what winepath -w gives, which is what a program sees of its path.
bw_windows_path() {
  local path=$1
  [[ $path == /* ]] || { echo "bw_windows_path: not an absolute path: $path" >&2; return 1; }
  printf '%s\n' "Z:${path//\//\\}"
}
