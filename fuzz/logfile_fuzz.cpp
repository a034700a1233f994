// SPDX-License-Identifier: GPL-3.0-or-later
// The two readers of lusveld.log on any text: LUSVELD's, which takes the
// design and the results table back, and lusrapp's, which takes the design
// for the report. Both follow the same checksum rule and the same records,
// so they must agree on whether the log belongs to the loop, on its current,
// height and counter-field; and LUSVELD's table never holds more than its
// 2000 points.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "console/files/textfile.h"
#include "fuzz/require.h"
#include "lusrapp/drawing.h"
#include "lusveld/commands/logfile.h"

namespace {

using fuzz::Require;

// A value no log can hold (the reader takes finite numbers only).
const float kUntouched = std::nanf("");

void CheckAgreement(const std::string& text, float checksum) {
  auto lv = std::make_unique<lusveld::Engine>();
  lv->design.loopChecksum = checksum;
  lv->design.counterField = kUntouched;
  lv->design.logChecksum = kUntouched;
  con::TextReader forLusveld = con::TextReader::FromText(text);
  const lusveld::LogRead read = lusveld::ReadLogText(*lv, forLusveld);
  con::TextReader forReport = con::TextReader::FromText(text);
  const std::optional<lusrapp::LogDesign> design = lusrapp::ReadLogText(forReport, checksum);

  const lusveld::DesignState& d = lv->design;
  Require(design.has_value() == !std::isnan(d.logChecksum), "both readers see the same log belong");
  Require(read != lusveld::LogRead::otherLoop || !design, "a log of another loop gives no design");
  if (design) {
    Require(design->current == d.current && design->height == d.measuringHeight, "same current and height");
    Require(std::isfinite(d.current) && std::isfinite(d.perimeter) && std::isfinite(d.measuringHeight),
            "a log's design is finite");
    Require(design->counterField.has_value() == !std::isnan(d.counterField), "both see a counter-field or neither");
    if (design->counterField) Require(*design->counterField == d.counterField, "the same counter-field");
  } else {
    Require(std::isnan(d.counterField), "a log that does not belong sets no counter-field");
  }
  for (int k = 1; k <= lusveld::kResultPoints; ++k)
    Require(std::isfinite(lv->results.fieldPerAmpere[k]) && std::isfinite(lv->results.seatMark[k]),
            "the table holds finite values");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The log's own checksum (it then belongs), and another loop's.
  con::TextReader first = con::TextReader::FromText(text);
  const con::TextReader::Item a = first.Next();
  if (a.status == con::TextReader::Status::Ok) CheckAgreement(text, a.value);
  CheckAgreement(text, 1234.5f);
  return 0;
}
