# SPDX-License-Identifier: GPL-3.0-or-later
# ZALGALM in a real 80 x 25 terminal: the worked hall typed in, its results, the stop.
source "$(dirname "$0")/lib.sh" "$1"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

KEYS="<Start><Esc><PrtScrn><Enter>"

# Types one answer and ends it with Enter.
answer() {
  e2e_type "$1"
  e2e_keys Enter
}

e2e_workdir >/dev/null
e2e_start zalgalm
e2e_wait_for "ZALGALM.EXE"
e2e_wait_for "Hoogte  zaal :"

# The hall: 5 m high, 20 m long, 10 m wide.
answer 5
answer 20
answer 10
e2e_wait_for "is 1000.00 m3"

# Ceiling 0.1, floor and the four walls 0.04, no other material, no extra surface.
answer 0.1; answer ""; answer ""
for surface in 1 2 3 4 5; do
  answer .04; answer ""; answer ""
done
answer ""; answer ""
# 100 persons.
answer 100
e2e_wait_for "$KEYS"

e2e_expect_row 20 "$(printf '%54s' '')totaal (sabin)   90.00"
e2e_expect_row 21 "Nagalmtijd  1.78 seconden"
e2e_expect_row 22 ""
e2e_expect_row 23 "Aantal extra personen om dit tot 0.8 sec terug te brengen  220"
e2e_expect_row 24 "$(printf '%49s' '')$KEYS"

# 9 at the key line stops the program.
e2e_type 9
e2e_wait_for "[exit 0]"
echo "ok"
