# SPDX-License-Identifier: GPL-3.0-or-later
# lusedit.bat: which file and which editor it picks, how the name reaches the
# editor, and what the user sees when there is no editor; then the edit step
# of LUSVELD's new command in a real 80 x 25 terminal.
source "$(dirname "$0")/lib.sh" "$1"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

LUSEDIT="$BIN_DIR/lusedit.bat"
[ -x "$LUSEDIT" ] || fail "$LUSEDIT missing or not executable"
work=$(e2e_workdir)
cd "$work" || fail "no work folder"

# A stand-in editor: writes each argument it gets on a line of its own.
tools="$E2E_WORK/tools"
mkdir -p "$tools"
cat >"$tools/fake-editor" <<'EOF'
#!/bin/sh
for a in "$@"; do printf '%s\n' "$a"; done >"$ARGS_FILE"
exit "${FAKE_STATUS:-0}"
EOF
chmod +x "$tools/fake-editor"
export ARGS_FILE="$E2E_WORK/args.txt"

# A PATH with the tools the script needs but no editor of any kind.
bare="$E2E_WORK/bare"
mkdir -p "$bare"
ln -s "$(command -v awk)" "$bare/awk"

# Runs lusedit.bat with no terminal on stdin; the editor is $1 (as VISUAL).
run() {
  local visual=$1; shift
  rm -f "$ARGS_FILE"
  env -u EDITOR VISUAL="$visual" "$LUSEDIT" "$@" </dev/null 2>"$E2E_WORK/err.txt"
}
expect_args() {
  local want got
  want=$(printf '%s\n' "$@")
  got=$(cat "$ARGS_FILE" 2>/dev/null)
  [ "$got" = "$want" ] || fail "editor got [$got], expected [$want]"
}

# Which file: the exact name first, else the same name in other letter case,
# else the name as given (a new file).
: >LUSVELD.LUS
run "$tools/fake-editor" lusveld.lus || fail "status $? for LUSVELD.LUS"
expect_args ./LUSVELD.LUS
: >lusveld.lus
run "$tools/fake-editor" lusveld.lus || fail "status $? for lusveld.lus"
expect_args lusveld.lus
rm -f lusveld.lus LUSVELD.LUS
run "$tools/fake-editor" nieuw.lus || fail "status $? for a new file"
expect_args nieuw.lus
[ ! -e nieuw.lus ] || fail "lusedit.bat made the new file itself"

# The name is one argument and never shell text.
# shellcheck disable=SC2016 # the name must hold these characters literally
odd='zaal 1;touch GEHACKT $(touch GEHACKT2) `touch GEHACKT3`.lus'
run "$tools/fake-editor" "$odd" || fail "status $? for an odd name"
expect_args "$odd"
ls GEHACKT* >/dev/null 2>&1 && fail "a file name was run as a command"
run "$tools/fake-editor" -n.lus || fail "status $? for a name with a dash"
expect_args ./-n.lus

# Which editor: VISUAL with its own arguments, VISUAL before EDITOR, and
# EDITOR when VISUAL names no program.
run "$tools/fake-editor --wait -n" a.lus || fail "status $? with arguments"
expect_args --wait -n a.lus
rm -f "$ARGS_FILE"
VISUAL="$tools/fake-editor" EDITOR=false "$LUSEDIT" b.lus </dev/null || fail "VISUAL not first"
expect_args b.lus
rm -f "$ARGS_FILE"
VISUAL="$E2E_WORK/geen-editor" EDITOR="$tools/fake-editor" "$LUSEDIT" c.lus </dev/null ||
  fail "EDITOR not used after a missing VISUAL"
expect_args c.lus
# With neither set, the first of sensible-editor, editor, nano and vi.
ln -s "$tools/fake-editor" "$bare/nano"
rm -f "$ARGS_FILE"
env -u VISUAL -u EDITOR PATH="$bare" /bin/sh "$LUSEDIT" d.lus </dev/null || fail "nano not found"
expect_args d.lus
rm "$bare/nano"

# A failing editor: its status, a Dutch message, and no wait without a terminal.
if FAKE_STATUS=3 timeout 5 env -u EDITOR VISUAL="$tools/fake-editor" "$LUSEDIT" e.lus \
    </dev/null 2>"$E2E_WORK/err.txt"; then
  fail "a failing editor gave status 0"
else
  status=$?
fi
[ "$status" -eq 3 ] || fail "status $status after a failing editor, expected 3"
grep -q "stopte met een fout (status 3)" "$E2E_WORK/err.txt" || fail "no message after a failing editor"

# No editor at all: status 1 and the message, again without waiting.
if timeout 5 env -u VISUAL -u EDITOR PATH="$bare" /bin/sh "$LUSEDIT" f.lus \
    </dev/null 2>"$E2E_WORK/err.txt"; then
  fail "no editor but status 0"
else
  status=$?
fi
[ "$status" -eq 1 ] || fail "status $status without an editor, expected 1"
grep -q "Geen teksteditor gevonden" "$E2E_WORK/err.txt" || fail "no message without an editor"

# Without arguments: the usage line and status 2.
if "$LUSEDIT" </dev/null 2>"$E2E_WORK/err.txt"; then fail "no argument but status 0"; else status=$?; fi
[ "$status" -eq 2 ] || fail "status $status without an argument, expected 2"

# On a terminal the message stays until Enter.
e2e_start "env -u VISUAL -u EDITOR PATH=$bare /bin/sh $LUSEDIT g.lus"
e2e_wait_for "Druk op Enter om terug te gaan naar LUSVELD."
e2e_screen | grep -qF "Geen teksteditor gevonden om de lusfile te bewerken." ||
  fail "no message on the terminal"
sleep 0.5
e2e_screen | grep -qF "[exit" && fail "lusedit.bat did not wait for Enter"
e2e_keys Enter
e2e_wait_for "[exit 1]"
tmux kill-server 2>/dev/null

# LUSVELD's new with width 0: the example goes to the working file, which a
# fresh folder gets in lower case (never LUSVELD.LUS), the editor gets that
# file through lusedit.bat, and the program goes on with what was saved.
if [ ! -x "$BIN_DIR/lusveld" ] || [ ! -f "$BIN_DIR/VOORBxy.doc" ]; then
  echo "note: $BIN_DIR/lusveld not built, the step through LUSVELD is skipped"
  echo "ok"
  exit 0
fi
rm -rf "$work"
work=$(e2e_workdir)
cp "$BIN_DIR/VOORBxy.doc" "$work/"
cat >"$tools/stamp-editor" <<'EOF'
#!/bin/sh
printf '%s\n' "$@" >"$ARGS_FILE"
cp "$1" "$ARGS_FILE.seen"
EOF
chmod +x "$tools/stamp-editor"
rm -f "$ARGS_FILE"
e2e_start "env -u EDITOR VISUAL=$tools/stamp-editor ARGS_FILE=$ARGS_FILE lusveld"
e2e_wait_for "<functie>,<PrintScreen>,<ampère> :"
e2e_type new
e2e_keys Enter
e2e_wait_for "Ringleiding breedte"
e2e_type 0
e2e_keys Enter
e2e_wait_for "Meethoogte h in meter :"
[ "$(cat "$ARGS_FILE" 2>/dev/null)" = "lusveld.lus" ] ||
  fail "the editor got [$(cat "$ARGS_FILE" 2>/dev/null)], expected lusveld.lus"
[ ! -e "$work/LUSVELD.LUS" ] || fail "new wrote LUSVELD.LUS in capitals"
cmp -s "$ARGS_FILE.seen" "$work/VOORBxy.doc" || fail "the editor did not see the example"
e2e_keys Enter
e2e_keys Enter
# The example's measuring field: x from 1 to 11 m in steps of 0.4 m.
e2e_wait_for "X=   1.00 m tot  11.00 m per 0.40 m" 30
e2e_type stop
e2e_keys Enter
e2e_wait_for "[exit 0]"
echo "ok"
