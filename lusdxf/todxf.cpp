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
#include "fieldreport/design/command.h"
#include "fieldreport/design/designreport.h"
#include "fieldreport/design/drivesetup.h"
#include "fieldreport/design/error.h"
#include "fieldreport/design/options.h"
#include "fieldreport/design/stages.h"
#include "fieldreport/drawing/aids.h"
#include "fieldreport/dxf/designdxf.h"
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

// The length is tested first: for a shorter name size() - 4 would wrap around, and a bare ".dxf"
// of exactly four characters is refused too. Case is ignored, so "plan.DXF" passes.
bool EndsWithDxf(const std::string& name) {
  return name.size() > 4 && con::SameIgnoringCase(std::string_view(name).substr(name.size() - 4), ".dxf");
}

// The drawing may replace neither a loop file it reads nor the shift kept
// beside one: the next drawing would lose the architect's plan.
void RefuseClash(const lusrapp::Options& o, const std::string& target) {
  std::vector<std::string> loops{o.loopFile};
  for (const lusrapp::JoinedLoop& j : o.joined) loops.push_back(j.file);
  // Both sides of each comparison go through con::Landing, so the names are not matched merely as
  // they were typed.
  const std::string landing = con::Landing(target).string();
  for (const std::string& loop : loops) {
    if (con::SameIgnoringCase(landing, con::Landing(loop).string()))
      throw BadInput("-o " + target + ": dat is een lusbestand; kies een andere naam voor de tekening");
    // For a loop file zaal.lus this refuses zaal.lus.dxf, the name under which naar-lus writes the
    // shift, while zaal.dxf passes. Joined loops are guarded too, though Draw reads its shift
    // beside the first loop file alone.
    if (con::SameIgnoringCase(landing, con::Landing(loop + ".dxf").string()))
      throw BadInput("-o " + target + ": dat is de verschuiving naast " + loop +
                     "; kies een andere naam voor de tekening");
  }
}

// Takes the options by value because it rewrites them before the report is made. The checks on the
// target and the shift throw before MakeReport starts, and the drawing's text is complete before
// this method touches the target's folder.
void Draw(lusrapp::Options o, std::ostream& out, const std::atomic<bool>* stop) {
  if (o.outputs.empty()) throw BadInput("naar-dxf: geen -o TEKENING.dxf; zie lusdxf --help");
  if (o.outputs.size() > 1) throw BadInput("naar-dxf: één tekening per keer; -o staat er meer dan eens");
  // A copy, not a reference: the list it comes from is cleared further down, and the name is still
  // needed for the write and the message.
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

  // Zero or a negative count means as many threads as OpenMP reports processors; the same number
  // goes to OpenMP and to MakeReport.
  const int threads = o.threads > 0 ? o.threads : omp_get_num_procs();
  omp_set_num_threads(threads);
  // The last argument is true only without -q and when descriptor 2, standard error, is a
  // terminal, so redirecting the errors to a file has the same effect on it as -q.
  const lusrapp::MadeReport made = lusrapp::MakeReport(o, threads, stop, !o.quiet && ::isatty(2) == 1);
  const std::string text = lusrapp::DesignDxfText(o, made, shift.value_or(lusrapp::Point{}));
  const std::size_t layers = made.report.loops.size();
  // Last look at the stop flag: a stop seen here leaves the target unwritten, and a later one is
  // not checked for again in this method.
  if (stop && stop->load()) throw lusrapp::Stopped();
  con::RemoveStaleTemporaries(con::FolderOf(target));
  con::WriteFileAtomic(target, text, con::FolderOf(target));
  out << "Tekening: " << target << " (" << layers << (layers == 1 ? " lus" : " lussen");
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
  // The accepted options are those named in kShared; this hook ignores its arguments and returns
  // an empty string.
  own.take = [](std::string_view, const std::string&, const std::string&) { return std::string(); };
  const lusrapp::ParseResult parsed = lusrapp::ParseOptions(args, &own);
  // Tested before help and version, so a parse error wins over both.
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
  return lusrapp::Reported("lusdxf", out, err, [&] { Draw(parsed.options, out, stop); });
}

}  // namespace lusdxf
