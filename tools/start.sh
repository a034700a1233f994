#!/usr/bin/env bash
# Builds the suite and starts the menu in a working folder that holds the
# example files (werkmap/ beside the checkout, or the folder given).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/build.sh" >/dev/null
work=${1:-$top/werkmap}
mkdir -p "$work"
for f in VOORBxy.doc lusveld.lus LUSVELD.sys; do
  if [ -f "$top/build/bin/$f" ] && [ ! -e "$work/$f" ]; then cp "$top/build/bin/$f" "$work/"; fi
done
cd "$work"
PATH="$top/build/bin:$PATH" exec "$top/build/bin/startmnu"
