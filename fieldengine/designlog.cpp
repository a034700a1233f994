// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldengine/designlog.h"

#include <array>
#include <cmath>
#include <filesystem>

#include "console/files/textfile.h"
#include "fieldengine/logformat.h"

namespace lusveld {

std::string DesignLogText(const AmplifierDesign& d) {
  // The suite's one rule for a record of numbers; the writer only collects.
  con::TextWriter text{std::filesystem::path{}};
  text.WriteRecord({d.logChecksum, d.current, d.perimeter, d.kind});
  text.WriteRecord({d.windings, d.wire, d.correction, d.transformer});
  text.WriteRecord({d.corner, d.voltage, d.turnCurrent, d.inductance});
  text.WriteRecord({d.ratedVoltage, d.ratedCurrent, d.reserve, 0});
  text.WriteRecord({kLogTerminator, kLogTerminator, kLogTerminator, kLogTerminator});
  return text.Content();
}

std::optional<AmplifierDesign> ReadDesignLog(con::TextReader& reader) {
  std::array<float, 20> n{};
  for (float& v : n) {
    const con::TextReader::Item item = reader.Next();
    if (item.status != con::TextReader::Status::Ok || !std::isfinite(item.value)) return std::nullopt;
    v = item.value;
  }
  for (int k = 16; k < 20; ++k)
    if (n[k] != kLogTerminator) return std::nullopt;
  if (n[3] != kDesignVoltageAmplifier && n[3] != kDesignCurrentAmplifier) return std::nullopt;
  return AmplifierDesign{.logChecksum = n[0],
                         .current = n[1],
                         .perimeter = n[2],
                         .kind = n[3],
                         .windings = n[4],
                         .wire = n[5],
                         .correction = n[6],
                         .transformer = n[7],
                         .corner = n[8],
                         .voltage = n[9],
                         .turnCurrent = n[10],
                         .inductance = n[11],
                         .ratedVoltage = n[12],
                         .ratedCurrent = n[13],
                         .reserve = n[14]};
}

}  // namespace lusveld
