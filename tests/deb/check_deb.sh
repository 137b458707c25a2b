#!/usr/bin/env bash
# Checks the Debian package: lists its contents (dpkg-deb -c), runs lintian on
# it (no error, no warning), unpacks it into a temporary root (dpkg-deb -x) and
# runs the unpacked program on one piped pass and with --version.
# Usage: tests/deb/check_deb.sh parabel_<version>_<arch>.deb
set -euo pipefail
deb=$1
version=$(dpkg-deb -f "$deb" Version)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "check_deb: $*" >&2; exit 1; }

echo "== contents of $deb"
dpkg-deb -c "$deb" | tee "$root/contents.txt"
for path in ./usr/bin/parabel ./usr/share/man/man1/parabel.1.gz ./usr/share/doc/parabel/copyright; do
    awk -v p="$path" '$NF == p { found = 1 } END { exit !found }' "$root/contents.txt" || fail "$path is missing"
done

# The licence is said once, in Debian's copyright file; the full text is
# Debian's common one, not a copy in the package.
if grep -qiE '/(LICENSE|COPYING)[^/]*$' "$root/contents.txt"; then fail "the package installs a licence file"; fi

# ICU is needed to build, never to run: the digits of every script are a table.
if dpkg-deb -f "$deb" Depends | grep -q 'libicu'; then fail "the package depends on ICU"; fi

echo "== lintian"
lintian --pedantic --fail-on error,warning "$deb"

echo "== the unpacked program"
dpkg-deb -x "$deb" "$root/tree"
program=$root/tree/usr/bin/parabel
status=0
printf '2\n3\n-1\nj\n' | "$program" > "$root/out.txt" 2> "$root/err.txt" || status=$?
[ "$status" -eq 0 ] || fail "one pass ended with status $status"
[ ! -s "$root/err.txt" ] || fail "one pass wrote to standard error: $(cat "$root/err.txt")"
grep -qxF 'Scheitelpunkt: S( -3/4 | -17/8 )' "$root/out.txt" || fail "no vertex line in: $(cat "$root/out.txt")"
grep -qxF 'Nusllstellen: xn1 = 0.28077640640441515 xn2 = -1.7807764064044151' "$root/out.txt" ||
    fail "no zeros line in: $(cat "$root/out.txt")"
[ "$("$program" --version)" = "parabel $version" ] || fail "--version does not print parabel $version"
grep -qx 'License: GPL-3+' "$root/tree/usr/share/doc/parabel/copyright" ||
    fail "the copyright file does not give the licence GPL-3+"
echo "check_deb: $deb is fine"
