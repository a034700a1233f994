#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The suite installed into a temporary prefix, that prefix moved elsewhere,
# and every program started from there in an empty folder: it must find the
# suite's files in share/ringleiding and write nothing outside that folder.
# Usage: install_test.sh BUILD_DIR VERSION PROGRAM...
set -u
build=${1:?build dir}
version=${2:?version}
shift 2
programs=("$@")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$tmp/first" >/dev/null || fail "cmake --install"
# A relocated prefix: nothing in the programs may point at the first one.
mv "$tmp/first" "$tmp/moved"
prefix=$tmp/moved
share=$prefix/share/ringleiding
doc=$prefix/share/doc/ringleiding

for p in "${programs[@]}"; do
  [ -x "$prefix/bin/$p" ] || fail "bin/$p missing"
  zcat "$prefix/share/man/man1/$p.1.gz" >"$tmp/$p.1" || fail "man page $p.1.gz missing"
  grep -q '^\.SH NAAM' "$tmp/$p.1" && grep -q '^\.SH "ZIE OOK"' "$tmp/$p.1" || fail "$p.1: no Dutch NAAM / ZIE OOK"
  grep -q 'leesdit\.doc' "$tmp/$p.1" || fail "$p.1 names no documents"
  for other in "${programs[@]}"; do
    [ "$other" = "$p" ] || grep -q "^\.BR $other (1)" "$tmp/$p.1" || fail "$p.1 does not name $other"
  done
  out=$("$prefix/bin/$p" --help) || fail "$p --help: status $?"
  case $out in "Gebruik: $p"*) ;; *) fail "$p --help: $out" ;; esac
  [ "$("$prefix/bin/$p" --version)" = "$p (ringleiding) $version" ] || fail "$p --version"
done
# Every file of the suite in the share folder, the scripts runnable.
for f in "$build"/bin/LUSVELD.sys "$build"/bin/*.doc "$build"/bin/*.DOC "$build"/bin/*.txt; do
  cmp -s "$f" "$share/${f##*/}" || fail "share/ringleiding/${f##*/} missing or different"
done
for s in lusedit.bat docsee.bat docpri.bat kblok.com; do
  [ -x "$share/$s" ] || fail "share/ringleiding/$s not runnable"
  [ ! -e "$prefix/bin/$s" ] || fail "$s belongs in share/ringleiding, not in bin/"
done
# The documents also under share/doc, as links that still resolve after the move.
for d in leesdit.doc lusveld.doc MEERWDG.DOC lusform.txt; do
  [ -L "$doc/$d" ] && cmp -s "$doc/$d" "$share/$d" || fail "share/doc/ringleiding/$d"
done
[ -f "$doc/copyright" ] && zcat "$doc/changelog.gz" | grep -q "^ringleiding ($version)" || fail "copyright or changelog"

# Started in an empty folder, with a home of its own that must stay empty.
before=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)
work=$tmp/work
home=$tmp/home
mkdir "$work" "$home"
cd "$work" || fail "no work folder"
run() { # program keys: the final screen in screen.txt, the status checked
  local p=$1
  printf "$2" | env HOME="$home" EDITOR=true VISUAL= PAGER=cat timeout 60 "$prefix/bin/$p" >screen.txt 2>err.txt ||
    fail "$p: status $? $(cat err.txt)"
  [ ! -s err.txt ] || fail "$p: $(cat err.txt)"
}
row() { sed -n "$1p" screen.txt | sed 's/ *$//'; }
for p in "${programs[@]}"; do
  case $p in
    startmnu)
      # s 1: the document of LUSVELD shown by docsee.bat, both from share/ringleiding.
      run startmnu 's19'
      head -1 screen.txt | grep -q '^LUSVELD.DOC ' || fail "startmnu: lusveld.doc not shown: $(head -3 screen.txt)"
      grep -qF '0 ONTWERP.DOC print is p 0, s 0 is zien.' screen.txt || fail "startmnu: no menu" ;;
    lusveld)
      # new without a rectangle: the example hall from share/ringleiding.
      run lusveld 'new\n0\n\n\n\nstop\n'
      cmp -s lusveld.lus "$share/VOORBxy.doc" || fail "lusveld: the example was not copied"
      grep -q '^I=  *[0-9.]* A =>gemidd' screen.txt || fail "lusveld: no result line"
      ! grep -q 'FOUT' screen.txt || fail "lusveld: $(grep FOUT screen.txt)" ;;
    verstk)
      rm -f lusveld.log  # entry mode, as in a new folder
      run verstk '2\n34\nV\n\n9'
      [ "$(row 2)" = "          ║ SPANN.VERSTERKER,      CORRECTIEWEERSTAND,RINGLEIDING   ║" ] || fail "verstk: $(row 2)" ;;
    meerwdg)
      run meerwdg 'V\n0\n'
      [ "$(row 3)" = "          ║      BEREKENINGEN >MEERWDG.EXE, lees MEERWDG.DOC        ║" ] || fail "meerwdg: $(row 3)" ;;
    zalgalm)
      run zalgalm '5\n20\n10\n0.1\n\n\n0.04\n\n\n0.04\n\n\n0.04\n\n\n0.04\n\n\n0.04\n\n\n\n\n100\n9'
      [ "$(row 21)" = "Nagalmtijd  1.78 seconden" ] || fail "zalgalm: $(row 21)" ;;
    *) ;;  # a program without a screen check here still had --help and --version above
  esac
done
after=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the install changed: $(diff <(echo "$before") <(echo "$after"))"
[ -z "$(ls -A "$home")" ] || fail "written into the home folder: $(ls -A "$home")"
echo ok
