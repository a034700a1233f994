# SPDX-License-Identifier: GPL-3.0-or-later
# Keys from a pipe, the last screen on standard output; input that ends while
# a program waits for a key is a failure with a non-zero status.
source "$(dirname "$0")/lib.sh" "$1"
cd "$(e2e_workdir)"
hall='5\n20\n10\n0.1\n\n\n0.04\n\n\n0.04\n\n\n0.04\n\n\n0.04\n\n\n0.04\n\n\n\n\n100\n'
printf "${hall}9" | "$BIN_DIR/zalgalm" >out.txt 2>err.txt || fail "worked hall: exit status $?"
[ "$(wc -l < out.txt)" -eq 25 ] || fail "expected 25 screen lines"
[ "$(sed -n 21p out.txt)" = "Nagalmtijd  1.78 seconden" ] || fail "row 21: $(sed -n 21p out.txt)"
[ ! -s err.txt ] || fail "unexpected report: $(cat err.txt)"
if printf '5\n20\n' | "$BIN_DIR/zalgalm" >/dev/null 2>err.txt; then fail "cut-short input ended with status 0"; fi
grep -q '^ZALGALM: fout: einde van de invoer' err.txt || fail "no one-line report: $(cat err.txt)"
[ "$(wc -l < err.txt)" -eq 1 ] || fail "report is not one line"
echo ok
