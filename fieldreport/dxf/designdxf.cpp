// SPDX-License-Identifier: GPL-3.0-or-later
// The title block from the report's own figures, then the drawing.
#include "fieldreport/dxf/designdxf.h"

#include "fieldreport/design/drivesetup.h"
#include "fieldreport/drawing/aids.h"
#include "fieldreport/dxf/dxfout.h"
#include "fieldreport/map/drawing.h"
#include "fieldreport/verdict/verdict.h"

namespace lusrapp {
namespace {

// Builds the title block of a design report's drawing and turns the report into DXF text.
// DesignDxfText reads the loop file again to resolve the drive, puts the caller's extra lines
// above those of TitleLines, and passes the title with the layer names through DesignDrawing to
// DxfText. An unreadable loop file ends it with BadInput before any text is made.
std::vector<std::string> TitleLines(const Options& o, const MadeReport& made, const DriveSetup& drive) {
  const Report& r = made.report;
  std::vector<std::string> t;
  if (!o.project.empty()) t.push_back(o.project);
  t.push_back(ChannelLayer(0) + ": " + o.loopFile);
  // Channel 0 is loopFile, so joined[k] is channel k + 1: joined[0] is listed as LUS_B.
  for (std::size_t k = 0; k < o.joined.size(); ++k)
    t.push_back(ChannelLayer(k + 1) + ": " + o.joined[k].file +
                (o.joined[k].join == Join::plus    ? " (opgeteld)"
                 : o.joined[k].join == Join::minus ? " (afgetrokken)"
                                                   : " (kwadratisch, 90° verschoven)"));
  const Current& c = made.current;
  t.push_back("Stroom " + Number(made.figures.current, 3) + " A (" +
              (c.from == CurrentFrom::option     ? std::string("opgegeven met --stroom")
               : c.from == CurrentFrom::computed ? "berekend voor " + c.source
                                                 : c.source) +
              ")");
  // Sums all channels, then counts every winding: two loops of 40 m with 2 windings give 160 m.
  double length = 0;
  for (const Polygon& p : r.loops) length += Perimeter(p);
  t.push_back("Draad " + Number(length * drive.windings, 1) + " m van " + Number(drive.wire, 2) + " mm²" +
              (drive.windings > 1 ? ", " + std::to_string(drive.windings) + " windingen in serie" : ""));
  std::string inductance = "Zelfinductie L zoals gelegd";
  const auto& exact = made.figures.exactInductance;
  // The channel's name is put before its value only when there are several; an empty value reads
  // "niet berekend".
  for (std::size_t k = 0; k < exact.size(); ++k)
    inductance += std::string(k ? ", " : " ") + (exact.size() > 1 ? ChannelLayer(k) + " " : "") +
                  (exact[k] ? Number(*exact[k], 1) + " µH" : "niet berekend");
  t.push_back(inductance);
  // DesignDrawing takes its contours from this same maps[0]; without a map it draws none, so the
  // line is left out.
  if (!r.maps.empty())
    t.push_back("Veldlijnen -3, +3, -20 en -30 dB t.o.v. " + Number(r.nominal, 0) + " mA/m op " +
                MapCaption(r.maps[0]));
  t.push_back("Datum " + Today() + ", ringleiding " + SUITE_VERSION);
  return t;
}

}  // namespace

std::string DesignDxfText(const Options& o, const MadeReport& made, Point shift,
                          const std::vector<std::string>& extra) {
  // The drive as the report resolved it, for the wire in the title.
  LoopDrawing first;
  std::string error;
  if (!ReadDrawing(o.loopFile, first, error)) throw BadInput(o.loopFile + ": " + error);
  const DriveSetup drive = ResolveDrive(o, first, made.figures.current);
  std::vector<std::string> title = extra;
  for (std::string& line : TitleLines(o, made, drive)) title.push_back(std::move(line));
  std::vector<std::string> layers;
  // The names TitleLines uses, so the title's channels can be found among the drawing's layers.
  for (std::size_t k = 0; k < made.report.loops.size(); ++k) layers.push_back(ChannelLayer(k));
  return DxfText(DesignDrawing(made.report, layers, title, shift));
}

}  // namespace lusrapp
