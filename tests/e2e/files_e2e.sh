# SPDX-License-Identifier: GPL-3.0-or-later
# Files that are not what their names say: a FIFO or a link to /dev/zero in
# place of a file the programs read at start never makes them wait or read
# without end; each gives that file's own message and goes on. And a
# program's start clears the temporaries that a killed save of ours left.
source "$(dirname "$0")/lib.sh" "$1"
work=$(e2e_workdir)
cd "$work" || fail "no work folder"
loop=$'0,0\r\n0,5\r\n5,5\r\n5,0\r\n0,0\r\n999,999\r\n'
loop_fault="FOUT in LUSVELD.LUS, op andere directory, indeling fout of weg; Kontroleer NU !"
table_fault="FOUT in LUSVELD.SYS; is eind 999 999 ? Kontroleer met (pnt). NU default tabel."
prompt="<functie>,<PrintScreen>,<ampère> :"

# Starts program with no keys at all (it ends when it waits for the first
# one); the last screen goes to out.txt. A hang fails through the timeout;
# the memory limit stops a reader that never finds the end. A build with
# AddressSanitizer reserves terabytes of address space at start, which a
# limit on virtual memory forbids; there the sanitizer's own limit on
# resident memory does that work.
start() {
  if nm -D "$BIN_DIR/$1" 2>/dev/null | grep -q __asan_init; then
    (export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=2000"
     timeout 10 "$BIN_DIR/$1" </dev/null >out.txt 2>err.txt)
  else
    (ulimit -v 2000000; timeout 10 "$BIN_DIR/$1" </dev/null >out.txt 2>err.txt)
  fi
  local status=$?
  [ "$status" -ne 124 ] || fail "$1 hangs at start with $2"
  grep -q "einde van de invoer" err.txt || fail "$1 with $2 ended otherwise: $(cat err.txt)"
}
expect_screen() { grep -qF -- "$1" out.txt || fail "$2: no [$1] on the screen: $(cat out.txt)"; }
reset() { rm -rf ./* ./.[!.]* 2>/dev/null; }

for kind in fifo zero; do
  make() { if [ "$kind" = fifo ]; then mkfifo "$1"; else ln -s /dev/zero "$1"; fi; }

  reset; make lusveld.lus
  start lusveld "a $kind as lusveld.lus"
  expect_screen "$loop_fault" "lusveld.lus as $kind"

  reset; printf '%s' "$loop" >lusveld.lus; make LUSVELD.sys
  start lusveld "a $kind as LUSVELD.sys"
  expect_screen "$table_fault" "LUSVELD.sys as $kind"
  expect_screen "$prompt" "LUSVELD.sys as $kind"

  reset; printf '%s' "$loop" >lusveld.lus; make lusveld.log
  start lusveld "a $kind as lusveld.log"
  expect_screen "$prompt" "lusveld.log as $kind"

  reset; make lusveld.log
  start verstk "a $kind as lusveld.log"
  expect_screen "Lusstroom voor 1 winding in amp : 0.00" "VERSTK, lusveld.log as $kind"
done

# Our own stale temporaries (.NAME.PID-START.N.tmp): those of a process that
# is gone, or whose number a process of another start has taken (pid 1),
# go at once; one of a writer that runs (pid 1 at its own start) and
# whatever is no temporary of ours stay.
reset
dead=$(sh -c 'echo $$')
init_start=$(sed 's/.*) //' /proc/1/stat | cut -d' ' -f20)  # field 22, after the command name
: >".lusveld.lus.$dead-$init_start.0.tmp"
: >".lusveld.log.$dead-5.4.tmp"
: >".lusveld.lus.1-$((init_start + 1)).0.tmp"
: >".lusveld.lus.1-$init_start.0.tmp"
: >".lusveld.lus.$dead.0.tmp"
: >"lusveld.lus.$dead-5.0.tmp"
: >".notities.tmp"
hall='5\n20\n10\n0.1\n\n\n0.04\n\n\n0.04\n\n\n0.04\n\n\n0.04\n\n\n0.04\n\n\n\n\n100\n'
printf "${hall}9" | timeout 10 "$BIN_DIR/zalgalm" >/dev/null 2>&1 || fail "zalgalm: status $?"
left=$(ls -A | LC_ALL=C sort | tr '\n' ' ')
kept=$(printf '%s\n' ".lusveld.lus.$dead.0.tmp" ".lusveld.lus.1-$init_start.0.tmp" ".notities.tmp" \
  "lusveld.lus.$dead-5.0.tmp" | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = "$kept" ] ||
  fail "left after start: [$left]"
echo ok
