// SPDX-License-Identifier: GPL-3.0-or-later
// A promise of the code under test that an input broke ends the run with a
// message and an abort, so that the fuzzer keeps that input as a crash.
#pragma once
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Require(bool kept, const char* promise) {
  if (kept) return;
  std::fprintf(stderr, "promise broken: %s\n", promise);
  std::abort();
}

}  // namespace fuzz
