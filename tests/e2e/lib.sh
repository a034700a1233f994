# SPDX-License-Identifier: GPL-3.0-or-later
# Shared steps of the end-to-end tests: a real 80 x 25 terminal in tmux.
# Usage in a test: source lib.sh; e2e_start "<command>"; e2e_keys ...; e2e_expect_row N "text"
set -u
BIN_DIR=${1:?bin dir}
E2E_SESSION="e2e_$$_$RANDOM"
E2E_WORK=$(mktemp -d)
export TMUX_TMPDIR="$E2E_WORK"
cleanup() { tmux kill-server 2>/dev/null; rm -rf "$E2E_WORK"; }
trap cleanup EXIT

fail() { echo "FAIL: $*"; echo "--- screen ---"; e2e_screen; exit 1; }

# Starts the command in a fresh 80 x 25 terminal with the working folder as its directory.
e2e_start() {
  tmux -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_WORK/work" \
    "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 PATH=$BIN_DIR:\$PATH $*; echo \"[exit \$?]\"; sleep 600"
}
e2e_workdir() { mkdir -p "$E2E_WORK/work"; echo "$E2E_WORK/work"; }
e2e_screen() { tmux capture-pane -p -t "$E2E_SESSION" 2>/dev/null; }
e2e_row() { e2e_screen | sed -n "${1}p"; }
# Sends keys as tmux send-keys understands them (literal text with -l via e2e_type).
e2e_keys() { tmux send-keys -t "$E2E_SESSION" "$@"; }
e2e_type() { tmux send-keys -t "$E2E_SESSION" -l "$1"; }
# Waits until the screen holds the text (fixed string), up to $2 seconds (default 10).
e2e_wait_for() {
  local text=$1 limit=${2:-10} i=0
  while [ $i -lt $((limit * 10)) ]; do
    e2e_screen | grep -qF -- "$text" && return 0
    sleep 0.1; i=$((i + 1))
  done
  fail "timed out waiting for: $text"
}
# Row N (1..25) must read exactly text (trailing blanks ignored).
e2e_expect_row() {
  local got; got=$(e2e_row "$1" | sed 's/ *$//')
  local want; want=$(printf '%s' "$2" | sed 's/ *$//')
  [ "$got" = "$want" ] || fail "row $1: expected [$want] got [$got]"
}
