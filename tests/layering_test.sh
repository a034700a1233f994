#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each room knows only the rooms below it: the console no program, its layers
# none above them, the physics nothing of the suite, the field engine no
# screen, and no program folder another's.
# Usage: layering_test.sh SOURCE_DIR
set -u
cd "${1:?source dir}" || exit 1
programs="lusveld verstk meerwdg zalgalm startmnu lusrapp lusplan lusdxf"
problems=()
# May files under $1 include "$2/..."? $3: the folders they may include.
check() {
  local dir=$1 allowed=$2 f inc
  [ -d "$dir" ] || return 0
  while IFS=: read -r f inc; do
    inc=${inc#*\"}; inc=${inc%%\"*}
    case $inc in */*) ;; *) continue ;; esac   # a file beside it
    local ok=0 a
    for a in $allowed; do [[ $inc == "$a"/* ]] && ok=1; done
    [[ $inc == hwy/* ]] && ok=1                   # Highway's own headers
    [ $ok -eq 1 ] || problems+=("$f includes $inc")
  done < <(grep -rH '^#include "' "$dir" --include='*.cpp' --include='*.h')
}
check console/text "console/text"
check console/files "console/text console/files"
check console/screen "console/text console/files console/screen"
check console/shell "console/text console/files console/screen console/shell"
check loopphysics "loopphysics"
check fieldengine "fieldengine loopphysics console/text console/files"
check fieldreport/verdict "fieldreport/verdict loopphysics"
check fieldreport/drawing "fieldreport loopphysics console/text console/files"
check fieldreport/map "fieldreport/map fieldengine loopphysics console/text console/files"
check fieldreport/design "fieldreport fieldengine loopphysics console/text console/files manifest"
check fieldreport/dxf "fieldreport loopphysics fieldengine console/text console/files"
for p in $programs; do
  others=""
  for q in $programs; do [ "$q" = "$p" ] || others+=" $q"; done
  while IFS=: read -r f inc; do
    inc=${inc#*\"}; inc=${inc%%\"*}
    for q in $others; do [[ $inc == "$q"/* ]] && problems+=("$f includes $inc"); done
  done < <(grep -rH '^#include "' "$p" --include='*.cpp' --include='*.h')
done
if [ ${#problems[@]} -gt 0 ]; then
  printf 'FAIL: %s\n' "${problems[@]}"
  exit 1
fi
echo ok
