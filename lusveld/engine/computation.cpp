// The field computation and the current searches.
#include "lusveld/engine/computation.h"

#include <cmath>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/format.h"
#include "console/screen.h"
#include "lusveld/commands/title.h"
#include "lusveld/engine/grid.h"

namespace lusveld {

namespace {

constexpr std::string_view kWait = "<Esc> of wacht...";
constexpr std::string_view kTryMore =
    "Probeer meer  dan####.## A in te vullen_.                                     ";
constexpr std::string_view kResultLine1 =
    "I=###.## A =>gemidd#### mA_/m en Ok=###% X=####.## m tot####.## m per##.## m ";
constexpr std::string_view kResultLine2 =
    "#### mA/m(###.#_,###.#)#### mA/m(###.#_,###.#) h=##.##m t=###mA/m Omt=###.# m";
constexpr std::string_view kHint = "PROBEER NU max OF mam";
constexpr std::string_view kProgressHead = "ampère mA/m  %";
constexpr std::string_view kProgressMask = "###.## ### ###";
// Said when there is nothing to compute on, instead of walking an empty grid.
constexpr std::string_view kNoGrid =
    "Geen meetveld: lees eerst een goed LUSVELD.LUS in (new, load of ted).";

constexpr float kSearchFrom = 0;     // A
constexpr float kSearchTo = 1000;    // A
constexpr float kFirstStep = 0.05f;  // A
constexpr float kFineMean = 90;      // mA/m: finer steps and every point above it
constexpr int kCoarseStride = 6;
constexpr float kTargetMean = 100;   // mA/m
constexpr float kNoMinimum = 100000;

bool IsInterruptKey(const std::string& key) { return key == con::kEsc || key == "\x03"; }

bool IsSearchWord(const std::string& word) { return word == "max" || word == "mam"; }

// Esc or Ctrl-C ended the computation: back to a clean title screen.
Outcome Interrupted(Lusveld& lv, std::string_view keyLeft) {
  lv.computation.lastKey = keyLeft;
  ShowTitleScreen(lv);
  return Outcome::interrupted;
}

// A masked line from the given column, kept within its row: a value too
// large for its mask widens the line by its "%" form, and what would then
// reach past column 79 is cut off rather than wrapped onto the next row (the
// status word on row 23). Like the masks, it writes its own characters only.
void PrintWithinRow(Lusveld& lv, int row, int column, std::string_view mask,
                    std::initializer_list<con::UsingValue> values) {
  con::Console& c = lv.con;
  const std::size_t room = static_cast<std::size_t>(80 - column);
  const std::string text = con::FirstChars(con::Using(mask, values), room);
  con::Locate(c, row, column);
  con::PrintText(c, text);
  con::Locate(c, row + 1, 1);
}

void ShowResultLines(Lusveld& lv) {
  con::Console& c = lv.con;
  const DesignState& d = lv.design;
  const ComputationState& s = lv.computation;
  const MeasuringField& f = lv.field;
  const GridExtremes& e = lv.extremes;
  PrintWithinRow(lv, 21, 1, kResultLine1,
                 {d.current, s.shownMean, s.shownPercentage, f.xMin, f.xMax, f.xStep});
  PrintWithinRow(lv, 22, 1, kResultLine2,
                 {e.fieldMin, e.minAt.x, e.minAt.y, e.fieldMax, e.maxAt.x, e.maxAt.y,
                  d.measuringHeight, d.counterField, d.perimeter});
  if (d.searchHint) {
    con::Locate(c, 1, 55);
    con::PrintText(c, kHint);
    con::EndLine(c);
  }
}

}  // namespace

Outcome RunFieldComputation(Lusveld& lv) {
  con::Console& c = lv.con;
  DesignState& d = lv.design;
  ComputationState& s = lv.computation;
  if (!lv.field.gridReady) {
    // No loop read yet, or a measuring field without height: a search would
    // only count nothing up to 1000 A.
    con::Locate(c, 24, 1);
    con::PrintText(c, std::string(79, ' '));
    con::Locate(c, 24, 1);
    con::PrintText(c, kNoGrid);
    return Outcome::failed;
  }
  // Until this computation has run to its end the table is not complete
  // (join waits for that).
  lv.results.resultsMode = ResultsMode::lookUp;
  for (;;) {
    lv.extremes.fieldMin = kNoMinimum;
    lv.extremes.fieldMax = 0;
    if (s.firstComputation) {
      con::ClearScreen(c);
      con::PrintText(c, kWait);
      con::EndLine(c);
    }
    con::Locate(c, 1, 1);
    // The status row is wiped first: a shorter word must not leave the end
    // of the previous one standing.
    con::Locate(c, 23, 1);
    con::PrintText(c, std::string(79, ' '));
    con::Locate(c, 23, 1);
    con::PrintText(c, d.commandWord);
    con::NextZone(c);
    con::PrintText(c, d.loopFileName);
    con::EndLine(c);
    if (d.tableValid && IsSearchWord(d.commandWord)) {
      if (SearchCurrent(lv, kSearchFrom, kSearchTo) == Outcome::interrupted) return Interrupted(lv, "");
    }
    const Outcome pass = GridPass(lv, d.current);
    if (pass == Outcome::interrupted) return Interrupted(lv, "");
    if (pass != Outcome::done) return pass;
    // The first pass has filled the table; now the search can run on it.
    if (!d.tableValid && IsSearchWord(d.commandWord)) {
      d.tableValid = true;
      s.firstComputation = false;
      continue;
    }
    break;
  }
  if (!d.tableValid) d.commandGiven = false;
  if (!d.commandGiven) SearchCurrent(lv, d.current, d.current);
  if (d.beepOn) {
    con::Beep(c);
    con::Beep(c);
  }
  s.firstComputation = false;
  d.tableValid = true;
  lv.results.resultsMode = ResultsMode::complete;
  // A key during the statistics: the table is whole, but the figures of this
  // current were not taken, so no result lines.
  if (IsInterruptKey(s.lastKey)) return Interrupted(lv, " ");
  if (lv.extremes.fieldMin == kNoMinimum) {
    // The result lines of an earlier current would stand under the advice.
    for (int row = 21; row <= 22; ++row) {
      con::Locate(c, row, 1);
      con::PrintText(c, std::string(79, ' '));
    }
    PrintWithinRow(lv, 20, 1, kTryMore, {d.current});
    return Outcome::done;
  }
  ShowResultLines(lv);
  return Outcome::done;
}

Outcome SearchCurrent(Lusveld& lv, float from, float to) {
  con::Console& c = lv.con;
  DesignState& d = lv.design;
  ComputationState& s = lv.computation;
  const float savedCurrent = d.current;
  int stride = d.commandGiven ? kCoarseStride : 1;
  float It = from;
  s.shownPercentage = -1;
  s.shownMean = -1;
  for (;;) {
    s.lastKey = con::InKey(c);
    if (IsInterruptKey(s.lastKey)) {
      d.current = savedCurrent;
      return Outcome::interrupted;
    }
    const Statistics st = StatisticsAtCurrent(lv, It, stride);
    if (!d.commandGiven) {
      s.shownPercentage = st.percentage;
      s.shownMean = st.mean;
      return Outcome::done;
    }
    if (d.commandWord == "mam" && st.mean > kTargetMean) {
      // Every field is proportional to the current: scale the first trial
      // past the target back onto it.
      s.shownPercentage = st.percentage;
      d.current = kTargetMean * It / st.mean;
      s.shownMean = kTargetMean;
      return Outcome::done;
    }
    // Only a higher share replaces the best so far: the lowest current of a
    // plateau wins.
    if (d.commandWord == "max" && st.percentage > s.shownPercentage) {
      s.shownPercentage = st.percentage;
      d.current = It;
      s.shownMean = st.mean;
    }
    float dI = kFirstStep;
    if (IsSearchWord(d.commandWord) && st.mean > kFineMean && st.percentage > 0) dI = It / st.percentage;
    if (st.mean > kFineMean) stride = 1;
    d.searchHint = false;
    con::Locate(c, 1, 66);
    con::PrintText(c, kProgressHead);
    con::EndLine(c);
    PrintWithinRow(lv, 2, 66, kProgressMask, {It, st.mean, st.percentage});
    if (st.mean > d.upperLimit) return Outcome::done;
    It = It + dI;
    if (!(It < to)) return Outcome::done;
  }
}

}  // namespace lusveld
