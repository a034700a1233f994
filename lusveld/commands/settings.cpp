// SPDX-License-Identifier: GPL-3.0-or-later
// Height and counter-field, sign mode, rotation and bell.
#include "lusveld/commands/settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "console/screen/screen.h"
#include "fieldengine/grid.h"
#include "lusveld/commands/title.h"

namespace lusveld {

namespace {

// These nine lines fill rows 1 to 9 after the clear, and the dialogue writes from row 11 on, so
// only one more line fits before the questions overwrite the text.
constexpr std::array<std::string_view, 9> kHeightIntro = {
    "Probeer meer meethoogtes met functie max of mam voor maximum percentage ok !",
    "Tip:neem h die 10% van de lusbreedte is.(Andersom: lusbreedte mag 10 x h zijn).",
    "Dus:een brede lus heeft meer meethoogte nodig voor goede veldsterkteverdeling.",
    "Doe na elke verandering max of mam functie.",
    " ",
    "Opgeven van een vast tegenveld (mA/m) bij betonwapening.",
    "Het vaste tegenveld blijft evenredig met de lusstroom maar",
    "moet handmatig worden aangepast bij andere meethoogte,",
    "als de lus op andere afstand van vloer of plafond ligt.",
};
constexpr std::string_view kHeightWas = "Meethoogte was   ###.## m";
constexpr std::string_view kHeightQuestion = "Meethoogte h in meter : ";
constexpr std::string_view kHeightTooLarge = "h mag niet te groot zijn";
constexpr std::string_view kHeightNow = "Meethoogte is nu ###.## m";
constexpr std::string_view kCounterWas = "Vaste tegenveld door betonwapening is ### mA/m";
constexpr std::string_view kCounterQuestion = "Nieuw tegenveld (ong 20-50 mA/m) is  : ";
constexpr std::string_view kCounterTooLarge = "Tegenveld mag niet te groot zijn";
constexpr std::string_view kCounterNow = "Tegenveld is nu ### mA/m";
constexpr std::string_view kCleared = "Alle berekeningen zijn nu uitgewist.";
constexpr std::string_view kAbsolute =
    "NU alle + en - veldsterktes(alleen in de eventueel aanwezige stoelvakken)";
constexpr std::string_view kPositive = "NU alleen + veldsterktes. Kijk ook eens met negatieve stroom ! ";

constexpr float kKeep = 999;           // the answer that keeps the value in force
constexpr float kMaxHeight = 30;       // m
// A warning only: a counter-field of 61 is stored and the message shown, while a height above 30
// is refused and asked again.
constexpr float kCounterWarning = 60;  // mA/m
constexpr double kPause = 5;           // s, to read the outcome before the map comes

// A question asked again on its row: the earlier answer must not show
// through behind a shorter new one.
void WipeRow(Lusveld& lv, int row) {
  con::Locate(lv.con, row, 1);
  // One column short of the full row, so that the cursor does not run on to the next one. It is
  // left behind the blanks, and the caller has to place it again before asking.
  con::PrintText(lv.con, std::string(79, ' '));
}

}  // namespace

void AskHeightAndCounterField(Lusveld& lv) {
  con::Console& c = lv.con;
  DesignState& d = lv.design;
  con::ClearScreen(c);
  for (std::string_view line : kHeightIntro) con::PrintLine(c, line);
  // Kept for the whole dialogue: an answer of 0 falls back on it, and the comparison at the end
  // decides whether the results still hold.
  const float oldHeight = d.measuringHeight;
  const float oldCounterField = d.counterField;

  for (bool again = false;; again = true) {
    con::Locate(c, 11, 1);
    con::PrintUsing(c, kHeightWas, {d.measuringHeight});
    con::EndLine(c);
    if (again) WipeRow(lv, 12);
    con::Locate(c, 12, 1);
    // The sign is dropped, so -1.5 is taken as 1.5.
    float h = std::fabs(con::InputNumber(c, kHeightQuestion));
    if (h == 0) h = oldHeight;
    // Tested before the limit, which would otherwise refuse 999 as too large.
    if (h == kKeep) break;
    if (h > kMaxHeight) {
      con::PrintLine(c, kHeightTooLarge);
      continue;
    }
    d.measuringHeight = h;
    break;
  }

  for (bool again = false;; again = true) {
    con::Locate(c, 13, 1);
    con::PrintUsing(c, kHeightNow, {d.measuringHeight});
    con::Locate(c, 15, 1);
    con::PrintUsing(c, kCounterWas, {d.counterField});
    if (again) WipeRow(lv, 16);
    con::Locate(c, 16, 1);
    float t = std::fabs(con::InputNumber(c, kCounterQuestion));
    if (t == 0) t = oldCounterField;
    if (t == kKeep) continue;
    d.counterField = t;
    if (t > kCounterWarning) {
      con::EndLine(c);
      con::PrintLine(c, kCounterTooLarge);
    }
    break;
  }
  con::Locate(c, 17, 1);
  con::PrintUsing(c, kCounterNow, {d.counterField});

  // Typing the old height again keeps the results, and so does a change of the counter-field
  // alone.
  if (d.measuringHeight != oldHeight) {
    // Makes the next result lines advise max or mam, until such a search has run.
    d.searchHint = true;
    ClearResults(lv, FieldsClearedBy(lv.command));
    // Row 13 still shows the new height; this longer text covers that line completely.
    con::Locate(c, 13, 1);
    con::PrintText(c, kCleared);
  }
  con::Delay(c, kPause);
  con::ClearScreen(c);
}

void SetFieldSignMode(Lusveld& lv) {
  DesignState& d = lv.design;
  if (lv.command == Command::abs) d.absoluteMode = true;
  if (lv.command == Command::nor) d.absoluteMode = false;
  // The title comes first because it clears the screen and would wipe the message.
  ShowTitleScreen(lv);
  con::Locate(lv.con, 21, 1);
  con::PrintLine(lv.con, d.absoluteMode ? kAbsolute : kPositive);
}

bool RotateDrawing(Lusveld& lv) {
  // Before any loop was read the table holds no drawing; turning it would
  // write a file of zeros over the user's loop file.
  if (lv.loop.loopRowCount == 0) return false;
  // The stored results belong to the drawing as it stood before the turn.
  ClearResults(lv, FieldsClearedBy(lv.command));
  DesignState& d = lv.design;
  d.rotationAngle += 90;
  // The angle runs 0, 90, 180, 270 and back to 0; while it is not 0, the point query warns that X
  // and Y differ.
  if (d.rotationAngle >= 360) d.rotationAngle = 0;
  auto& rows = lv.loop.rows;
  int last = 0;  // the last row turned
  float minX = 999999, minY = 999999;
  // The end row is left unturned, so its marker still closes the table; the row limit ends the
  // walk when there is no marker.
  for (int k = 1; k <= kLoopRows && rows[k].x != kEndX; ++k) {
    const Point old = rows[k];
    // A loop 4 m wide and 10 m high has its corner (4, 10) turned to (10, -4), below the X axis.
    rows[k] = {old.y, -old.x};
    minX = std::min(minX, rows[k].x);
    minY = std::min(minY, rows[k].y);
    last = k;
  }
  // A second pass, because the minima are known only after every row is turned. With minY = -4 the
  // corner (10, -4) moves to (10, 0), and the loop is now 10 m wide and 4 m high.
  for (int k = 1; k <= last; ++k) {
    rows[k].x -= minX;
    rows[k].y -= minY;
  }
  return true;
}

void ToggleBeep(Lusveld& lv) {
  DesignState& d = lv.design;
  if (!d.beepOn) {
    d.beepOn = true;
    // Two rings, the same signal a finished computation gives.
    con::Beep(lv.con);
    con::Beep(lv.con);
  } else {
    d.beepOn = false;
  }
}

}  // namespace lusveld
