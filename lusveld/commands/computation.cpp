// SPDX-License-Identifier: GPL-3.0-or-later
// The field computation on the screen.
#include "lusveld/commands/computation.h"

#include <string>
#include <string_view>

#include "console/screen/screen.h"
#include "fieldengine/computation.h"
#include "fieldengine/grid.h"
#include "lusveld/commands/enginescreen.h"
#include "lusveld/commands/title.h"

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
// Said when there is nothing to compute on, instead of walking an empty grid.
constexpr std::string_view kNoGrid = "Geen meetveld: lees eerst een goed LUSVELD.LUS in (new, load of ted).";

constexpr float kSearchFrom = 0;   // A
constexpr float kSearchTo = 1000;  // A
constexpr float kNoMinimum = 100000;

// Esc or Ctrl-C ended the computation: back to a clean title screen.
Outcome Interrupted(Lusveld& lv) {
  ShowTitleScreen(lv);
  return Outcome::interrupted;
}

// The search a command word asks for; without one, only the statistics.
CurrentSearch SearchOf(const Lusveld& lv) {
  if (!lv.commandGiven) return CurrentSearch::none;
  return lv.command == Command::mam ? CurrentSearch::mam : CurrentSearch::max;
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
                 {e.fieldMin, e.minAt.x, e.minAt.y, e.fieldMax, e.maxAt.x, e.maxAt.y, d.measuringHeight,
                  d.counterField, d.perimeter});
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
  TableState& table = lv.results.state;
  table = WorkedOn(table);
  const PassHooks hooks = ScreenHooks(lv);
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
    con::PrintText(c, lv.commandWord);
    con::NextZone(c);
    con::PrintText(c, d.loopFileName);
    con::EndLine(c);
    if (IsValid(table) && IsSearch(lv.command)) {
      if (SearchCurrent(lv, kSearchFrom, kSearchTo, SearchOf(lv), hooks) == Outcome::interrupted)
        return Interrupted(lv);
    }
    const Outcome pass = GridPass(lv, d.current, hooks);
    if (pass == Outcome::interrupted) return Interrupted(lv);
    if (pass != Outcome::done) return pass;
    // The first pass has filled the table; now the search can run on it.
    if (!IsValid(table) && IsSearch(lv.command)) {
      table = TableState::valid;
      s.firstComputation = false;
      continue;
    }
    break;
  }
  if (!IsValid(table)) lv.commandGiven = false;
  bool statisticsTaken = true;
  if (!lv.commandGiven)
    statisticsTaken = SearchCurrent(lv, d.current, d.current, CurrentSearch::none, hooks) == Outcome::done;
  if (d.beepOn) {
    con::Beep(c);
    con::Beep(c);
  }
  s.firstComputation = false;
  table = TableState::complete;
  // A key during the statistics: the table is whole, but the figures of this
  // current were not taken, so no result lines.
  if (!statisticsTaken) return Interrupted(lv);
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

}  // namespace lusveld
