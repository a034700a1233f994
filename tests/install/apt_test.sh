#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package installed on this machine with apt, the menu started in
# a new folder, and the package removed again without a trace. It changes the
# machine, so it is no ctest test: CI runs it on its fresh machine.
# Usage: apt_test.sh BUILD_DIR (as root, or with sudo)
set -u
build=$(cd "${1:?build dir}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
dpkg-query -W ringleiding >/dev/null 2>&1 && fail "ringleiding is installed already"

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >/dev/null 2>&1) || fail "cpack"
deb=$(ls "$tmp"/ringleiding_*_amd64.deb) || fail "no package"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" >"$tmp/apt.log" 2>&1 ||
  fail "apt install: $(tail -5 "$tmp/apt.log")"
files=$(dpkg-query -L ringleiding)
mkdir "$tmp/work" && cd "$tmp/work" || fail "no work folder"
printf 's09' | PAGER=cat startmnu >screen.txt 2>err.txt || fail "startmnu: status $? $(cat err.txt)"
grep -qF '0 ONTWERP.DOC print is p 0, s 0 is zien.' screen.txt || fail "startmnu: no menu"
grep -q 'IEC' screen.txt || fail "startmnu: the documents were not shown"
man -w lusveld >/dev/null 2>&1 || fail "no manual page lusveld(1)"
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq ringleiding >>"$tmp/apt.log" 2>&1 || fail "apt remove"
dpkg-query -W -f='${Status}' ringleiding 2>/dev/null | grep -q installed && fail "still installed"
while read -r f; do
  [ -d "$f" ] && continue
  [ ! -e "$f" ] && [ ! -L "$f" ] || fail "left behind: $f"
done <<<"$files"
[ ! -e /usr/share/ringleiding ] && [ ! -e /usr/share/doc/ringleiding ] || fail "folders left behind"
echo ok
