# SPDX-License-Identifier: GPL-3.0-or-later
# A window of 80 x 24 (the default of most terminal windows): the program asks
# it to grow, shows its notice while it stays too small, starts as soon as it
# is 80 x 25, and Esc or Ctrl-C at the notice end it. Made too small later,
# it drops every key but Esc and Ctrl-C until it has grown again.
source "$(dirname "$0")/lib.sh" "$1"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

NOTICE="Venster te klein: maak het minstens 80 x 25 tekens groot."
work=$(e2e_workdir)

# Like e2e_start, in a window one row short.
start_small() {
  tmux -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y 24 -c "$work" \
    "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 $BIN_DIR/$1; echo \"[exit \$?]\"; sleep 600"
}

# The window grows (tmux itself ignores the request, so we make it grow): ZALGALM starts.
start_small zalgalm
e2e_wait_for "$NOTICE"
e2e_screen | grep -qF "[exit" && fail "the program ended at 80 x 24"
tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for "ZALGALM.EXE"
e2e_wait_for "Hoogte  zaal :"
e2e_screen | grep -qF "$NOTICE" && fail "the notice stayed after the window grew"

# Made too small while running: a digit typed at the notice is dropped, not
# taken as the height once the window has grown; Ctrl-C still gets through.
tmux resize-window -t "$E2E_SESSION" -x 80 -y 24
e2e_wait_for "$NOTICE"
e2e_type "5"
sleep 0.5
tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for "ZALGALM.EXE"
e2e_expect_row 4 "Hoogte  zaal : 0.00"
e2e_type "7"
e2e_wait_for "Hoogte  zaal : 7"
tmux resize-window -t "$E2E_SESSION" -x 80 -y 24
e2e_wait_for "$NOTICE"
e2e_keys C-c
e2e_wait_for "[exit 0]"
tmux kill-session -t "$E2E_SESSION"

# Esc and Ctrl-C at the notice end the program, saying why.
for key in Escape C-c; do
  start_small verstk
  e2e_wait_for "$NOTICE"
  e2e_keys "$key"
  e2e_wait_for "[exit 1]"
  e2e_screen | grep -qF "minstens 80 x 2" || fail "no reason given after $key"
  tmux kill-session -t "$E2E_SESSION"
done
echo "ok"
