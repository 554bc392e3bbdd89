#!/usr/bin/env bash
# Checks the release that package_reproducible made: both zips hold exactly their files, in
# name order, with the commit's time and fixed permissions; SHA256SUMS verifies; the
# binaries carry no symbols and no debug sections, the commit's time as their PE time stamp,
# ASLR, high-entropy ASLR and DEP (and the programs terminal-server awareness), and a debug
# link that finds their data in the debug zip; the launcher holds no benchmark hook
# (BW_LOG_STEP_TIMES); the licence, the notices and the players' note are there, with
# Windows line ends, and the note, in English and then in Chinese, quotes the programs'
# boxes as they show them. Unpacks the zips into UNPACKED/release and
# UNPACKED/debug for the tests that run the binaries.
# usage: contents.sh SOURCE_ROOT PACKAGE_TEST_OUTPUT RELEASE_NAME LZ4_SOURCE_DIR UNPACKED
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../wine/lib/test_fixture.sh"
root=$1 made=$2 name=$3 lz4=$4 unpacked=$5
version=${name#BrindlewickRecompiled-}
version=${version%-win64}
release=$made/release
zip=$release/$name.zip
debug_zip=$release/$name-debug.zip

commit_time=$(git -C "$root" log -1 --format=%ct "$(cat "$made/commit.txt")")
# A zip entry's time has a resolution of two seconds.
zip_time=$(date -u -d "@$((commit_time - commit_time % 2))" +%Y%m%d.%H%M%S)

bw_expect_eq "files in release/" "$(printf '%s\n' "$name-debug.zip" "$name.zip" SHA256SUMS)" "$(LC_ALL=C ls "$release")"
bw_expect_eq "files named in SHA256SUMS" "$(printf '%s\n' "$name-debug.zip" "$name.zip")" \
  "$(awk '{ print $2 }' "$release/SHA256SUMS" | LC_ALL=C sort)"
(cd "$release" && sha256sum --strict --quiet -c SHA256SUMS) || bw_fail "SHA256SUMS does not verify"
echo "ok: SHA256SUMS verifies"

binaries=(Brindlewick.exe BrindlewickLauncher.exe bin/bw_native.dll)
expected_files=(Brindlewick.exe BrindlewickLauncher.exe LICENSE.txt README.txt THIRD_PARTY_NOTICES.txt bin/bw_native.dll)
expected_debug_files=(Brindlewick.exe.debug BrindlewickLauncher.exe.debug bin/bw_native.dll.debug)

# expect_entries ZIP FILE... : exactly these entries, in this order, each a plain file with
# permissions 644 and the commit's time
expect_entries() {
  local archive=$1 entry
  shift
  bw_expect_eq "entries of ${archive##*/}" "$(printf '%s\n' "${@/#/$name/}")" "$(unzip -Z1 "$archive")"
  while read -r mode _ _ _ _ _ time entry; do
    bw_expect_eq "$entry: mode and time" "-rw-r--r-- $zip_time" "$mode $time"
  done < <(zipinfo -T "$archive" | grep " $name/")
  unzip -tq "$archive" >/dev/null || bw_fail "${archive##*/} does not test clean"
}
expect_entries "$zip" "${expected_files[@]}"
expect_entries "$debug_zip" "${expected_debug_files[@]}"

rm -rf "$unpacked"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked/release"
unzip -q "$debug_zip" -d "$unpacked/debug"
files=$unpacked/release/$name
debug_files=$unpacked/debug/$name

fact() { grep -m1 "^$2=" <<<"$1" | cut -d= -f2-; }
has_flags() { (( ($1 & $2) == $2 )); }
crc32() { python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(open(sys.argv[1], "rb").read()))' "$1"; }

for binary in "${binaries[@]}"; do
  facts=$(python3 "$here/pe_facts.py" "$files/$binary")
  sections=$(fact "$facts" sections)
  bw_expect_eq "$binary: symbols" 0 "$(fact "$facts" symbols)"
  if grep -qw '\.debug_[a-z_]*' <<<"$sections"; then bw_fail "$binary has debug sections: $sections"; fi
  echo "ok: $binary has no debug sections"
  bw_expect_eq "$binary: PE time stamp" "$commit_time" "$(fact "$facts" timestamp)"
  flags=$(fact "$facts" dll_characteristics)
  # HIGH_ENTROPY_VA 0x20, DYNAMIC_BASE 0x40, NX_COMPAT 0x100; TERMINAL_SERVER_AWARE 0x8000
  has_flags "$flags" 0x0160 || bw_fail "$binary lacks ASLR, high-entropy ASLR or DEP: $flags"
  if [[ $binary == *.exe ]]; then has_flags "$flags" 0x8000 || bw_fail "$binary is not terminal-server aware: $flags"; fi
  echo "ok: $binary has the security flags ($flags)"

  debug=$debug_files/$binary.debug
  bw_expect_eq "$binary: debug link" "${binary##*/}.debug $(crc32 "$debug")" "$(fact "$facts" debuglink)"
  debug_sections=$(fact "$(python3 "$here/pe_facts.py" "$debug")" sections)
  for section in .debug_info .debug_line; do
    grep -qw -- "$section" <<<"$debug_sections" || bw_fail "$binary.debug has no $section: $debug_sections"
  done
  echo "ok: $binary.debug holds the debug data"
done

# The benchmark's hook stays out of what players run.
bash "$here/no_step_times.sh" "$files/BrindlewickLauncher.exe"

# Every line of a text file ends in CR LF.
expect_crlf() {
  if grep -qv $'\r$' "$1" || [ -n "$(tail -c1 "$1" | tr -d '\n')" ]; then bw_fail "${1##*/} has a line without CR LF"; fi
}

expect_crlf "$files/LICENSE.txt"
bw_expect_eq "LICENSE.txt" "$(cat "$root/LICENSE")" "$(tr -d '\r' <"$files/LICENSE.txt")"
grep -q '^MIT License' "$root/LICENSE" || bw_fail "LICENSE is not the MIT licence"

# contains FILE TEXT_FILE : FILE holds the whole text of TEXT_FILE, line ends aside
contains() {
  python3 -c '
import sys
text = open(sys.argv[1], encoding="utf-8").read().replace("\r\n", "\n")
part = open(sys.argv[2], encoding="utf-8").read().strip("\n")
sys.exit(0 if part in text else 1)' "$1" "$2"
}
notices=$files/THIRD_PARTY_NOTICES.txt
expect_crlf "$notices"
contains "$notices" "$lz4/lib/LICENSE" || bw_fail "the notices lack lz4's lib/LICENSE"
echo "ok: the notices hold lz4's licence"
for line in "GCC RUNTIME LIBRARY EXCEPTION" "Version 3.1, 31 March 2009" "License: ZPL-2.1"; do
  grep -qxF -- "$line"$'\r' "$notices" || bw_fail "the notices lack the line: $line"
done
# A paragraph names the files it covers on its "Files:" line and the lines below it; which
# comes first differs between Debian's releases (Debian 13 puts cfguard/* before crt/*).
for covered in "mingw-w64-libraries/winpthreads/*" "mingw-w64-crt/crt/*"; do
  grep -qxE -- "(Files:)?[[:blank:]]+${covered//\*/\\*}"$'\r' "$notices" ||
    bw_fail "the notices have no paragraph for $covered"
done
echo "ok: the notices hold the runtime's licences and GCC's exception"

readme=$files/README.txt
expect_crlf "$readme"
# Notepad before Windows 10 1903 takes UTF-8 without a byte-order mark for the ANSI code
# page and would garble the Chinese half.
bw_expect_eq "README.txt: UTF-8 byte-order mark" efbbbf "$(head -c3 "$readme" | od -An -tx1 | tr -d ' \n')"

# The note holds English, then the same in Traditional Chinese, under the line "繁體中文".
# Each half quotes every text of the launcher (its buttons, options, status lines, log
# lines and boxes) and every stage label exactly as the launcher shows them, the messages
# and the game starter's box each on a line of its own, and gives the checksum commands
# for this zip.
python3 - "$readme" "$root" "$version" "$name" <<'EOF'
import re, sys

readme, root, version, name = sys.argv[1:]
text = open(readme, "rb").read().decode("utf-8-sig")
lines = [line.strip() for line in text.split("\r\n")]
if lines.count("繁體中文") != 1:
    sys.exit("FAIL: README.txt has no single line 繁體中文 between its halves")
middle = lines.index("繁體中文")
halves = {"English": lines[:middle], "Chinese": lines[middle + 1:]}

literal = r'L"((?:[^"\\]|\\.)*)"'
def unescape(parts):
    return "".join(re.sub(r"\\(.)", r"\1", part) for part in parts)

# The launcher's rows: {TextId::Name, L"English" L"...", L"Chinese" L"..."}
table = open(f"{root}/launcher/core/texts.cpp", encoding="utf-8").read()
group = rf'((?:\s*{literal})+)'
launcher = {m[1]: (unescape(re.findall(literal, m[2])), unescape(re.findall(literal, m[4])))
            for m in re.finditer(rf'\{{TextId::(\w+),{group}\s*,{group}\s*\}}', table)}
# The file dialog's filter is no sentence to quote.
launcher.pop("IpaFileFilter", None)
# The messages, each on a line of its own; the rest (buttons, options, titles) anywhere.
boxes = ["PythonNotStarted", "PythonFileNotStarted", "GameNotStarted", "WindowsStopped", "AndroidStopped",
         "PreparingFailedCaption", "IpaNotFound", "AndroidStatusNoBase", "LauncherFolderTooLong",
         "ToolPathsTooLong", "CloseQuestion", "WindowsReady", "AndroidReady1", "AndroidReady2",
         "AndroidReady3", "AndroidReady4", "AndroidReady5", "GameStatusPreparing", "GameStatusReady",
         "GameStatusNotPrepared", "AndroidStatusMaking", "AndroidStatusReady", "AndroidStatusIdle"]
# The stage labels: {L"key", L"English", L"Chinese"}
stage_table = open(f"{root}/launcher/core/stage_table.cpp", encoding="utf-8").read()
stages = [(unescape([m[2]]), unescape([m[3]]))
          for m in re.finditer(rf'\{{{literal},\s*{literal},\s*{literal}\}}', stage_table)]
starter = open(f"{root}/game_starter/win32/brindlewick_main.cpp", encoding="utf-8").read()
starter_box = re.search(r'MessageBoxW\(nullptr, ' + literal, starter)
if (not starter_box or any(box not in launcher for box in boxes)
        or len(launcher) != table.count("{TextId::") - 1 or len(stages) != 7):
    sys.exit("FAIL: the programs' texts were not all found in their sources")

commands = [f"certutil -hashfile {name}.zip SHA256", f"Get-FileHash {name}.zip",
            "sha256sum --ignore-missing -c SHA256SUMS"]
mentions = ["python\\python.exe", "64", "3.6", "System32", "PATH", "tools\\prepare_win.py", "tools\\prepare_android.py",
            "UnityPlayer.dll", "android\\base.apk", "BrindlewickLauncher.ini", "Brindlewick_Data\\",
            "android\\signing-key.json", "2 GB", "3.9 GB", "SHA256SUMS", "fonts-wqy-zenhei", "winetricks cjkfonts"]
failed = False
for language, half in halves.items():
    english = language == "English"
    missing = False
    side = 0 if english else 1
    expected = [launcher[box][side] for box in boxes] + [unescape([starter_box[1]])] + commands
    if english:
        expected.append(f"Brindlewick Recompiled {version}")
    for line in expected:
        if line not in half:
            print(f"FAIL: the {language} half of README.txt lacks the line: {line}", file=sys.stderr)
            missing = True
    body = "\n".join(half)
    for text in [texts[side] for texts in launcher.values()] + [stage[side] for stage in stages]:
        if text not in body:
            print(f"FAIL: the {language} half of README.txt does not quote the launcher's text: {text}",
                  file=sys.stderr)
            missing = True
    for word in mentions:
        if word not in body:
            print(f"FAIL: the {language} half of README.txt does not mention {word}", file=sys.stderr)
            missing = True
    failed = failed or missing
    if not missing:
        print(f"ok: the {language} half of README.txt quotes the launcher's {len(launcher)} texts, "
              f"its {len(stages)} stages, the game starter's box and the checksum commands")
sys.exit(1 if failed else 0)
EOF
