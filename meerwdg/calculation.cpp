// The calculation behind MEERWDG's table: field and nominal current of the
// rectangle, wire, inductances of the arrangements, the neighbouring loop,
// cut-off frequency and the field a current amplifier still reaches.
// Every intermediate is a float, in the order of the hand calculations.
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/conductor.h"
#include "console/format.h"
#include "meerwdg/meerwdg.h"

namespace meerwdg {
namespace {

constexpr float kResistivity = 0.01717f;   // ohm mm2 / m, copper
constexpr float kReferenceField = 70.71f;  // mA/m, 50 sqrt 2
constexpr float kTargetMean = 100.0f;      // mA/m
constexpr float kFieldCeiling = 400.0f;    // mA/m, the peak a current amplifier needs to reach
constexpr float kThird = 1.0f / 2.9f;      // an arrangement n below this is three in parallel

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
constexpr std::string_view kTooSmallHint =
    "Kies dunner draad, of begin opnieuw met <S> en een grotere lus.";
constexpr std::string_view kNotComputable =
    "GEEN TABEL: met deze waarden is de tabel niet te berekenen.";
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
    {"afstand 1x nom stroom #.## amp H=##.# m", 1.0f, Lay::SideBySide, Last::CurrentAndHeight,
     false},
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
    {"afstand 1x max spann ### Veff  H=##.# m", 1.0f, Lay::SideBySide, Last::VoltageAndHeight,
     false},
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
    case 7:
      con::PrintUsing(c, r.mask, {v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
      break;
    case 8:
      con::PrintUsing(c, r.mask, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
      break;
    default:
      con::PrintUsing(c, r.mask, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]});
      break;
  }
  con::EndLine(c);
}

// The rows of the table in order. Each recomputes its inductances for its
// own spacing, as the windings of that row lie.
template <std::size_t N>
std::array<Row, N> BuildRows(Amplifier type, const std::array<RowPlan, N>& plans,
                             const TableInputs& in, const WireResult& wire, float kn) {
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
      case Last::None:
        r.count = 7;
        break;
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

float Pi() { return 4.0f * std::atan(1.0f); }

float RectangleField(float W, float Len, float H, float x, float y) {
  const float pi = Pi();
  // Corners (0,0) (0,Len) (W,Len) (W,0): for each side the distance from the
  // point to its foot on the side, and from the side's first corner to that foot.
  float field = 0;
  field += con::SideField(x, y, Len, H, pi);
  field += con::SideField(Len - y, x, W, H, pi);
  field += con::SideField(W - x, Len - y, Len, H, pi);
  field += con::SideField(y, W - x, W, H, pi);
  return field;
}

NominalCurrentResult NominalCurrent(float W, float Len, float H) {
  NominalCurrentResult r;
  r.centreField = RectangleField(W, Len, H, W / 2, Len / 2);
  // One measuring height in from the long side; a loop narrower than 2 H
  // has no such point but its centre.
  r.sideField = RectangleField(W, Len, H, std::fmin(H, W / 2), Len / 2);
  const float i0 = kReferenceField / r.centreField;
  r.mean = (r.sideField * i0 + kReferenceField) / 2;
  r.current = r.mean >= kTargetMean ? i0 : i0 * kTargetMean / r.mean;
  return r;
}

WireResult WireData(float A, float W, float Len) {
  WireResult r;
  r.diameter = 2 * std::sqrt(A / (Pi() * 1.0e6f));
  r.resistance = kResistivity * (2 * Len + 2 * W) / A;
  return r;
}

float TwoWireInductance(float a, float P, float d) {
  return 0.4f * P * (std::log(2 * a / d) - a / P + 0.25f);
}

WindingResult WindingInductances(float W, float Len, float d, float spacing, float outerSpacing) {
  WindingResult r;
  // The long sides are a pair W apart, the short sides a pair Len apart.
  r.l1 = TwoWireInductance(W, Len, d) + TwoWireInductance(Len, W, d);
  // Two windings a apart differ by a two-wire line of the whole perimeter.
  auto mutual = [&](float a) {
    const float m = (2 * r.l1 - TwoWireInductance(a, 2 * (Len + W), d)) / 2;
    return m < 0 ? 0.0f : m;
  };
  r.m = mutual(spacing);
  r.m13 = mutual(outerSpacing);
  r.k = r.m / r.l1;
  return r;
}

float ArrangementInductance(float n, float L1, float M, float M13, float kn) {
  float Ltot;
  if (n < kThird) {
    // The outer windings see L1 + M + M13, the middle one L1 + 2 M.
    Ltot = 1 / (1 / (L1 + M + M13) + 1 / (L1 + 2 * M) + 1 / (L1 + M + M13));
  } else if (n < 1) {
    Ltot = 1 / (1 / (L1 + M) + 1 / (L1 + M));
  } else if (n < 1.5f) {
    Ltot = L1;
  } else if (n < 2.5f) {
    Ltot = 2 * L1 + 2 * M;
  } else {
    Ltot = 3 * L1 + 4 * M + 2 * M13;
  }
  return Ltot * (1 + kn);
}

float NeighbourFactor(float C, float& D, float W, float Len, float d) {
  if (C == 0) return 0;
  if (D == 0) D = 2 * d;
  // The neighbour counts as one more winding at distance D, over the part of
  // the perimeter it runs alongside.
  const WindingResult w = WindingInductances(W, Len, d, D, D);
  const float Mn = C * w.m / (2 * Len + 2 * W);
  return Mn / w.l1;
}

float CutOffFrequency(Amplifier type, float n, float Rlus, float Rcor, float Ltot, float I,
                      float Vmax) {
  const float pi = Pi();
  if (type == Amplifier::Voltage) return n * (Rcor + Rlus) / (2 * pi * Ltot * 1.0e-6f);
  const float m = n >= 1 ? n : 1.0f;
  return (0.1f * m / I) * (1 / 0.0707f - m * Rlus / Vmax) * Vmax / (2 * pi * Ltot / 1.0e6f);
}

float FieldAt(float f, float n, float Rlus, float Ltot, float I, float Vmax) {
  const float pi = Pi();
  const float m = n >= 1 ? n : 1.0f;
  // (2 pi f L)^2 with L in uH: 4 pi^2 L^2 / 10^6 at 1 kHz, 100 pi^2 L^2 / 10^6 at 5 kHz.
  const float factor = 4 * (f / 1000) * (f / 1000);
  const float Z = std::sqrt((n * Rlus) * (n * Rlus) + factor * pi * pi * Ltot * Ltot / 1.0e6f);
  const float H = 100 * (Vmax / Z) / (I / m);
  return H > kFieldCeiling ? kFieldCeiling : H;
}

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
    con::PrintUsing(c, kVoltageHeading,
                    {heading.k, in.length, in.width, in.crossSection, 1000 * d});
    con::EndLine(c);
    for (const Row& r : voltageRows) PrintRow(c, r);
  } else {
    con::PrintLine(c, kCurrentLegend);
    con::PrintUsing(c, kCurrentHeading,
                    {heading.k, in.length, in.width, in.crossSection, 1000 * d});
    con::EndLine(c);
    for (const Row& r : currentRows) PrintRow(c, r);
  }
  // The key line that follows sits on row 24, where the last row would
  // otherwise stand; a blank line keeps that row readable (and printable).
  con::PrintLine(c);
  return true;
}

}  // namespace meerwdg
