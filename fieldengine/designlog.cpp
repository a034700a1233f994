// SPDX-License-Identifier: GPL-3.0-or-later
// The text of "verstk.log", written and read in this one place.
#include "fieldengine/designlog.h"

#include <array>
#include <filesystem>

#include "console/files/textfile.h"
#include "fieldengine/logformat.h"

namespace lusveld {

namespace {

using Numbers = std::array<float, 4>;

// The next whole record into r; false at anything less. The reader gives
// finite numbers only: one beyond single precision is no number.
bool ReadRecord(con::TextReader& reader, Numbers& r) {
  for (float& v : r) {
    const con::TextReader::Item item = reader.Next();
    if (item.status != con::TextReader::Status::Ok) return false;
    v = item.value;
  }
  return true;
}

}  // namespace

std::string DesignLogText(const AmplifierDesign& d) {
  // The suite's one rule for a record of numbers; the writer only collects.
  con::TextWriter text{std::filesystem::path{}};
  text.WriteRecord({d.logChecksum, d.current, d.perimeter, d.kind});
  text.WriteRecord({d.windings, d.wire, d.correction, d.transformer});
  text.WriteRecord({d.corner, d.voltage, d.turnCurrent, d.inductance});
  text.WriteRecord({d.ratedVoltage, d.ratedCurrent, d.reserve, 0});
  // The last record as lusveld.log ends.
  text.WriteRecord({kLogTerminator, kLogTerminator, kLogTerminator, kLogTerminator});
  return text.Content();
}

std::optional<AmplifierDesign> ReadDesignLog(con::TextReader& reader) {
  Numbers first{}, second{}, third{}, fourth{}, end{};
  if (!ReadRecord(reader, first) || !ReadRecord(reader, second) || !ReadRecord(reader, third) ||
      !ReadRecord(reader, fourth) || !ReadRecord(reader, end))
    return std::nullopt;
  if (end != Numbers{kLogTerminator, kLogTerminator, kLogTerminator, kLogTerminator}) return std::nullopt;
  const float kind = first[3];
  if (kind != kDesignVoltageAmplifier && kind != kDesignCurrentAmplifier) return std::nullopt;
  return AmplifierDesign{.logChecksum = first[0],
                         .current = first[1],
                         .perimeter = first[2],
                         .kind = kind,
                         .windings = second[0],
                         .wire = second[1],
                         .correction = second[2],
                         .transformer = second[3],
                         .corner = third[0],
                         .voltage = third[1],
                         .turnCurrent = third[2],
                         .inductance = third[3],
                         .ratedVoltage = fourth[0],
                         .ratedCurrent = fourth[1],
                         .reserve = fourth[2]};
}

}  // namespace lusveld
