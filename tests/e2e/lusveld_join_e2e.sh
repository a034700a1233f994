# SPDX-License-Identifier: GPL-3.0-or-later
# LUSVELD in a real 80 x 25 terminal: load a saved loop, join a copy of it
# with "+", which doubles its field and halves the current, and save the
# design under a new name; the saved loop file and the log on disk.
source "$(dirname "$0")/lib.sh" "$1"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

PROMPT="<functie>,<PrintScreen>,<ampère> :"
RECTANGLE=$(printf '0,0\r\n0,12\r\n5,12\r\n5,0\r\n0,0\r\n999,999\r')

answer() {
  e2e_type "$1"
  e2e_keys Enter
}

WORK=$(e2e_workdir)
printf '%s\n' "$RECTANGLE" > "$WORK/zaal.lus"
e2e_start lusveld
e2e_wait_for "$PROMPT"

# load: the listing with the description over its top, then the name and height.
answer load
e2e_wait_for "Inlezen lus file :"
e2e_expect_row 1 "                       OMSCHRIJVING VAN DE load OPDRACHT."
e2e_expect_row 6 "Bepaal stroom (met functie max of mam, NIET VERGETEN na load (of join!))."
e2e_row 7 | grep -qF "zaal.lus" || fail "row 7: no zaal.lus in the listing"
e2e_expect_row 23 "Inlezen lus file :"
answer zaal
e2e_wait_for "Filenaam (met .lus) invullen."
answer zaal.lus
e2e_wait_for "Meethoogte(1.2m) :"
e2e_expect_row 23 "Inlezen lus file : zaal.lus      Meethoogte(1.2m) :"
answer ""
e2e_wait_for "I=  1.08 A" 30
e2e_wait_for "$PROMPT"
e2e_expect_row 21 "I=  1.08 A =>gemidd 116 mA/m en Ok= 95% X=   0.00 m tot   5.00 m per 0.30 m"
e2e_expect_row 23 "max           zaal.lus$(printf '%14s' '')$PROMPT"

# join the same loop with +: every field doubled, the max current halved.
answer join
e2e_wait_for "Inlezen lus file :"
e2e_expect_row 1 "             OMSCHRIJVING VAN DE join VERWERKINGS OPDRACHT: + - &"
e2e_expect_row 4 "Stoelenrij coordinaten 0  0  0  0  999  0  0  0  0"
answer zaal.lus
e2e_wait_for "Meethoogte(1.2m) :"
answer ""
e2e_wait_for "Opdracht +, -, & :"
e2e_expect_row 23 "Inlezen lus file : zaal.lus      Meethoogte(1.2m) :       Opdracht +, -, & :"
answer "+"
e2e_wait_for "I=  0.54 A" 30
e2e_wait_for "$PROMPT"
e2e_expect_row 21 "I=  0.54 A =>gemidd 116 mA/m en Ok= 95% X=   0.00 m tot   5.00 m per 0.30 m"
answer mam
e2e_wait_for "I=  0.47 A" 30
e2e_expect_row 21 "I=  0.47 A =>gemidd 100 mA/m en Ok= 93% X=   0.00 m tot   5.00 m per 0.30 m"
e2e_wait_for "mam           zaal.lus"

# The joined design is no single loop: ted, h and rot are closed.
answer h
e2e_wait_for "$PROMPT"
e2e_expect_row 21 "I=  0.47 A =>gemidd 100 mA/m en Ok= 93% X=   0.00 m tot   5.00 m per 0.30 m"

# save under a new name.
answer save
e2e_wait_for "Save lus file :"
e2e_expect_row 1 "                       OMSCHRIJVING VAN DE save OPDRACHT."
e2e_expect_row 6 "Deleten van een lusfile kan ook als men d of D invult in plaats van j of n."
e2e_expect_row 23 "Save lus file : zaal.lus"
answer dubbel.lus
e2e_wait_for "Overschrijven bestaande lus file j/n:"
answer j
e2e_wait_for "gedaan."
e2e_expect_row 1 "    LUSVELD.EXE"
e2e_expect_row 24 "save          lusveld.lus   dubbel.lus    lusveld.log   gedaan."

[ "$(cat "$WORK/dubbel.lus")" = "$RECTANGLE" ] || fail "dubbel.lus: $(cat "$WORK/dubbel.lus")"
[ "$(cat "$WORK/lusveld.lus")" = "$RECTANGLE" ] || fail "lusveld.lus"
first=$(head -1 "$WORK/lusveld.log" | tr -d '\r')
case "$first" in
  95,.46[5-7]*,34,1.2) ;;
  *) fail "log record 1: $first" ;;
esac
[ "$(wc -l < "$WORK/lusveld.log")" -eq 325 ] || fail "log length $(wc -l < "$WORK/lusveld.log")"

answer stop
e2e_wait_for "[exit 0]"
echo "ok"
