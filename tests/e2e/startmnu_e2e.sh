# STARTMNU in a real 80 x 25 terminal: the menu, a trip to ZALGALM and back, the stop.
source "$(dirname "$0")/lib.sh" "$1"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

PROMPT="<Esc><menu-code><p/s menu-code>▒"
ROW9="0 ONTWERP.DOC print is p 0, s 0 is zien. Menu 1..8 idem. Menunr=>programma."
ROW23="9 STOP  of  <Esc> = Stop.                                <Ctrl-N> = kladblok."
ZALGALM_TITLE="                                ZALGALM.EXE"
ZALGALM_KEYS="<Start><Esc><PrtScrn><Enter>"

work=$(e2e_workdir)
if [ ! -x "$BIN_DIR/zalgalm" ]; then
  # ZALGALM not built: a stand-in in the work folder (found before PATH) with
  # the same title row, height question and key line.
  cat >"$work/zalgalm" <<'STUB'
#!/usr/bin/env bash
printf '\033[2J\033[H%s\r\n' "                                ZALGALM.EXE"
printf '\033[4;1HHoogte  zaal : '
IFS= read -r _
printf '\033[24;50H%s' "<Start><Esc><PrtScrn><Enter>"
while IFS= read -rsn1 key; do [ "$key" = 9 ] && exit 0; done
STUB
  chmod +x "$work/zalgalm"
  echo "note: $BIN_DIR/zalgalm not found, using a stand-in"
fi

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

# 9 stops the menu itself.
e2e_type 9
e2e_wait_for "[exit 0]"
# The menu stays on the screen after the stop.
e2e_screen | grep -qF -- "$ROW23" || fail "the menu did not stay on the screen"
echo "ok"
