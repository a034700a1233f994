#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the suite and starts the menu in a working folder that holds the
# example files (werkmap/ beside the checkout, or the folder given).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/deps.sh"
bash "$top/tools/build.sh" >/dev/null
work=${1:-$top/werkmap}
mkdir -p "$work"
for f in VOORBxy.doc LUSVELD.sys; do
  if [ -f "$top/build/bin/$f" ] && [ ! -e "$work/$f" ]; then cp "$top/build/bin/$f" "$work/"; fi
done
# A first working loop file, so that LUSVELD has a hall to show at once.
if [ -f "$work/VOORBxy.doc" ] && [ ! -e "$work/lusveld.lus" ]; then cp "$work/VOORBxy.doc" "$work/lusveld.lus"; fi
cd "$work"
PATH="$top/build/bin:$PATH" exec "$top/build/bin/startmnu"
