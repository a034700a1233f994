# SPDX-License-Identifier: GPL-3.0-or-later
# MEERWDG in a real 80 x 25 terminal: the 10 m by 20 m loop with 1.5 mm2 wire,
# first the whole voltage table, then (new start) the whole current table with
# a neighbouring loop, then Esc and the closing screen.
source "$(dirname "$0")/lib.sh" "$1"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

KEYS="<Start><Esc><PrtScrn><Enter>"
KEY_ROW="$(printf '%49s' '')$KEYS"

# Types one answer and ends it with Enter.
answer() {
  e2e_type "$1"
  e2e_keys Enter
}

# Rows from $1 on must read the given lines, whole.
expect_rows() {
  local row=$1
  shift
  for line in "$@"; do
    e2e_expect_row "$row" "$line"
    row=$((row + 1))
  done
}

e2e_workdir >/dev/null
e2e_start meerwdg
e2e_wait_for "lees MEERWDG.DOC"
e2e_wait_for "Spanningsversterker V of stroomversterker A : ?"
expect_rows 1 \
  "          ╔═════════════════════════════════════════════════════════╗" \
  "          ║   MEERWINDINGSRINGLEIDINGEN EN NAASTLIGGENDE LUS(SEN)   ║" \
  "          ║      BEREKENINGEN >MEERWDG.EXE, lees MEERWDG.DOC        ║" \
  "          ╠═════════════════════════════════════════════════════════╣" \
  "              Spanningsversterker V of stroomversterker A : ?"

# Voltage amplifier, 10 m by 20 m, no neighbour, height and current as offered.
answer v
e2e_wait_for "BREEDTE van de ringleiding lus in m :"
answer 10
answer 20
answer 0
answer ""
e2e_wait_for "AMPERE in de lus"
answer ""
e2e_wait_for "$KEYS"
expect_rows 5 \
  "                       SPANNINGSVERSTERKER BEREKENING" \
  "BREEDTE van de ringleiding lus in m : 10" \
  "LENGTE  van de ringleiding lus in m : 20" \
  "Samenvallende lengte vd  NAASTE lus.(minus=tegengestelde stroom) m : 0" \
  "MEETHOOGTE gemiddelde <Enter>=1.2 m :" \
  "" \
  "De hierna berekende nominale stroom 4 x  tbv 400 mA/m (exclusief reserve)" \
  "Stroom (nominaal) in  de lus  is nu  1.26 amp waarbij de veldsterkte" \
  " langs de lange zijkant 115 en in het midden  85 is (middelevenredig  99 mA/m)" \
  "AMPERE in de lus <Enter>=zo laten A :" \
  "" \
  "Spann.versterker watt= (4 x amp)^2 x Rversterker(=Rcor+Rlus) zie kolom: W" \
  "Rcorr watt= (4 x amp)^2 x Rcorrectie  zie kolom: Rcor en kolom: 4xAmp" \
  "Rcorr watt bij grote spann.verst.= (Rcorr/(Rcorr+Rlus))^2 x W (versterker)" \
  "De 1e kolom Rver moet groter of gelijk aan de spann.verst. impedantie zijn."
e2e_expect_row 24 "$KEY_ROW"

# Any key: the wire question on row 24.
e2e_type x
e2e_wait_for "Draadopp.  in mm2:"
e2e_expect_row 24 "Draadopp.  in mm2:"
answer 1.5
e2e_wait_for "Rcor. per lus ohm:"
answer ""
e2e_wait_for "Afstand per wdg m:"
answer ""
e2e_wait_for "3x serie in 1 kabel"
e2e_wait_for "$KEYS"
expect_rows 13 \
  "Afstand per wdg m:" \
  "Rver Rcor Rlus  L (uH) Hz-3dB 4xAeff  W k=0.819 20.0 x 10.0 m  1.50 mm2 1.38 mm" \
  " 0.7  0.0  0.7  108.73   1005 5.05   18 afstand 1x nom stroom 1.26 amp H= 1.2 m" \
  " 0.7  0.0  0.7  197.83    553 2.53    4 0.00276 1x versterker 1 (stereo set)" \
  " 0.7  0.0  0.7  197.83    553 2.53    4 idem    1x versterker 2" \
  " 1.4  0.0  1.4  395.66    553 2.53    9 0.00276 2x serie" \
  " 0.3  0.0  0.3   98.91    553 5.05    9 0.00276 2x parallel" \
  " 1.4  0.0  1.4  395.66    553 2.53    9 0.00276 2x serie in 1 kabel" \
  " 2.1  0.0  2.1  844.15    388 1.68    6 0.00553 3x serie" \
  " 0.2  0.0  0.2   93.78    389 5.05    6 0.00553 3x parallel" \
  " 2.1  0.0  2.1  860.78    381 1.68    6 0.00276 3x serie in 1 kabel" \
  "$KEY_ROW" \
  ""

# S: a new start; the current amplifier, a neighbour 20 m alongside at 0.5 m.
e2e_type S
e2e_wait_for "Spanningsversterker V of stroomversterker A : ?"
e2e_expect_row 6 ""
answer a
e2e_wait_for "STROOMVERSTERKER BEREKENING"
answer 10
answer 20
answer 20
e2e_wait_for "Wat is de afstand tot de NAASTE lus."
answer 0.5
answer ""
e2e_wait_for "AMPERE in de lus"
answer ""
e2e_wait_for "$KEYS"
expect_rows 17 \
  "Stroomversterker watt= (4 x amp) x max eff uitgangsspanning zie kolom: W" \
  "Bij stroomversterkers MOET men de  max eff uitgangsspanning weten.(=Vbat/3)"
e2e_keys Enter
e2e_wait_for "Draadopp.  in mm2:"
answer ""                      # the 1.5 mm2 of the first pass
e2e_wait_for "Max. eff.spanning:"
answer ""                      # 10 V
e2e_wait_for "Afstand per wdg m:"
answer 0.5
e2e_wait_for "3x serie in 1 kabel"
e2e_wait_for "$KEYS"
expect_rows 13 \
  "Afstand per wdg m: 0.5" \
  "Berekening L is 1.082 maal door de samenvallende 20.0 m op afstand 0.50000 m" \
  "mA/m mA/m <== veldsterkte moet bij 1 kHz 400 mA/m en bij 5 kHz minimaal 71 mA/m" \
  "1kHz 5kHz Rlus  L (uH) Hz-3dB 4xAeff  W k=0.247 20.0 x 10.0 m  1.50 mm2 1.38 mm" \
  " 400  211  0.7  117.67  15070 5.05   51 afstand 1x max spann  10 Veff  H= 1.2 m" \
  " 400  170  1.4  293.40  12029 2.53   25 0.50000 2x serie" \
  " 400  340  0.3   73.35  24177 5.05   51 0.50000 2x parallel" \
  " 400  117  1.4  428.19   8243 2.53   25 0.00276 2x serie in 1 kabel" \
  " 400  147  2.1  509.39  10342 1.68   17 1.00000 3x serie" \
  " 400  400  0.2   56.57  31350 5.05   51 1.00000 3x parallel" \
  " 383   81  2.1  931.56   5655 1.68   17 0.00276 3x serie in 1 kabel" \
  "$KEY_ROW"

# Esc: the closing screen, and the program ends.
e2e_keys Escape
e2e_wait_for "[exit 0]"
top=$(e2e_screen | grep -n "BEREKENEN GROTE INSTALLATIES" | head -1 | cut -d: -f1)
[ -n "$top" ] || fail "no closing screen"
expect_rows $((top - 11)) \
  "          ║ Veld bij 1 en 5kHz st.versterker is resp. 400 en 71 mA/m║" \
  "          ║ Rver AANPASSEN aan sp.versterker.   afst.      dikte   _║" \
  "          ║ Rver=Rcor+Rlus.    (alleen bij   |--v----------^----|s|n║" \
  "          ║ Rver uitproberen!   sp.verst.)   ||-^-------------| |a|a║" \
  "          ║  |----|?Watt  amp. gezamelijke   || 1-3 WINDINGEN | |m|a║" \
  "          ║  |Rver|->------>--|Rcorrectie!|---| met totale R  | |e|s║" \
  "          ║  |____|->------------------------|| en totale L   | |n|t║" \
  "          ║ Draadafstand beinvloedt zelfind. ||__    __   ____| |v|e║" \
  "          ║ Kantelfr. afh.v. str.verst.spann.|___Rlus__ L ______|.|_║" \
  "          ║ 1/2/3 WDG.PARALLEL OF SERIE (met 1 Rcor) + LUS ernaast! ║" \
  "          ╚═════════════════════════════════════════════════════════╝" \
  "                         BEREKENEN GROTE INSTALLATIES" \
  "                         HET GEBRUIK IS VOOR UW RISICO" \
  "          ╔═════════════════════════════════════════════════════════╗" \
  "          ║<ESC>=stop XXXXX  XXXXXX  XXXXX <PrtScr>=print XXX  XXXXX║"
echo "ok"
