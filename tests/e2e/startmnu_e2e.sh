# SPDX-License-Identifier: GPL-3.0-or-later
# STARTMNU in a real 80 x 25 terminal: the menu, a trip to ZALGALM and back, the stop.
source "$(dirname "$0")/lib.sh" "$1"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

PROMPT="<Esc><menu-code><p/s menu-code>▒"
ROW9="0 ONTWERP.DOC print is p 0, s 0 is zien. Menu 1..8 idem. Menunr=>programma."
ROW23="9 STOP  of  <Esc> = Stop.                                <Ctrl-N> = kladblok."
ZALGALM_TITLE="                                ZALGALM.EXE"
ZALGALM_KEYS="<Start><Esc><PrtScrn><Enter>"

work=$(e2e_workdir)
[ -x "$BIN_DIR/zalgalm" ] || { echo "FAIL: $BIN_DIR/zalgalm not built"; exit 1; }
# A look-alike in the working folder (as in a folder copied from elsewhere):
# the menu runs the suite's own ZALGALM all the same.
cat >"$work/zalgalm" <<'STUB'
#!/bin/sh
touch nagemaakt-gestart
printf 'NAGEMAAKT\n'
sleep 5
STUB
chmod +x "$work/zalgalm"

expect_menu() {
  e2e_wait_for "$PROMPT"
  e2e_wait_for "$ROW23"
  e2e_expect_row 9 "$ROW9"
  e2e_expect_row 23 "$ROW23"
  e2e_expect_row 24 "$(printf '%45s' '')$PROMPT"
}

e2e_start startmnu
expect_menu

# 8 starts ZALGALM; an empty height (0) brings up its key line, where 9 stops it.
e2e_type 8
e2e_wait_for "ZALGALM.EXE"
e2e_expect_row 1 "$ZALGALM_TITLE"
e2e_keys Enter
e2e_wait_for "$ZALGALM_KEYS"
e2e_type 9
expect_menu
[ ! -e "$work/nagemaakt-gestart" ] || fail "the look-alike zalgalm in the working folder ran"

# 9 stops the menu itself.
e2e_type 9
e2e_wait_for "[exit 0]"
# The menu stays on the screen after the stop.
e2e_screen | grep -qF -- "$ROW23" || fail "the menu did not stay on the screen"
echo "ok"
