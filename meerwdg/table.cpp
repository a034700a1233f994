// SPDX-License-Identifier: GPL-3.0-or-later
// MEERWDG's results table: the rows of both amplifier types, each
// recomputed from the calculation for its own arrangement and spacing.
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/text/format.h"
#include "meerwdg/meerwdg.h"

namespace meerwdg {
namespace {

constexpr std::string_view kNeighbourMask =
    "Berekening L is #.### maal door de samenvallende ##.# m op afstand #.##### m";
constexpr std::string_view kVoltageHeading =
    "Rver Rcor Rlus  L (uH) Hz_-3dB 4xAeff  W k=#.### ##.# x ##.# m  #.## mm2 #.## mm";
constexpr std::string_view kVoltageRowStart = "##.# ##.# ##.# ####.## ###### #.## #### ";
constexpr std::string_view kCurrentLegend =
    "mA/m mA/m <== veldsterkte moet bij 1 kHz 400 mA/m en bij 5 kHz minimaal 71 mA/m";
constexpr std::string_view kCurrentHeading =
    "1kHz 5kHz Rlus  L (uH) Hz_-3dB 4xAeff  W k=#.### ##.# x ##.# m  #.## mm2 #.## mm";
constexpr std::string_view kCurrentRowStart = "#### #### ##.# ####.## ###### #.## #### ";

constexpr std::string_view kTooSmall =
    "GEEN TABEL: de lus is te klein voor deze draad (zelfinductie niet positief).";
constexpr std::string_view kTooSmallHint = "Kies dunner draad, of begin opnieuw met <S> en een grotere lus.";
constexpr std::string_view kNotComputable = "GEEN TABEL: met deze waarden is de tabel niet te berekenen.";
constexpr std::string_view kNotComputableHint = "Kies andere waarden, of begin opnieuw met <S>.";
constexpr std::string_view kNeighbourTooClose =
    "GEEN TABEL: de naaste lus ligt te dichtbij of loopt te lang mee (1 + kn <= 0).";

// Which spacing a row's windings lie at.
enum class Lay { SideBySide, Cable };
// What the row's last column holds.
enum class Last { CurrentAndHeight, VoltageAndHeight, Spacing, OuterSpacing, CableSpacing, None };

struct RowPlan {
  std::string_view tail;  // the mask after the common row start
  float n;                // arrangement
  Lay lay;
  Last last;
  bool stereo;  // two windings, each on an amplifier of its own
};

constexpr std::array<RowPlan, 9> kVoltageRows = {{
    {"afstand 1x nom stroom #.## amp H=##.# m", 1.0f, Lay::SideBySide, Last::CurrentAndHeight, false},
    {"#.##### 1x versterker 1 (stereo set)", 0.5f, Lay::SideBySide, Last::Spacing, true},
    {"idem    1x versterker 2", 0.5f, Lay::SideBySide, Last::None, true},
    {"#.##### 2x serie", 2.0f, Lay::SideBySide, Last::Spacing, false},
    {"#.##### 2x parallel", 0.5f, Lay::SideBySide, Last::Spacing, false},
    {"#.##### 2x serie in 1 kabel ", 2.0f, Lay::Cable, Last::CableSpacing, false},
    {"#.##### 3x serie", 3.0f, Lay::SideBySide, Last::OuterSpacing, false},
    {"#.##### 3x parallel", 1.0f / 3.0f, Lay::SideBySide, Last::OuterSpacing, false},
    {"#.##### 3x serie in 1 kabel", 3.0f, Lay::Cable, Last::CableSpacing, false},
}};

constexpr std::array<RowPlan, 7> kCurrentRows = {{
    {"afstand 1x max spann ### Veff  H=##.# m", 1.0f, Lay::SideBySide, Last::VoltageAndHeight, false},
    {"#.##### 2x serie", 2.0f, Lay::SideBySide, Last::Spacing, false},
    {"#.##### 2x parallel", 0.5f, Lay::SideBySide, Last::Spacing, false},
    {"#.##### 2x serie in 1 kabel ", 2.0f, Lay::Cable, Last::CableSpacing, false},
    {"#.##### 3x serie", 3.0f, Lay::SideBySide, Last::OuterSpacing, false},
    {"#.##### 3x parallel", 1.0f / 3.0f, Lay::SideBySide, Last::OuterSpacing, false},
    {"#.##### 3x serie in 1 kabel", 3.0f, Lay::Cable, Last::CableSpacing, false},
}};

// One line of the table, ready for its mask.
struct Row {
  std::string mask;
  std::array<float, 9> values{};
  int count = 0;
  float ltot = 0;  // uH, checked before anything is written
};

bool IsThreeWindings(float n) { return n > 2.5f || n < kThird; }

// One PrintUsing of the whole line: a value too wide for its field makes the
// line longer, and it must then wrap as one text.
void PrintRow(con::Console& c, const Row& r) {
  const auto& v = r.values;
  switch (r.count) {
    case 7: con::PrintUsing(c, r.mask, {v[0], v[1], v[2], v[3], v[4], v[5], v[6]}); break;
    case 8: con::PrintUsing(c, r.mask, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}); break;
    default: con::PrintUsing(c, r.mask, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]}); break;
  }
  con::EndLine(c);
}

// The rows of the table in order. Each recomputes its inductances for its
// own spacing, as the windings of that row lie.
template <std::size_t N>
std::array<Row, N> BuildRows(Amplifier type, const std::array<RowPlan, N>& plans, const TableInputs& in,
                             const WireResult& wire, float kn) {
  const float s = in.spacing;
  const float d = wire.diameter;
  const float Rlus = wire.resistance;
  const float Rcor = in.rcor;
  const float I = in.current;
  const float Vmax = in.vmax;
  std::array<Row, N> rows{};
  for (std::size_t i = 0; i < N; ++i) {
    const RowPlan& p = plans[i];
    Row& r = rows[i];
    r.mask = std::string(type == Amplifier::Voltage ? kVoltageRowStart : kCurrentRowStart);
    r.mask += p.tail;
    const float spacing = p.lay == Lay::Cable ? 2 * d : s;
    // Three side by side: the outer pair lies twice as far apart; cable
    // cores are all equally far from each other.
    const float outer = IsThreeWindings(p.n) && p.lay == Lay::SideBySide ? 2 * s : spacing;
    const WindingResult w = WindingInductances(in.width, in.length, d, spacing, outer);
    const float Ltot = ArrangementInductance(p.n, w.l1, w.m, w.m13, kn);
    r.ltot = Ltot;
    // 4xAeff: the peak current each amplifier delivers. Windings in series
    // share one current; parallel ones take the whole of it together.
    const float peak = 4 * I / (p.n >= 1 ? p.n : 1.0f);
    auto& v = r.values;
    if (type == Amplifier::Voltage) {
      if (p.stereo) {
        // Each amplifier drives one winding that feels the other: L1 + M.
        v[0] = Rlus + Rcor;
        v[1] = Rcor;
        v[2] = Rlus;
        v[3] = 2 * Ltot;
        v[4] = CutOffFrequency(type, 1.0f, Rlus, Rcor, v[3], I, Vmax);
        v[5] = 4 * I / 2;
        v[6] = 16 * (I / 2) * (I / 2) * (Rcor + Rlus);
      } else if (p.n == 1.0f) {
        v[0] = Rlus + Rcor;
        v[1] = Rcor;
        v[2] = Rlus;
        v[3] = Ltot;
        v[4] = CutOffFrequency(type, p.n, Rlus, Rcor, Ltot, I, Vmax);
        v[5] = peak;
        v[6] = 16 * I * I * (Rcor + Rlus);
      } else if (p.n > 1) {
        v[0] = p.n * (Rlus + Rcor);
        v[1] = p.n * Rcor;
        v[2] = p.n * Rlus;
        v[3] = Ltot;
        v[4] = CutOffFrequency(type, p.n, Rlus, Rcor, Ltot, I, Vmax);
        v[5] = peak;
        v[6] = 16 * (I / p.n) * (I / p.n) * (p.n * Rlus + p.n * Rcor);
      } else {
        const float parts = p.n < kThird ? 3.0f : 2.0f;
        v[0] = (Rlus + Rcor) / parts;
        v[1] = Rcor / parts;
        v[2] = Rlus / parts;
        v[3] = Ltot;
        v[4] = CutOffFrequency(type, p.n, Rlus, Rcor, Ltot, I, Vmax);
        v[5] = peak;
        v[6] = 16 * I * I * (Rlus / parts + Rcor / parts);
      }
    } else {
      v[0] = FieldAt(1000, p.n, Rlus, Ltot, I, Vmax);
      v[1] = FieldAt(5000, p.n, Rlus, Ltot, I, Vmax);
      v[2] = p.n >= 1 ? p.n * Rlus : Rlus / (p.n < kThird ? 3.0f : 2.0f);
      v[3] = Ltot;
      v[4] = CutOffFrequency(type, p.n, Rlus, Rcor, Ltot, I, Vmax);
      v[5] = peak;
      v[6] = peak * Vmax;
    }
    switch (p.last) {
      case Last::CurrentAndHeight:
        v[7] = I;
        v[8] = in.height;
        r.count = 9;
        break;
      case Last::VoltageAndHeight:
        v[7] = Vmax;
        v[8] = in.height;
        r.count = 9;
        break;
      case Last::Spacing:
        v[7] = s;
        r.count = 8;
        break;
      case Last::OuterSpacing:
        v[7] = 2 * s;
        r.count = 8;
        break;
      case Last::CableSpacing:
        v[7] = 2 * d;
        r.count = 8;
        break;
      case Last::None: r.count = 7; break;
    }
  }
  return rows;
}

bool Finite(std::initializer_list<float> values) {
  for (float v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

template <std::size_t N>
bool RowsSound(const std::array<Row, N>& rows) {
  for (const Row& r : rows) {
    // An inductance of 0 or less has no cut-off frequency worth showing.
    if (!(r.ltot > 0) || !std::isfinite(r.ltot)) return false;
    for (int i = 0; i < r.count; ++i) {
      if (!std::isfinite(r.values[i])) return false;
    }
  }
  return true;
}

void Refuse(con::Console& c, std::string_view message, std::string_view hint) {
  con::PrintLine(c, message);
  con::PrintLine(c, hint);
  con::PrintLine(c);
}

}  // namespace

bool PrintResultTable(con::Console& c, Amplifier type, TableInputs& in) {
  const WireResult wire = WireData(in.crossSection, in.width, in.length);
  const float d = wire.diameter;
  const WindingResult heading = WindingInductances(in.width, in.length, d, in.spacing, in.spacing);
  // A loop a few wire diameters across has ln(2 W / d) near or below zero:
  // no inductance, and every frequency below would divide by it.
  if (!(heading.l1 > 0) || !std::isfinite(heading.l1)) {
    Refuse(c, kTooSmall, kTooSmallHint);
    return false;
  }
  const float kn = NeighbourFactor(in.coinciding, in.distance, in.width, in.length, d);
  // A neighbour close by with the opposite current over most of the
  // perimeter takes away more than the loop's own inductance: every L would
  // be zero or negative; the message names the neighbour as the cause, so
  // that the user knows which answer to change.
  if (std::isfinite(kn) && !(1 + kn > 0)) {
    Refuse(c, kNeighbourTooClose, kNotComputableHint);
    return false;
  }

  bool sound = Finite({kn, heading.k, 1 + kn});
  std::array<Row, 9> voltageRows{};
  std::array<Row, 7> currentRows{};
  if (type == Amplifier::Voltage) {
    voltageRows = BuildRows(type, kVoltageRows, in, wire, kn);
    sound = sound && RowsSound(voltageRows);
  } else {
    currentRows = BuildRows(type, kCurrentRows, in, wire, kn);
    sound = sound && RowsSound(currentRows);
  }
  if (!sound) {
    Refuse(c, kNotComputable, kNotComputableHint);
    return false;
  }

  if (kn != 0) {
    con::PrintUsing(c, kNeighbourMask, {1 + kn, in.coinciding, in.distance});
    con::EndLine(c);
  }
  if (type == Amplifier::Voltage) {
    con::PrintUsing(c, kVoltageHeading, {heading.k, in.length, in.width, in.crossSection, 1000 * d});
    con::EndLine(c);
    for (const Row& r : voltageRows) PrintRow(c, r);
  } else {
    con::PrintLine(c, kCurrentLegend);
    con::PrintUsing(c, kCurrentHeading, {heading.k, in.length, in.width, in.crossSection, 1000 * d});
    con::EndLine(c);
    for (const Row& r : currentRows) PrintRow(c, r);
  }
  // The key line that follows sits on row 24, where the last row would
  // otherwise stand; a blank line keeps that row readable (and printable).
  con::PrintLine(c);
  return true;
}

}  // namespace meerwdg
