# SPDX-License-Identifier: GPL-3.0-or-later
# The design as an installer makes it, through the menu in a real 80 x 25
# terminal: LUSVELD finds the current and stops, VERSTK designs the amplifier
# and stops with S, menu 3 writes the report; the report judges the drive
# VERSTK designed and gives the overspill in metres; menu 4 compares the layouts.
source "$(dirname "$0")/lib.sh" "$1"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
command -v pdftotext >/dev/null || { echo "FAIL: pdftotext is missing: run tools/deps.sh"; exit 1; }

PROMPT="<Esc><menu-code><p/s menu-code>▒"
work=$(e2e_workdir)
cp "$BIN_DIR/VOORBxy.doc" "$work/lusveld.lus"
cp "$BIN_DIR/LUSVELD.sys" "$work/"

e2e_start startmnu
e2e_wait_for "$PROMPT"

e2e_type 1
e2e_wait_for "<functie>,<PrintScreen>,<ampère> :"
e2e_type mam
e2e_keys Enter
e2e_wait_for "=>gemidd 100 mA/m" 30
e2e_type stop
e2e_keys Enter
e2e_wait_for "$PROMPT"
[ -f "$work/lusveld.log" ] || fail "LUSVELD's stop wrote no lusveld.log"

e2e_type 2
e2e_wait_for "Spanningsversterker V of stroomversterker A :"
e2e_type V
e2e_keys Enter
e2e_wait_for "P=Parameters  :"
e2e_keys Enter
e2e_wait_for "S<top>" 30
# One winding in series (the first design lays two conductors in parallel).
e2e_type W
e2e_wait_for "Aantal windingen W =  1" 30
e2e_type S
e2e_wait_for "$PROMPT"
[ -f "$work/verstk.log" ] || fail "VERSTK's S wrote no verstk.log"

e2e_type 3
e2e_wait_for "Rapport: " 60
text=$(pdftotext -layout "$work/rapport.pdf" - | tr -s ' \n' '  ')
grep -qF "uit verstk.log: spanningsversterker, 1 winding" <<<"$text" || fail "the report did not take VERSTK's design"
grep -qF "(uit lusveld.log)" <<<"$text" || fail "the report's current is not LUSVELD's"
grep -qE "Overspraak buiten de lus [0-9]+,[0-9]{2} m aan de" <<<"$text" ||
  fail "no overspill distance in metres"
grep -qF "(--maxspanning)" <<<"$text" || fail "the amplifier's rating from VERSTK is not judged"

# Code 4 lays out and compares the layouts of the same hall.
e2e_type 4
e2e_wait_for "Vergelijking: " 60
[ -f "$work/plan.pdf" ] || fail "menu 4 wrote no plan.pdf"
for f in lusveld-omtrek.lus lusveld-acht.lus lusveld-fase-a.lus lusveld-fase-b.lus; do
  [ -f "$work/$f" ] || fail "menu 4 wrote no $f"
done
pdftotext -layout "$work/plan.pdf" - | grep -qF "Vergelijking van lusindelingen" || fail "plan.pdf is no comparison"
echo "ok"
