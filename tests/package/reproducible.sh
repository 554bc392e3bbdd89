#!/usr/bin/env bash
# Builds the release twice, with scripts/package in two fresh clones of this repository, and
# checks that both release/ folders are the same to the byte. The second clone differs from
# the first in what a builder's machine may: a longer path with blanks and non-ASCII
# letters, a time zone eight hours from UTC, a Chinese locale. Leaves the first release/ in
# OUTPUT/release, and the commit it was made from in OUTPUT/commit.txt, for the tests of its
# contents.
# The clones are of the commit checked out here: uncommitted changes are not packaged.
# They share the lz4 source (BW_CACHE_DIR) and the installed packages, never a build folder
# and never the compiler cache: each release is compiled from nothing.
# usage: reproducible.sh SOURCE_ROOT OUTPUT
set -euo pipefail
source "$(dirname "$0")/../wine/lib/test_fixture.sh"
root=$1 output=$2

commit=$(git -C "$root" rev-parse HEAD)
git -C "$root" diff --quiet HEAD -- || echo "note: the uncommitted changes in $root are not part of this test"
# The time stamps come from the commit, not from whoever runs the test.
unset SOURCE_DATE_EPOCH

work=$(mktemp -d "${TMPDIR:-/tmp}/bw-package-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

# usage: package_in_clone CLONE [VARIABLE=VALUE...]   the variables are scripts/package's
package_in_clone() {
  local clone=$1
  shift
  git clone -q "$root" "$clone"
  git -C "$clone" checkout -q --detach "$commit"
  if ! (cd "$clone" && env CCACHE_DISABLE=1 "$@" scripts/package) >"$clone.log" 2>&1; then
    tail -40 "$clone.log" >&2
    bw_fail "scripts/package failed in $clone"
  fi
}

first=$work/a/brindlewick
second="$work/another/folder with blanks/Ünï 游戏/brindlewick again"
package_in_clone "$first" TZ=UTC LC_ALL=C.UTF-8
package_in_clone "$second" TZ=Asia/Taipei LC_ALL=zh_TW.UTF-8

bw_expect_eq "files in release/" "$(LC_ALL=C ls "$first/release")" "$(LC_ALL=C ls "$second/release")"
for file in "$first"/release/*; do
  cmp "$file" "$second/release/${file##*/}" || bw_fail "${file##*/} differs between the two clones"
done
echo "ok: both clones made the same release/, to the byte"

rm -rf "$output"
mkdir -p "$output"
cp -a "$first/release" "$output/release"
echo "$commit" >"$output/commit.txt"
