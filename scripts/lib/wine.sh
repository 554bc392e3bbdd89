# shellcheck shell=bash
# Helpers for running our Windows programs under Wine, headless or on the user's display.
# Source this file; every function is prefixed bw_.
#
#   bw_wine_template DPI         prints the folder of a ready prefix template for that DPI
#   bw_wine_prefix DPI DEST [REMOVE...]
#                                makes a prefix at DEST that shares the template's program
#                                files, exports WINEPREFIX, sets BW_WINE_TEMPLATE, starts
#                                its wineserver, which stays until bw_wine_stop; when this
#                                shell ends, however it ends, every process of the prefix is
#                                killed and DEST and the REMOVE folders are removed
#                                (scripts/lib/wine-keeper)
#   bw_wine_template_intact DIR  succeeds when no shared file of the template has changed
#   bw_xvfb_start                starts a private Xvfb on a free display and exports DISPLAY;
#                                with BW_XVFB_CPUS set, Xvfb runs on those cores only (taskset)
#   bw_wine_stop                 stops the prefix's wineserver and the private Xvfb
#   bw_wait_for SECONDS CMD...   polls CMD every 0.1 s until it succeeds; fails at the deadline
#   bw_wait_exit PID SECONDS     waits for a background job of this shell to end; its exit code
#                                goes to BW_EXIT_CODE; fails at the deadline
#   bw_job_ended PID             succeeds when the process no longer runs
#   bw_windows_path PATH         the absolute PATH as the Windows programs see it (drive Z:)
#   bw_wine_run_told NAME EXE ARGS...
#                                runs a Windows test program; when it fails, prints its
#                                standard error with Wine's error messages, the end of its
#                                output and its exit code

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
BW_CACHE_DIR=${BW_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/brindlewick}
BW_WINE_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Debian's Wine keeps its server's folder in /run/user/UID when that exists, else under
# TMPDIR. Wine 10 aborts every process when TMPDIR is set and /run/user/UID is missing (a
# root shell, a container): then Wine's own commands run without TMPDIR, through the links
# in wine-without-tmpdir, wherever they are started from. Everything else keeps TMPDIR.
if [ -n "${TMPDIR:-}" ] && [ ! -d "/run/user/$(id -u)" ] && [[ :$PATH: != *":$BW_WINE_LIB/wine-without-tmpdir:"* ]]; then
  export PATH=$BW_WINE_LIB/wine-without-tmpdir:$PATH
fi

# The files that every prefix shares with its template by hard links: the program files,
# 98% of its bytes, which Wine only ever writes when it updates a prefix to a new Wine
# version. Every other file is copied: Wine rewrites the registry files in place and
# replaces the server's socket name; win.ini and the rest are small. A find expression.
BW_WINE_SHARED=(\( -iname '*.dll' -o -iname '*.exe' -o -iname '*.sys' -o -iname '*.drv' -o -iname '*.nls'
  -o -iname '*.ocx' -o -iname '*.acm' -o -iname '*.cpl' -o -iname '*.tlb' -o -iname '*.ds' -o -iname '*.ax'
  -o -iname '*.com' -o -iname '*.msstyles' \))

# The shared files' sizes and times, as written when the template was made.
bw_wine_shared_manifest() {
  (cd "$1" && find . -type f "${BW_WINE_SHARED[@]}" -printf '%P %s %T@\n' | LC_ALL=C sort)
}

bw_wine_template_intact() {
  [ -f "$1/.ready" ] && cmp -s "$1/.shared" <(bw_wine_shared_manifest "$1")
}

bw_wine_template() {
  local dpi=$1
  local template=$BW_CACHE_DIR/wine/prefix-$dpi
  mkdir -p "$BW_CACHE_DIR/wine"
  (
    # Several tests may ask at once: one makes it, the others wait.
    flock 9
    # Wine updates a prefix whose .update-timestamp differs from wine.inf's time (a new
    # Wine): that would rewrite the shared files, so such a template is made again. So is
    # one whose shared files have changed.
    local wine_inf
    wine_inf=$(stat -c %Y "$(bw_wine_data_dir)/wine.inf")
    if ! bw_wine_template_intact "$template" || [ "$(tr -dc 0-9 <"$template/.update-timestamp")" != "$wine_inf" ]; then
      [ ! -e "$template" ] || echo "bw_wine_template: making $template again" >&2
      local work
      work=$(mktemp -d "$BW_CACHE_DIR/wine/making.XXXXXX")
      local said
      if ! said=$(WINEPREFIX=$work wineboot -i 2>&1); then
        # Once, here, rather than in every test that would use the template.
        printf 'bw_wine_template: Wine could not make a prefix; what it said:\n%s\n' "$(tail -n 5 <<<"$said")" >&2
        echo "bw_wine_template: check that \"WINEPREFIX=\$(mktemp -d) wineboot -i\" works here" >&2
        rm -rf "$work"
        exit 1
      fi
      WINEPREFIX=$work wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
      WINEPREFIX=$work wineserver -w
      # Read-only, so that a program that tries to write one fails (except for root).
      find "$work" -type f "${BW_WINE_SHARED[@]}" -exec chmod a-w {} +
      bw_wine_shared_manifest "$work" >"$work/.shared"
      touch "$work/.ready"
      # A test may be linking from the old one right now: it goes aside first.
      if [ -e "$template" ]; then
        local old
        old=$(mktemp -d "$BW_CACHE_DIR/wine/old.XXXXXX")
        mv "$template" "$old/"
        rm -rf "$old"
      fi
      mv "$work" "$template"
    fi
  ) 9>"$BW_CACHE_DIR/wine/prefix-$dpi.lock" || return 1
  echo "$template"
}

# Where Wine keeps wine.inf and its fonts: the folder of the wine loader's share/wine.
bw_wine_data_dir() {
  local dir
  for dir in /usr/share/wine /usr/local/share/wine /opt/wine*/share/wine; do
    [ -f "$dir/wine.inf" ] && { echo "$dir"; return 0; }
  done
  echo "bw_wine_data_dir: no wine.inf found" >&2
  return 1
}

# Links the template's shared files into DEST and copies the rest. Hard links need one file
# system: where DEST's folder lies on another (a /tmp in memory), the prefix goes to the
# cache's file system, and DEST becomes a link to it. Sets WINEPREFIX and BW_PREFIX_STORE
# (the folder in the cache, or nothing).
bw_wine_prefix_files() {
  local template=$1 dest=$2
  BW_PREFIX_STORE=
  export WINEPREFIX=$dest
  if [ "$(stat -c %d "$template")" != "$(stat -c %d "$(dirname "$dest")")" ]; then
    BW_PREFIX_STORE=$(mktemp -d "$BW_CACHE_DIR/wine/test-prefix.XXXXXX")
    WINEPREFIX=$BW_PREFIX_STORE/prefix
    ln -s "$WINEPREFIX" "$dest"
  fi
  cp -al "$template" "$WINEPREFIX"
  # --remove-destination unlinks before it writes: the template's file stays as it is (Wine
  # saves the registry into the very file, so a linked one would change the template's).
  (cd "$template" && find . -type f ! "${BW_WINE_SHARED[@]}" \
    -exec cp -p --parents --remove-destination -t "$WINEPREFIX" {} +)
  # Never an update in a prefix whose program files are shared, whatever Wine is installed.
  echo disable >"$WINEPREFIX/.update-timestamp"
}

bw_wine_prefix() {
  local dpi=$1 dest=$2 template
  shift 2
  template=$(bw_wine_template "$dpi")
  rm -rf "$dest"
  bw_wine_prefix_files "$template" "$dest"
  # shellcheck disable=SC2034  # read by the tests' fixture
  BW_WINE_TEMPLATE=$template
  bw_wine_keeper "$dest" ${BW_PREFIX_STORE:+"$BW_PREFIX_STORE"} "$@"
  # A server that ends after a few idle seconds can end just as the next program connects
  # ("recvmsg: Connection reset by peer"); this one stays until bw_wine_stop, or until the
  # keeper ends it once this shell has ended.
  wineserver -p
}

# Starts scripts/lib/wine-keeper for WINEPREFIX, out of this shell's process tree, session
# and process group (so that neither ctest's kill of the test's tree nor Ctrl+C reaches
# it), and without WINEPREFIX in its own environment (it kills every process that has it).
# With BW_KEEP_TEST_DIR set, it removes nothing.
bw_wine_keeper() {
  local start
  start=$(awk '{ sub(/^.*\) /, ""); print $20 }' /proc/$$/stat)
  [ -z "${BW_KEEP_TEST_DIR:-}" ] || set --
  (
    cd / && env -u WINEPREFIX setsid "$BW_WINE_LIB/wine-keeper" $$ "$start" "$WINEPREFIX" "$@" \
      </dev/null >/dev/null 2>&1 &
  )
}

# Debian's Wine keeps a prefix's server folder (server-DEV-INODE, the prefix's device and
# inode) in /run/user/UID/wine when /run/user/UID exists, else in the folder under TMPDIR
# (or /tmp, when Wine runs without TMPDIR) that the prefix's file "wineserver" names (the
# same for every prefix made from one template). A killed server leaves it behind. Called
# while the prefix still exists.
bw_wine_socket_dir_remove() {
  local dev ino server name root
  read -r dev ino < <(stat -L -c '%D %i' "$1") || return 0
  server=server-$dev-$(printf %x "$ino")
  rm -rf "/run/user/$(id -u)/wine/$server"
  name=$(cat "$1/wineserver" 2>/dev/null) || return 0
  [[ $name =~ ^wine-[A-Za-z0-9]+$ ]] || return 0
  for root in "${TMPDIR:-/tmp}" /tmp; do
    rm -rf "${root:?}/$name/$server"
  done
}

bw_xvfb_start() {
  # Xvfb picks a free display itself (-displayfd) and writes its number to the file:
  # tests that start at the same moment cannot both take the same display.
  local number_file
  number_file=$(mktemp "${TMPDIR:-/tmp}/bw-xvfb.XXXXXX")
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  BW_XVFB_PID=$!
  # For benchmarks on pinned cores: the display can be kept off them, as a desktop's is.
  [ -z "${BW_XVFB_CPUS:-}" ] || taskset -a -p -c "$BW_XVFB_CPUS" "$BW_XVFB_PID" >/dev/null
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
    bw_wine_socket_dir_remove "$WINEPREFIX"
  fi
  if [ -n "${BW_PREFIX_STORE:-}" ] && [ -z "${BW_KEEP_TEST_DIR:-}" ]; then
    rm -rf "$BW_PREFIX_STORE"
    BW_PREFIX_STORE=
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

# Wine's error messages are on for the program (WINEDEBUG=-all hides them from the rest).
# Its standard error is kept and shown when it fails, with the end of what it printed:
# when Wine cannot start a program, it hands it to start.exe, whose complaint goes to the
# standard output that a test mostly throws away, and which ends with 1 as a program's
# own failure does. The standard output still flows as it comes (a test may read it while
# the program runs). A passing call's errors are dropped: Wine logs harmless ones.
bw_wine_run_told() {
  local name=$1 told code
  shift
  told=$(mktemp -d "${BW_TEST_DIR:-${TMPDIR:-/tmp}}/wine-told.XXXXXX")
  { WINEDEBUG=-all,err+all wine "$@" 2>"$told/err"; echo $? >"$told/code"; } | tee "$told/out"
  code=$(cat "$told/code")
  if [ "$code" != 0 ]; then
    cat "$told/err" >&2
    tail -n 5 "$told/out" | sed 's/^/  printed: /' >&2
    echo "$name: exit code $code" >&2
  fi
  rm -rf "$told"
  return "$code"
}

# Every prefix maps drive Z: to the host's root, so the conversion needs no Wine (winepath
# would start the prefix's server, before the demo's display exists). Outside the prefix's
# own drive C: it gives what winepath -w gives, which is what a program sees of its path.
bw_windows_path() {
  local path=$1
  [[ $path == /* ]] || { echo "bw_windows_path: not an absolute path: $path" >&2; return 1; }
  printf '%s\n' "Z:${path//\//\\}"
}
