// SPDX-License-Identifier: GPL-3.0-or-later
// The two readers of lusveld.log on any text: LUSVELD's, which takes the
// design and the results table back, and lusrapp's, which takes the design
// for the report. Both follow the same checksum rule and the same records,
// so they must agree on whether the log belongs to the loop, on its current,
// height and counter-field; and LUSVELD's table never holds more than its
// 2000 points. The log as read, written back, reads as the same log and
// gives the same text again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "console/files/textfile.h"
#include "fieldengine/logformat.h"
#include "fieldreport/map/drawing.h"
#include "fuzz/require.h"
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
    Require((!design->current || *design->current == d.current) && design->height == d.measuringHeight,
            "same current and height");
    Require(design->current.has_value() == (d.logChecksum != lusveld::kLogShortForm),
            "only the short form gives no current");
    Require(std::isfinite(d.current) && std::isfinite(d.perimeter) && std::isfinite(d.measuringHeight),
            "a log's design is finite");
    Require(design->counterField.has_value() == !std::isnan(d.counterField),
            "both see a counter-field or neither");
    if (design->counterField) Require(*design->counterField == d.counterField, "the same counter-field");
  } else {
    Require(std::isnan(d.counterField), "a log that does not belong sets no counter-field");
  }
  for (int k = 1; k <= lusveld::kResultPoints; ++k)
    Require(std::isfinite(lv->results.fieldPerAmpere[k]) && std::isfinite(lv->results.seatMark[k]),
            "the table holds finite values");
}

lusveld::LogReading ReadText(const std::string& text) {
  con::TextReader reader = con::TextReader::FromText(text);
  return lusveld::ReadLogRecord(reader);
}

// Holds for every reading (the writer's numbers read back exactly): what a
// cut-short log held is written as a whole log of that much.
void CheckRoundTrip(const std::string& text) {
  const lusveld::LogReading first = ReadText(text);
  const std::string written = lusveld::LogRecordText(first.log);
  const lusveld::LogReading again = ReadText(written);
  Require(again.log == first.log, "the log written back reads as the same log");
  Require(again.whole || (!again.log.table && again.log.checksum != lusveld::kLogShortForm),
          "the log written back is whole, unless it ends after record 1 of a full form");
  Require(lusveld::LogRecordText(again.log) == written, "the log written back gives the same text");
  if (first.log.table)
    Require(first.log.table->points.size() <= static_cast<std::size_t>(lusveld::kResultPoints),
            "no more points than the table holds");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The log's own checksum (it then belongs), and another loop's.
  con::TextReader first = con::TextReader::FromText(text);
  const con::TextReader::Item a = first.Next();
  if (a.status == con::TextReader::Status::Ok) CheckAgreement(text, a.value);
  CheckAgreement(text, 1234.5f);
  CheckRoundTrip(text);
  return 0;
}
