#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package made by CPack: its name, its control fields, and its
# contents against what cmake --install puts under /usr.
# Usage: package_test.sh BUILD_DIR VERSION PROGRAM...
set -u
build=${1:?build dir}
version=${2:?version}
shift 2
programs=("$@")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) ||
  fail "cpack: $(tail -5 "$tmp/cpack.log")"
deb=$tmp/out/ringleiding_${version}_amd64.deb
[ -f "$deb" ] || fail "no ringleiding_${version}_amd64.deb: $(ls "$tmp/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = ringleiding ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
# dpkg-shlibdeps: the C library, the curses libraries and dxflib the programs link.
depends=$(field Depends)
for lib in libc6 libstdc++6 libncursesw6 libtinfo6 libdxflib3; do
  [[ $depends == *"$lib "* || $depends == *"$lib" ]] || fail "Depends lacks $lib: $depends"
done
[[ $depends == *"sensible-utils"* ]] || fail "Depends lacks sensible-utils (the editor scripts call sensible-editor): $depends"
description=$(field Description)
[[ $description == *"hearing loop"* && $description == *"ringleiding voor slechthorenden"* ]] ||
  fail "Description is not Dutch and English: $description"
# Every program the package installs is named in what it says of itself.
for p in "${programs[@]}"; do
  [[ $description == *"($p)"* || $description == *"$p,"* ]] || fail "Description leaves out $p: $description"
done
# Debian's own checks: no error, and the copyright file in the machine-readable form.
lintian --fail-on error "$deb" >"$tmp/lintian.log" 2>&1 ||
  fail "lintian: $(grep -v 'root privileges' "$tmp/lintian.log")"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/ringleiding/copyright >"$tmp/copyright" ||
  fail "no copyright file"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$tmp/copyright" &&
  grep -qx 'License: GPL-3+' "$tmp/copyright" || fail "copyright is not GPL-3+ in Debian's form"

# The package holds what the install holds, no more and no less.
DESTDIR=$tmp/root cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install"
installed=$(cd "$tmp/root" && find . ! -type d | sed 's|^\.||' | sort)
dpkg-deb -c "$deb" >"$tmp/contents" || fail "dpkg-deb -c"
packaged=$(awk '$1 !~ /^d/ { print $6 }' "$tmp/contents" | sed 's|^\.||' | sort)
[ "$installed" = "$packaged" ] || fail "package and install differ: $(diff <(echo "$installed") <(echo "$packaged"))"
for p in "${programs[@]}"; do
  grep -qx "/usr/bin/$p" <<<"$packaged" || fail "/usr/bin/$p not packaged"
  grep -qx "/usr/share/man/man1/$p.1.gz" <<<"$packaged" || fail "man page of $p not packaged"
done
for f in /usr/share/doc/ringleiding/copyright /usr/share/doc/ringleiding/changelog.gz \
         /usr/share/ringleiding/LUSVELD.sys /usr/share/ringleiding/docsee.bat; do
  grep -qx "$f" <<<"$packaged" || fail "$f not packaged"
done
# Links in share/doc point into share/ringleiding; the scripts stay runnable.
grep -q '^l.* \./usr/share/doc/ringleiding/leesdit\.doc -> \.\./\.\./ringleiding/leesdit\.doc$' "$tmp/contents" ||
  fail "share/doc/ringleiding/leesdit.doc is no link into share/ringleiding"
grep -q '^-rwxr-xr-x .* \./usr/share/ringleiding/docsee\.bat$' "$tmp/contents" || fail "docsee.bat not runnable"
echo ok
