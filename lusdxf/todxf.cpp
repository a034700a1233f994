// SPDX-License-Identifier: GPL-3.0-or-later
// lusdxf naar-dxf: the design report made as lusrapp makes it, then drawn as
// DXF and written in one piece.
#include "lusdxf/todxf.h"

#include <omp.h>
#include <unistd.h>

#include <filesystem>
#include <new>
#include <optional>
#include <string_view>

#include "console/files/textfile.h"
#include "fieldreport/design/designreport.h"
#include "fieldreport/design/drivesetup.h"
#include "fieldreport/design/error.h"
#include "fieldreport/design/options.h"
#include "fieldreport/design/stages.h"
#include "fieldreport/drawing/aids.h"
#include "fieldreport/dxf/dxfout.h"
#include "fieldreport/map/drawing.h"
#include "fieldreport/verdict/geometry.h"
#include "fieldreport/verdict/verdict.h"

namespace lusdxf {
namespace {

using lusrapp::BadInput;
using lusrapp::Number;

// The options of the field and its figures; the drive's rating and the
// report's pages draw nothing here.
constexpr std::string_view kShared[] = {"plus",      "min",     "kwadratisch", "stroom", "hoogte",
                                        "tegenveld", "draad",   "windingen",   "stap",   "marge",
                                        "threads",   "uitvoer", "project"};

constexpr const char* kHelp =
    "Gebruik: lusdxf naar-dxf LUS.lus [--plus|--min|--kwadratisch LUS ...] -o TEKENING.dxf [opties]\n"
    "De lussen (elk kanaal een eigen laag), de stoelvakken, de lijnen van -3, +3, -20 en -30 dB\n"
    "op luisterhoogte, de voedingspunten en een titelblok, in meter, als DXF van release 2000,\n"
    "verschoven met LUS.lus.dxf wanneer dat naast het lusbestand staat.\n"
    "Opties: --hoogte M, --tegenveld MA, --stroom A, --draad MM2, --windingen N, --stap M,\n"
    "  --marge M, --project NAAM, -j N, -q\n";

// Where a name lands on disk: the file a write would replace (letter case
// ignored, links followed), so that two spellings of one file compare equal.
std::filesystem::path Landing(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(con::NameForWriting(name), ec);
  const std::filesystem::path p = std::filesystem::weakly_canonical(whole, ec);
  return ec ? whole : p;
}

bool EndsWithDxf(const std::string& name) {
  return name.size() > 4 && con::SameIgnoringCase(std::string_view(name).substr(name.size() - 4), ".dxf");
}

// The drawing may replace neither a loop file it reads nor the shift kept
// beside one: the next drawing would lose the architect's plan.
void RefuseClash(const lusrapp::Options& o, const std::string& target) {
  std::vector<std::string> loops{o.loopFile};
  for (const lusrapp::JoinedLoop& j : o.joined) loops.push_back(j.file);
  const std::string landing = Landing(target).string();
  for (const std::string& loop : loops) {
    if (con::SameIgnoringCase(landing, Landing(loop).string()))
      throw BadInput("-o " + target + ": dat is een lusbestand; kies een andere naam voor de tekening");
    if (con::SameIgnoringCase(landing, Landing(loop + ".dxf").string()))
      throw BadInput("-o " + target + ": dat is de verschuiving naast " + loop +
                     "; kies een andere naam voor de tekening");
  }
}

std::vector<std::string> TitleLines(const lusrapp::Options& o, const lusrapp::MadeReport& made,
                                    const lusrapp::DriveSetup& drive) {
  const lusrapp::Report& r = made.report;
  std::vector<std::string> t;
  if (!o.project.empty()) t.push_back(o.project);
  t.push_back(lusrapp::ChannelLayer(0) + ": " + o.loopFile);
  for (std::size_t k = 0; k < o.joined.size(); ++k)
    t.push_back(lusrapp::ChannelLayer(k + 1) + ": " + o.joined[k].file +
                (o.joined[k].join == lusrapp::Join::plus    ? " (opgeteld)"
                 : o.joined[k].join == lusrapp::Join::minus ? " (afgetrokken)"
                                                            : " (kwadratisch, 90° verschoven)"));
  const lusrapp::Current& c = made.current;
  t.push_back("Stroom " + Number(made.figures.current, 3) + " A (" +
              (c.from == lusrapp::CurrentFrom::option     ? std::string("opgegeven met --stroom")
               : c.from == lusrapp::CurrentFrom::computed ? "berekend voor " + c.source
                                                          : c.source) +
              ")");
  double length = 0;
  for (const lusrapp::Polygon& p : r.loops) length += lusrapp::Perimeter(p);
  t.push_back("Draad " + Number(length * drive.windings, 1) + " m van " + Number(drive.wire, 2) + " mm²" +
              (drive.windings > 1 ? ", " + std::to_string(drive.windings) + " windingen in serie" : ""));
  std::string inductance = "Zelfinductie L zoals gelegd";
  const auto& exact = made.figures.exactInductance;
  for (std::size_t k = 0; k < exact.size(); ++k)
    inductance += std::string(k ? ", " : " ") + (exact.size() > 1 ? lusrapp::ChannelLayer(k) + " " : "") +
                  (exact[k] ? Number(*exact[k], 1) + " µH" : "niet berekend");
  t.push_back(inductance);
  if (!r.maps.empty())
    t.push_back("Veldlijnen -3, +3, -20 en -30 dB t.o.v. " + Number(r.nominal, 0) + " mA/m op " +
                lusrapp::MapCaption(r.maps[0]));
  t.push_back("Datum " + lusrapp::Today() + ", ringleiding " + SUITE_VERSION);
  return t;
}

void Draw(lusrapp::Options o, std::ostream& out, const std::atomic<bool>* stop) {
  if (o.outputs.empty()) throw BadInput("naar-dxf: geen -o TEKENING.dxf; zie lusdxf --help");
  if (o.outputs.size() > 1) throw BadInput("naar-dxf: één tekening per keer; -o staat er meer dan eens");
  const std::string target = o.outputs.front();
  if (!EndsWithDxf(target)) throw BadInput("-o " + target + ": de tekening moet op .dxf eindigen");
  RefuseClash(o, target);
  // A shift file that holds no shift would put the loop beside the plan without a word.
  const std::optional<lusrapp::Point> shift = lusrapp::ReadShiftBeside(o.loopFile);
  if (!shift && con::FileExists(o.loopFile + ".dxf"))
    throw BadInput(con::FindFile(o.loopFile + ".dxf").string() +
                   ": geen verschuiving x,y (twee getallen met een decimale punt)");
  // The report's stages draw no page: the standing height is not drawn.
  o.outputs.clear();
  o.makeReport = true;
  o.standing = 0;
  o.standingJudged = false;

  const int threads = o.threads > 0 ? o.threads : omp_get_num_procs();
  omp_set_num_threads(threads);
  const lusrapp::MadeReport made = lusrapp::MakeReport(o, threads, stop, !o.quiet && ::isatty(2) == 1);
  // The drive as the report resolved it, for the wire in the title.
  lusrapp::LoopDrawing first;
  std::string error;
  if (!lusrapp::ReadDrawing(o.loopFile, first, error)) throw BadInput(o.loopFile + ": " + error);
  const lusrapp::DriveSetup drive = lusrapp::ResolveDrive(o, first, made.figures.current);

  std::vector<std::string> layers;
  for (std::size_t k = 0; k < made.report.loops.size(); ++k) layers.push_back(lusrapp::ChannelLayer(k));
  const std::string text = lusrapp::DxfText(lusrapp::DesignDrawing(
      made.report, layers, TitleLines(o, made, drive), shift.value_or(lusrapp::Point{})));
  if (stop && stop->load()) throw lusrapp::Stopped();
  con::RemoveStaleTemporaries(con::FolderOf(target));
  con::WriteFileAtomic(target, text, con::FolderOf(target));
  out << "Tekening: " << target << " (" << layers.size() << (layers.size() == 1 ? " lus" : " lussen");
  if (shift)
    out << ", verschoven met " << lusrapp::PointNumber(shift->x, 3) << ", "
        << lusrapp::PointNumber(shift->y, 3) << " m";
  out << ")\n";
}

}  // namespace

int ToDxf(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
          const std::atomic<bool>* stop) {
  lusrapp::OwnOptions own;
  own.program = "lusdxf";
  own.shared.assign(std::begin(kShared), std::end(kShared));
  own.take = [](std::string_view, const std::string&, const std::string&) { return std::string(); };
  const lusrapp::ParseResult parsed = lusrapp::ParseOptions(args, &own);
  if (!parsed.error.empty()) {
    err << "lusdxf: " << parsed.error << "\n";
    return lusrapp::kExitBadInput;
  }
  auto delivered = [&](int status) {
    if (out.flush()) return status;
    err << "lusdxf: schrijffout op de standaarduitvoer\n";
    return lusrapp::kExitBadInput;
  };
  if (parsed.options.help) {
    out << kHelp;
    return delivered(lusrapp::kExitOk);
  }
  if (parsed.options.version) {
    out << "lusdxf (ringleiding) " << SUITE_VERSION << "\n";
    return delivered(lusrapp::kExitOk);
  }
  try {
    Draw(parsed.options, out, stop);
    return delivered(lusrapp::kExitOk);
  } catch (const lusrapp::Error& e) {
    if (*e.what()) err << "lusdxf: " << e.what() << "\n";
    return e.Status();
  } catch (const con::FileFailure& e) {
    err << "lusdxf: " << e.fileName << ": kan niet schrijven" << (e.reason.empty() ? "" : ": " + e.reason)
        << "\n";
    return lusrapp::kExitBadInput;
  } catch (const std::bad_alloc&) {
    err << "lusdxf: interne fout: te weinig geheugen\n";
    return lusrapp::kExitInternal;
  } catch (const std::exception& e) {
    err << "lusdxf: interne fout: " << e.what() << "\n";
    return lusrapp::kExitInternal;
  }
}

}  // namespace lusdxf
