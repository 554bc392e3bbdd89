# shellcheck shell=bash disable=SC2034 # bw_compiler_cache_args is for the scripts that source it
# The compiler cache that scripts/build and scripts/test compile through: ccache, in
# $BW_CACHE_DIR/ccache, shared by every clone of the repository on this machine. Paths below
# the repository root are hashed relative to it, so a fresh clone elsewhere finds what another
# clone compiled (its debug data then names that clone's build folder, which no test reads).
# scripts/package compiles without it: a release is built from nothing.
#
#   source scripts/lib/compiler-cache.sh
#   cmake --preset linux "${bw_compiler_cache_args[@]}"
export CCACHE_DIR=${BW_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/brindlewick}/ccache
export CCACHE_BASEDIR
CCACHE_BASEDIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-1G}
bw_compiler_cache_args=()
if command -v ccache >/dev/null; then
  bw_compiler_cache_args=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
