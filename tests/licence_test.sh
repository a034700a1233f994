#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence is said once at the root and at the top of every source file.
# Usage: licence_test.sh SOURCE_DIR
set -u
top=${1:?source dir}
fail() { echo "FAIL: $*"; exit 1; }
grep -q 'GNU GENERAL PUBLIC LICENSE' "$top/LICENSE" && grep -q 'Version 3, 29 June 2007' "$top/LICENSE" ||
  fail "LICENSE is not the GPL version 3"
missing=$(cd "$top" && find . \( -path ./build -o -path './build-*' -o -path ./.git \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.cmake' -o -name CMakeLists.txt \
       -o -name '*.bat' -o -name '*.com' -o -path ./.ci/run \) -print |
  while read -r f; do
    head -3 "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || echo "$f"
  done)
[ -z "$missing" ] || fail "no SPDX line in: $missing"
echo ok
