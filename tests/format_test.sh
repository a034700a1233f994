#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ source is laid out as .clang-format says, so that a change's diff
# shows what it changes and nothing of layout.
# Usage: format_test.sh SOURCE_DIR
set -u
cd "${1:?source dir}" || exit 1
command -v clang-format >/dev/null || { echo "FAIL: clang-format is missing: run tools/deps.sh"; exit 1; }
files=$(find . \( -path ./build -o -path './build-*' -o -path ./.git \) -prune -o -type f \
  \( -name '*.cpp' -o -name '*.h' \) -print)
# shellcheck disable=SC2086
out=$(clang-format --dry-run --Werror $files 2>&1) || {
  echo "FAIL: not as .clang-format lays it out (clang-format -i FILE mends it):"
  grep -o '^[^:]*:[0-9]*' <<<"$out" | sort -u | head -20
  exit 1
}
echo ok
