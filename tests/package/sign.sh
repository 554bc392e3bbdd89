#!/usr/bin/env bash
# scripts/sign on the release that package_reproducible made, with a throwaway certificate
# made here: without a certificate or its password it refuses and writes nothing; with them
# it writes signed/<name>.zip and signed/SHA256SUMS beside a copy of the release zip, which
# it leaves as it was. osslsigncode finds each signed binary's signature good and reports no
# checksum warning, on the signed binaries and on the release's unsigned ones; every other
# file is the release's own, byte for byte.
# usage: sign.sh SOURCE_ROOT PACKAGE_TEST_OUTPUT RELEASE_NAME
set -euo pipefail
source "$(dirname "$0")/../wine/lib/test_fixture.sh"
root=$1 made=$2 name=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/bw-sign-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/release"
cp "$made/release/$name.zip" "$work/release/"
zip=$work/release/$name.zip
before=$(sha256sum <"$zip")

openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -subj "/CN=Brindlewick throwaway signer" \
  -keyout "$work/key.pem" -out "$work/cert.pem" -passout pass:throwaway 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -passin pass:throwaway -in "$work/cert.pem" \
  -out "$work/signer.p12" -passout pass:throwaway

# usage: refused CASE EXPECTED_MESSAGE [VARIABLE=VALUE...]
refused() {
  local case=$1 expected=$2 status=0
  shift 2
  env -u BW_SIGN_PKCS12 -u BW_SIGN_PASSWORD "$@" "$root/scripts/sign" "$zip" >"$work/out" 2>&1 || status=$?
  bw_expect_eq "$case: exit code" 1 "$status"
  bw_expect_eq "$case: what scripts/sign says" "$expected" "$(cat "$work/out")"
  [ ! -e "$work/release/signed" ] || bw_fail "$case: scripts/sign wrote $work/release/signed"
}
refused "no certificate" "sign: set BW_SIGN_PKCS12 to the PKCS#12 file of the signing certificate" BW_SIGN_PASSWORD=throwaway
refused "no password" "sign: set BW_SIGN_PASSWORD to the password of $work/signer.p12 (empty if it has none)" \
  BW_SIGN_PKCS12="$work/signer.p12"
refused "no certificate file" "sign: BW_SIGN_PKCS12 names no file: $work/none.p12" BW_SIGN_PKCS12="$work/none.p12" BW_SIGN_PASSWORD=x
echo "ok: refuses without a certificate or its password"

BW_SIGN_PKCS12=$work/signer.p12 BW_SIGN_PASSWORD=throwaway "$root/scripts/sign" "$zip" >"$work/out" 2>&1 ||
  { cat "$work/out" >&2; bw_fail "scripts/sign failed"; }
bw_expect_eq "the release zip after signing" "$before" "$(sha256sum <"$zip")"
bw_expect_eq "files in signed/" "$(printf '%s\n' "$name.zip" SHA256SUMS)" "$(LC_ALL=C ls "$work/release/signed")"
(cd "$work/release/signed" && sha256sum --strict --quiet -c SHA256SUMS) || bw_fail "signed/SHA256SUMS does not verify"
echo "ok: signed/$name.zip and its SHA256SUMS, the release zip unchanged"

mkdir "$work/unsigned" "$work/signed"
(cd "$work/unsigned" && unzip -q "$zip")
(cd "$work/signed" && unzip -q "$work/release/signed/$name.zip")
bw_expect_eq "files of the signed zip" "$(cd "$work/unsigned" && find . | LC_ALL=C sort)" \
  "$(cd "$work/signed" && find . | LC_ALL=C sort)"
binaries=(BrindlewickLauncher.exe Brindlewick.exe bin/bw_native.dll)
for file in LICENSE.txt THIRD_PARTY_NOTICES.txt README.txt; do
  cmp -s "$work/unsigned/$name/$file" "$work/signed/$name/$file" || bw_fail "$file differs in the signed zip"
done
for binary in "${binaries[@]}"; do
  # An unsigned file has no signature to verify, but its checksum is read all the same.
  osslsigncode verify -in "$work/unsigned/$name/$binary" >"$work/out" 2>&1 || true
  grep -q 'checksum' "$work/out" || bw_fail "osslsigncode printed no checksum of the unsigned $binary"
  if grep -Ei 'warning|mismatch' "$work/out" >&2; then bw_fail "the unsigned $binary: checksum warning"; fi
  osslsigncode verify -CAfile "$work/cert.pem" -in "$work/signed/$name/$binary" >"$work/out" 2>&1 ||
    { cat "$work/out" >&2; bw_fail "osslsigncode does not verify the signed $binary"; }
  grep -q 'Signature verification: ok' "$work/out" || bw_fail "the signed $binary: no good signature"
  grep -q 'Subject: /CN=Brindlewick throwaway signer' "$work/out" || bw_fail "the signed $binary: another signer"
  if grep -Ei 'warning|mismatch' "$work/out" >&2; then bw_fail "the signed $binary: a warning"; fi
  echo "ok: $binary signed, signature good, no checksum warning"
done
