# SPDX-License-Identifier: GPL-3.0-or-later
# lusrapp as a command: exit statuses and where its words go, the progress
# bar only on a terminal, Ctrl-C in the middle of the map (no file, no
# temporary, the line wiped), and a 4-million-point map in little memory.
source "$(dirname "$0")/lib.sh" "$1"
work=$(e2e_workdir)
cd "$work" || fail "no work folder"
lusrapp="$BIN_DIR/lusrapp"
printf '0,0\r\n0,20\r\n12,20\r\n12,0\r\n0,0\r\n1,1\r\n1,19\r\n11,19\r\n11,1\r\n1,1\r\n999,999\r\n' >lusveld.lus

# Runs lusrapp with the arguments; status, out.txt and err.txt.
run() { "$lusrapp" "$@" >out.txt 2>err.txt; status=$?; }
expect() {  # status, what stdout holds ("" for nothing), what stderr is ("" for nothing)
  [ "$status" -eq "$1" ] || fail "lusrapp ${args[*]}: status $status, expected $1 ($(cat err.txt))"
  if [ -z "$2" ]; then [ ! -s out.txt ] || fail "lusrapp ${args[*]}: stdout not empty: $(cat out.txt)"
  else grep -qF -- "$2" out.txt || fail "lusrapp ${args[*]}: no [$2] on stdout: $(cat out.txt)"; fi
  if [ -z "$3" ]; then [ ! -s err.txt ] || fail "lusrapp ${args[*]}: stderr not empty: $(cat err.txt)"
  else [ "$(cat err.txt)" = "$3" ] || fail "lusrapp ${args[*]}: stderr [$(cat err.txt)], expected [$3]"; fi
}

args=(--help); run "${args[@]}"; expect 0 "Gebruik: lusrapp [OPTIES] [LUSBESTAND]" ""
args=(--version); run "${args[@]}"; expect 0 "lusrapp (ringleiding)" ""
args=(--help); "$lusrapp" --help >/dev/full 2>err.txt; status=$?; : >out.txt
expect 1 "" "lusrapp: schrijffout op de standaarduitvoer"
args=(--stap 0); run "${args[@]}"; expect 1 "" "lusrapp: --stap 0: de stap moet groter dan 0 m zijn"
args=(--bestaat-niet); run "${args[@]}"; expect 1 "" "lusrapp: onbekende optie '--bestaat-niet'; zie lusrapp --help"
args=(--plus weg.lus); run "${args[@]}"
expect 1 "" "lusrapp: weg.lus: FOUT in LUSVELD.LUS, op andere directory, indeling fout of weg; Kontroleer NU !"
# No terminal on stderr: no progress there; with --csv nothing on stdout.
args=(--csv kaart.csv); run "${args[@]}"; expect 0 "" ""
[ "$(head -1 kaart.csv | tr -d '\r')" = "x_m,y_m,H_mA_per_m,zitplaats" ] || fail "CSV header: $(head -1 kaart.csv)"
[ "$(wc -l <kaart.csv)" -eq $((360 * 520 + 1)) ] || fail "CSV lines: $(wc -l <kaart.csv)"
args=(); run; expect 0 "stroom " ""

# 100 x 100 m at 0.05 m: 4 million points, well under 200 MB.
printf '0,0\r\n0,94\r\n94,94\r\n94,0\r\n0,0\r\n999,999\r\n' >hal.lus
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f "%M" -o mem.txt "$lusrapp" hal.lus --csv hal.csv 2>err.txt || fail "large map: $(cat err.txt)"
  [ "$(wc -l <hal.csv)" -eq 4000001 ] || fail "large map lines: $(wc -l <hal.csv)"
  [ "$(tail -1 mem.txt)" -lt 200000 ] || fail "large map took $(tail -1 mem.txt) kB"
  rm -f hal.csv
fi

# Ctrl-C during the map, in a real terminal. The shell around it ignores
# Ctrl-C (lusrapp takes it all the same) so that it can say how lusrapp ended.
{
  printf '0,0\r\n0,20\r\n35,20\r\n35,0\r\n'
  for k in $(seq 1 400); do printf '%s,0.5\r\n' "$(awk "BEGIN{print 35 - $k * 0.08}")"; done
  printf '0,0\r\n999,999\r\n'
} >zwaar.lus
printf 'oud\r\n' >zwaar.csv
printf "trap '' INT\nlusrapp \"\$@\"\necho \"[status \$?]\"\n" >run.sh
e2e_start "sh run.sh zwaar.lus --stap 0.006 --marge 0 -j 1 --csv zwaar.csv"
e2e_wait_for " %  nog " 20
e2e_keys C-c
e2e_wait_for "[status 130]" 10
e2e_screen | grep -qF "[#" && fail "the progress bar stayed on the screen"
[ "$(cat zwaar.csv)" = "$(printf 'oud\r\n')" ] || fail "the old CSV was changed"
ls -A | grep -q '\.tmp$' && fail "a temporary was left: $(ls -A)"
echo "PASS"
