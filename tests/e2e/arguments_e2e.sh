# SPDX-License-Identifier: GPL-3.0-or-later
# --help, --version and every other command line of the full-screen programs:
# help and version on standard output with status 0, anything else one Dutch
# line on standard error with status 2 and no screen at all.
BIN_DIR=$(cd "${1:?bin dir}" && pwd)
cd "$(mktemp -d)" || exit 1
trap 'rm -rf "$PWD"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# program | arguments (one word each, | between) | status | stdout | stderr (patterns)
cases=(
  "--help|0|Gebruik: @ *Afloopstatus:*|"
  "--version|0|@ (ringleiding) [0-9]*.[0-9]*.[0-9]*|"
  "-x|2||@: onbekend argument '-x'; het programma kent alleen --help en --version"
  "--helpp|2||@: onbekend argument '--helpp'*"
  "-h|2||@: onbekend argument '-h'*"
  "lusveld.lus|2||@: onbekend argument 'lusveld.lus'*"
  "|2||@: onbekend argument ''*"
  "--help extra|2||@: te veel argumenten; het programma kent alleen --help en --version"
  "--version --help|2||@: te veel argumenten*"
)
for p in lusveld verstk meerwdg zalgalm startmnu; do
  for c in "${cases[@]}"; do
    IFS='|' read -r argline status outPattern errPattern <<<"$c"
    read -r -a args <<<"$argline"
    [ -n "$argline" ] || args=("")
    outPattern=${outPattern//@/$p}
    errPattern=${errPattern//@/$p}
    "$BIN_DIR/$p" "${args[@]}" </dev/null >out.txt 2>err.txt
    got=$?
    [ "$got" -eq "$status" ] || fail "$p ${args[*]}: status $got, expected $status"
    out=$(cat out.txt) err=$(cat err.txt)
    # shellcheck disable=SC2053
    if [ -z "$outPattern" ]; then [ ! -s out.txt ] || fail "$p ${args[*]}: output $out"
    else [[ $out == $outPattern ]] || fail "$p ${args[*]}: output $out"; fi
    if [ -z "$errPattern" ]; then [ ! -s err.txt ] || fail "$p ${args[*]}: error output $err"
    else
      [ "$(wc -l <err.txt)" -eq 1 ] || fail "$p ${args[*]}: not one line: $err"
      [[ $err == $errPattern ]] || fail "$p ${args[*]}: error output $err"
    fi
  done
  # Help names the program's files, its keys or options and its exit statuses.
  "$BIN_DIR/$p" --help >help.txt
  [ "$(head -1 help.txt)" = "Gebruik: $p [--help | --version]" ] || fail "$p --help: $(head -1 help.txt)"
  for part in 'Starten:' 'Bestanden:' 'Opties:' '  --help' '  --version' 'Afloopstatus:' '  0 ' '  2 '; do
    grep -qF -- "$part" help.txt || fail "$p --help lacks $part"
  done
  grep -q '^Toetsen\|^Opdrachten' help.txt || fail "$p --help names no keys"
done
ls -A | grep -qv '^\(out\|err\|help\)\.txt$' && fail "a program wrote a file: $(ls -A)"
echo ok
