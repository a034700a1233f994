// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of verstk.log on any text: a design it gives is finite, of a
// known kind, and written back reads as the same design and the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "console/files/textfile.h"
#include "fieldengine/designlog.h"
#include "fuzz/require.h"

namespace {

using fuzz::Require;

std::optional<lusveld::AmplifierDesign> Read(const std::string& text) {
  con::TextReader reader = con::TextReader::FromText(text);
  return lusveld::ReadDesignLog(reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<lusveld::AmplifierDesign> d =
      Read(std::string(reinterpret_cast<const char*>(data), size));
  if (!d) return 0;
  for (float v :
       {d->logChecksum, d->current, d->perimeter, d->windings, d->wire, d->correction, d->transformer,
        d->corner, d->voltage, d->turnCurrent, d->inductance, d->ratedVoltage, d->ratedCurrent, d->reserve})
    Require(std::isfinite(v), "a design's figures are finite");
  Require(d->kind == lusveld::kDesignVoltageAmplifier || d->kind == lusveld::kDesignCurrentAmplifier,
          "a design of a known kind");
  const std::string written = lusveld::DesignLogText(*d);
  const std::optional<lusveld::AmplifierDesign> again = Read(written);
  Require(again && *again == *d, "the design written back reads as the same design");
  Require(lusveld::DesignLogText(*again) == written, "and gives the same text");
  return 0;
}
