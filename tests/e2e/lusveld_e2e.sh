# SPDX-License-Identifier: GPL-3.0-or-later
# LUSVELD in a real 80 x 25 terminal: start in an empty folder, generate the
# 5 m by 12 m rectangle, answer the height dialogue, let the max search run,
# read the result rows and stop; the log on disk then holds the full form.
source "$(dirname "$0")/lib.sh" "$1"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

PROMPT="<functie>,<PrintScreen>,<ampère> :"

# Types one answer and ends it with Enter.
answer() {
  e2e_type "$1"
  e2e_keys Enter
}

# Row N must read one of the given texts exactly (trailing blanks ignored).
expect_row_one_of() {
  local n=$1 got; shift
  got=$(e2e_row "$n" | sed 's/ *$//')
  for want in "$@"; do [ "$got" = "$want" ] && return 0; done
  fail "row $n: got [$got]"
}

WORK=$(e2e_workdir)
e2e_start lusveld
e2e_wait_for "$PROMPT"

# Start-up without a loop file: the title, the prompt, the read message.
e2e_expect_row 1 "    LUSVELD.EXE"
e2e_expect_row 2 "▒▒▒ Bepaal stroom bij hoogte h boven meerhoekige ringleiding(en). Lussuite  ▒▒▒"
e2e_expect_row 3 "▒W▒ Veldsterkte en .SYS   (pnt) ▒Meethoogte h,beton(h)▒Lus vorm edit  (ted) ▒▒▒"
e2e_expect_row 7 "▒▒▒ LUSVELD.LUS=LUS + stoelvak(ken) (+punt(en) zie VOORBEEL.doc) + 999,999. ▒▒▒"
e2e_expect_row 8 ""
e2e_expect_row 23 "$(printf '%36s' '')$PROMPT"
e2e_expect_row 24 "FOUT in LUSVELD.LUS, op andere directory, indeling fout of weg; Kontroleer NU !"

# new: width 5, length 12.
answer new
e2e_wait_for "Ringleiding breedte"
answer 5
e2e_wait_for "Ringleiding lengte"
answer 12

# The height dialogue: Enter keeps 1.2 m and a counter-field of 0.
e2e_wait_for "Meethoogte h in meter :"
e2e_expect_row 11 "Meethoogte was     1.20 m"
answer ""
e2e_wait_for "Nieuw tegenveld (ong 20-50 mA/m) is  :"
e2e_expect_row 13 "Meethoogte is nu   1.20 m"
e2e_expect_row 15 "Vaste tegenveld door betonwapening is   0 mA/m"
answer ""
e2e_wait_for "Tegenveld is nu   0 mA/m"

# After the 5-second pause the map at 1 A, then the max search: the first
# current of the 95 % plateau (1.074 to 1.086 A).
e2e_wait_for "I=  1.08 A" 30
e2e_wait_for "$PROMPT"
e2e_expect_row 21 "I=  1.08 A =>gemidd 116 mA/m en Ok= 95% X=   0.00 m tot   5.00 m per 0.30 m"
# The rectangle's grid is symmetric about y = 6: either mirror point may hold an extreme.
TAIL=" h= 1.20m t=  0mA/m Omt= 34.0 m"
expect_row_one_of 22 \
  "  71 mA/m(  0.2,  9.9) 141 mA/m(  1.6, 10.5)$TAIL" "  71 mA/m(  0.2,  2.1) 141 mA/m(  1.6, 10.5)$TAIL" \
  "  71 mA/m(  0.2,  9.9) 141 mA/m(  1.6,  1.5)$TAIL" "  71 mA/m(  0.2,  2.1) 141 mA/m(  1.6,  1.5)$TAIL"
e2e_expect_row 23 "max$(printf '%33s' '')$PROMPT"
# The top map row: 16 digits, blanks to column 71, its Y in columns 72 to 79.
e2e_row 1 | grep -qE '^[0-9]{16} {56}11\.70 m *$' || fail "row 1: not the top map row"

# The generator's short log until stop.
[ "$(cat "$WORK/lusveld.log")" = "$(printf '999,1,34,1.2\r')" ] || fail "short log: $(cat "$WORK/lusveld.log")"
[ "$(tr -d '\r' < "$WORK/lusveld.lus" | tr '\n' ' ')" = "0,0 0,12 5,12 5,0 0,0 999,999 " ] || fail "loop file"

answer stop
e2e_wait_for "[exit 0]"

# The full form: checksum 95, the max current, perimeter 34, height 1.2;
# the grid records, the 320 points and the terminator.
first=$(head -1 "$WORK/lusveld.log" | tr -d '\r')
case "$first" in
  95,1.07[4-9]*,34,1.2 | 95,1.08[0-5]*,34,1.2) ;;
  *) fail "log record 1: $first" ;;
esac
[ "$(wc -l < "$WORK/lusveld.log")" -eq 325 ] || fail "log length $(wc -l < "$WORK/lusveld.log")"
[ "$(tail -1 "$WORK/lusveld.log" | tr -d '\r')" = "999,999,999,999" ] || fail "log terminator"
echo "ok"
