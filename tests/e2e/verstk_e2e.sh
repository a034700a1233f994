# SPDX-License-Identifier: GPL-3.0-or-later
# VERSTK in a real 80 x 25 terminal: the log of a 5 x 12 m loop written by
# LUSVELD, the voltage design, and the keys W, f, F, d and D.
source "$(dirname "$0")/lib.sh" "$1"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

WORK=$(e2e_workdir)
if [ -x "$BIN_DIR/lusveld" ]; then
  # new: width 5, length 12; h: height and counter-field kept; an empty
  # command line; stop writes the log.
  (cd "$WORK" && printf 'new\n5\n12\n\n\n\nstop\n' | timeout 60 "$BIN_DIR/lusveld" >/dev/null) ||
    fail "lusveld did not end"
else
  # The full form that LUSVELD's stop writes: checksum 95, the current of the
  # max search, the perimeter, the height, the grid and the point records.
  awk 'BEGIN {
    printf "95,1.0796273,34,1.2\r\n12,0,.6,12\r\n0,5,.3,5\r\n0,5,320,0\r\n"
    for (y = 11.7; y >= 0.2; y -= 0.6)
      for (x = 0.15; x <= 4.86; x += 0.3) printf "%g,%g,100,0\r\n", x, y
    printf "999,999,999,999\r\n"
  }' > "$WORK/lusveld.log"
fi
[ -f "$WORK/lusveld.log" ] || fail "no lusveld.log"
FIRST=$(head -n 1 "$WORK/lusveld.log" | tr -d '\r')
case "$FIRST" in
  95,*) ;;
  *) fail "log does not start with the checksum 95: $FIRST" ;;
esac
I1=$(echo "$FIRST" | cut -d, -f2)
U=$(echo "$FIRST" | cut -d, -f3)
[ "$U" = 34 ] || fail "perimeter in the log is $U, not 34"

e2e_start verstk
e2e_wait_for "Spanningsversterker V of stroomversterker A :"
e2e_expect_row 10 "$(printf 'Lusstroom voor 1 winding in amp : %.2f    Lus omtrek (1x rond gaand) m : 34.0' "$I1")"
e2e_type V
e2e_keys Enter
e2e_wait_for "P=Parameters"
e2e_keys Enter

status() { printf 'Aantal windingen W =%3s      F = %5s kHz       D=%5s mm2 (%s mm dik)' "$@"; }
e2e_wait_for "Aantal windingen"
e2e_expect_row 22 "$(status -2 5.00 8.00 3.20)"
e2e_expect_row 23 "W=meer,w=minder windingen. F=hoger,f=lagere kantelfreq. D=dikker,d=dunner draad."
e2e_expect_row 24 "Type W of w,  F of f,  D of d, P(arameters), B(egin), S<top>, <PrintScreen> ▓"
e2e_expect_row 9 "          ║ │  40 V==│─>──────────▒▒▒▒▒▒▒▒────││  2 wdg parallel ││ ║"

step() {  # key, expected status row
  e2e_type "$1"
  e2e_wait_for "$2"
  e2e_expect_row 22 "$2"
}
step W "$(status 1 5.00 8.00 3.20)"
step f "$(status 1 3.50 8.00 3.20)"
step F "$(status 1 5.00 8.00 3.20)"
step d "$(status 1 5.00 6.00 2.77)"
step D "$(status 1 5.00 8.00 3.20)"

# One turn of 8 mm2 round 34 m, at 5000 Hz, by hand:
#   R = 0.01717 x 34 / 8 = 0.072973 ohm, L = 0.2 x 34 x (ln(136 / 0.0031915) - 2.6)
#   = 54.807 uH; XF = 2 pi 5000 L = 1.72181, S = 1.64884; R + S < 4, so
#   RCHULP = 4 - R = 3.92703 and FC = 4 / (2 pi L) = 11616 Hz;
#   Z1 = sqrt(4^2 + 0.344362^2) = 4.01480 ohm.
# Per ampere of I1 (Q = sqrt 2): wattage 73.539 W, VN 22.7116 V, 100 mA/m
# current 1.41421 A; PS = (sqrt 2 x 4 x I1)^2 x 3.92703 = 125.665 W x I1^2.
num() { awk -v i="$I1" -v k="$1" -v f="$2" 'BEGIN { printf f, i * k }'; }
num2() { awk -v i="$I1" -v k="$1" -v f="$2" 'BEGIN { printf f, i * i * k }'; }
e2e_expect_row 4 "          ║  4.0 ohm versterker$(num 73.539 '%6.1f') Weff      kantelfreq 11616 Hz ║"
e2e_expect_row 8 "          ║ ┌────────┐         3.93 ohm $(num2 125.665 '%3.0f') W ││MEETHOOGTE 1.20 m││ ║"
e2e_expect_row 9 "          ║ │  40 V==│─>──────────▒▒▒▒▒▒▒▒────││  1 wdg          ││ ║"
e2e_expect_row 10 "          ║ └────────┘─v──────────────────────│┤omtrek 1x  34.0 m││ ║"
e2e_expect_row 12 "          ║  ingang $(num 22.7116 '%6.2f') Veff(max  13.00)   └───Rlus──────L─────┘ ║"
e2e_expect_row 13 "          ║          $(num 1.41421 '%5.2f') Aeff   (100mA/m)     0.07 ohm     54.8µH ║"
e2e_expect_row 21 "Versterker te klein: meer watt(menu P) of  f  of  w of draadafstand(menu P)."
e2e_screen | grep -qiE 'nan|inf' && fail "a value that is no number on the screen"

# S ends the program and leaves the design on the screen.
e2e_type S
e2e_wait_for "[exit 0]"
e2e_screen | grep -qF "Aantal windingen W =  1" || fail "design screen gone after S"
# and writes that design beside the log: loop 95, a voltage amplifier, one
# turn of 8 mm2 with the 3.93 ohm resistor and no transformer.
[ -f "$WORK/verstk.log" ] || fail "S wrote no verstk.log"
DESIGN=$(tr -d '\r' < "$WORK/verstk.log" | head -n 2 | tr '\n' ' ')
case "$DESIGN" in
  "95,$I1,34,1 1,8,3.927"*",0 ") ;;
  *) fail "verstk.log begins [$DESIGN]" ;;
esac
echo "ok"
