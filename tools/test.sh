#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the build needs, builds everything and runs every test
# (unit, screen and end-to-end).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/deps.sh"
bash "$top/tools/build.sh"
ctest --test-dir "$top/build" --output-on-failure -j "$(nproc)"
