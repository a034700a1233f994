#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every program into BUILD_DIR/bin/ (default build/), with the suite's
# files beside them. Further arguments go to CMake (a build type, a compiler).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build}
shift || true
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSUITE_WERROR="${SUITE_WERROR:-OFF}" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
