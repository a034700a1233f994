// The current-amplifier check: what the loop needs against what an amplifier
// of given unloaded output voltage offers, at 1000 Hz, 5000 Hz and at the
// amplifier's own corner frequency.
#include <cmath>
#include <string_view>

#include "console/screen.h"
#include "verstk/screenrows.h"
#include "verstk/verstk.h"

namespace verstk {
namespace {

constexpr float kSupplyDrop = 3;      // V
constexpr float kPeakFactor = 2.83f;  // supply volts per rms volt

constexpr std::string_view kNeededMask =
    "NODIG=====>###.# Veff (### V==  2x ### V==) bij #### W en ##.## Aeff max";
constexpr std::string_view kOfferedMask =
    "GEBODEN===>###.# Veff (### V==  2x ### V==) bij #### W en ##.## Aeff max";
constexpr std::string_view kCurrentsMask =
    "stroom  bij▒1000 Hz ##.## Aeff    ▒5000 Hz ##.## Aeff    ▒##### Hz ##.## Aeff";
constexpr std::string_view kFieldsMask =
    "veldsterkte▒         #### mA/m    ▒         #### mA/m    ▒          #### mA/m";
constexpr std::string_view kMoreLoops = "Meer lussen? N versterkers van 1/N x wattage.";
constexpr std::string_view kAvoidParallel =
    "Geef meer volt(menu P) of W of D om parallelle winding te voorkomen.         ";
constexpr std::string_view kTooSmall =
    "Versterker te klein. Meer volt of draadafstand(menu P), of w,W,d,D proberen. ";
constexpr float kLargeAmplifier = 100;  // W

constexpr std::array<std::string_view, 14> kPanel = {
    "          ╔═════════════════════════════════════════════════════════╗",
    "          ║ STROOMVERSTERKER,                         RINGLEIDING   ║",
    "          ╠═════════════════════════════════════════════════════════╣",
    "          ║ versterker ##.##Aeff###.#Veff(###W) kantelfreq###### Hz ║",
    "          ║ incl ###% reserve watt        ##.##mm2  afstand #.## m  ║",
    "          ║ STROOM-                           ┌──^──────────v─────┐ ║",
    "          ║ VERSTERKER                        │┌────────────^────┐│ ║",
    "          ║ ┌────────┐                        ││MEETHOOGTE##.## m││ ║",
    "          ║ │#### V==│─>──────────────────────││### wdg          ││ ║",
    "          ║ └────────┘─v──────────────────────│┤omtrek 1x ###.# m││ ║",
    "          ║   │ │    ##.## Aeff   (400mA/m)   │└─────────────────┘│ ║",
    "          ║  ingang  ###.# Veff(max ###.##)   └───Rlus──────L─────┘ ║",
    "          ║          ##.## Aeff   (100mA/m)   ###.## ohm #####.#µH  ║          ",
    "          ╚═════════════════════════════════════════════════════════╝",
};

constexpr int kMessageRow = 21;
constexpr int kHintRow = 25;  // free in this design: rows 22 to 24 belong to the key loop
constexpr int kRowWidth = 79;

void Row(con::Console& c, int row, std::string_view mask,
         std::initializer_list<con::UsingValue> values) {
  WriteUsingAt(c, row, 1, mask, values);
  con::EndLine(c);
}

// The field strength that current i gives: I1 through one turn gives 100 mA/m.
float Field(const Verstk& v, float i, float n) { return i / v.i1 * n * 100; }

void DrawCurrentPanel(con::Console& c, const Verstk& v) {
  const CurrentStep& s = v.cs;
  const float sq = std::sqrt(s.qr);
  for (std::size_t k = 0; k < kPanel.size(); ++k) {
    int row = static_cast<int>(k) + 1;
    switch (row) {
      case 4:
        Row(c, row, kPanel[k],
            {sq * s.i4, v.p.currentAmpVoltage, v.p.currentAmpVoltage * s.i4 * sq, s.f3});
        break;
      case 5: Row(c, row, kPanel[k], {v.p.reserve, s.model.a, s.model.as}); break;
      case 8: Row(c, row, kPanel[k], {v.hm}); break;
      case 9:
        Row(c, row, kPanel[k],
            {kPeakFactor * v.p.currentAmpVoltage + kSupplyDrop, std::fabs(s.w)});
        break;
      case 10: Row(c, row, kPanel[k], {v.u}); break;
      case 11: Row(c, row, kPanel[k], {sq * s.i4}); break;
      case 12: Row(c, row, kPanel[k], {s.vna, v.p.currentAmpVoltage}); break;
      case 13:
        Row(c, row, kPanel[k], {sq * s.i4 / 4, s.model.r, s.model.l * 1000000.0f});
        break;
      default:
        WriteAt(c, row, 1, kPanel[k]);
        con::EndLine(c);
    }
  }
  if (s.w <= -2) {
    WriteAt(c, 9, 56, " parallel");
  } else if (s.w >= 2) {
    WriteAt(c, 9, 56, " serie");
  }
}

}  // namespace

void CurrentDesignStep(con::Console& c, Verstk& v) {
  // Worked out on a copy: a step that fails leaves the last good one in place.
  CurrentStep s = v.cs;
  s.w = v.lw[v.m];
  s.model = ComputeLoopModel(v, v.m, v.g);
  const float r = s.model.r, l = s.model.l, n = s.model.n;
  const float vc = v.p.currentAmpVoltage;
  const float x1 = 2 * kPi * 1000 * l, x5 = 2 * kPi * 5000 * l;
  s.z1 = std::sqrt(r * r + x1 * x1);
  s.z5 = std::sqrt(r * r + x5 * x5);
  s.qr = 1 + v.p.reserve / 100;
  s.f3 = std::sqrt(std::fabs(vc * vc - 0.5f * r * r * s.qr * s.qr) /
                   (2 * kPi * kPi * s.qr * s.qr * l * l));
  const float x3 = 2 * kPi * s.f3 * l;
  s.z3 = std::sqrt(r * r + x3 * x3);
  s.i4 = 4 * v.i1 / n;
  const float sq = std::sqrt(s.qr);
  s.v1a = sq * v.i1 / n * 4 * s.z1;
  s.v5a = sq * v.i1 / n * 0.707f * s.z5;
  s.vna = s.v5a > s.v1a ? s.v5a : s.v1a;
  s.needed1k = s.vna / s.z1;
  s.needed5k = s.vna / s.z5;
  s.neededF3 = s.vna / s.z3;
  s.offered1k = vc / s.z1;
  s.offered5k = vc / s.z5;
  s.offeredF3 = vc / s.z3;
  s.pwa = vc * 4 * v.i1 * s.qr / n;
  const float neededSupply = kPeakFactor * s.vna + kSupplyDrop;
  const float offeredSupply = kPeakFactor * vc + kSupplyDrop;
  const float neededWatt = s.vna * 4 * v.i1 * s.qr / n;
  const float fields[6] = {Field(v, s.needed1k, n),  Field(v, s.needed5k, n),
                           Field(v, s.neededF3, n),  Field(v, s.offered1k, n),
                           Field(v, s.offered5k, n), Field(v, s.offeredF3, n)};
  RequireFinite({s.z1, s.z5, s.qr, s.f3, s.z3, s.i4, s.v1a, s.v5a, s.vna, s.needed1k,
                 s.needed5k, s.neededF3, s.offered1k, s.offered5k, s.offeredF3, s.pwa,
                 neededSupply, neededWatt, fields[0], fields[1], fields[2], fields[3],
                 fields[4], fields[5], vc * s.i4 * sq});
  v.cs = s;

  Row(c, 15, kNeededMask, {s.vna, neededSupply, neededSupply / 2, neededWatt, s.vna / s.z1});
  Row(c, 16, kCurrentsMask, {s.needed1k, s.needed5k, s.f3, s.neededF3});
  Row(c, 17, kFieldsMask, {fields[0], fields[1], fields[2]});
  BlankAt(c, 22, 1, kRowWidth);
  const bool parallel = s.w <= -2;
  const bool large = s.pwa > kLargeAmplifier;
  // Row 22 is the key loop's status row, so the hints stand on row 25; when
  // both apply the wattage hint takes row 21, where the too-small message
  // and the trace line have the last word.
  if (parallel && large) WriteAt(c, kMessageRow, 1, kMoreLoops);
  Row(c, 18, kOfferedMask, {vc, offeredSupply, offeredSupply / 2, s.pwa, vc / s.z1});
  Row(c, 19, kCurrentsMask, {s.offered1k, s.offered5k, s.f3, s.offeredF3});
  Row(c, 20, kFieldsMask, {fields[3], fields[4], fields[5]});
  DrawCurrentPanel(c, v);
  TraceStep(c, v, "Z5 & Z1");
  if (vc < s.vna) WriteAt(c, kMessageRow, 1, kTooSmall);
  BlankAt(c, kHintRow, 1, kRowWidth);
  if (parallel) {
    WriteAt(c, kHintRow, 1, kAvoidParallel);
  } else if (large) {
    WriteAt(c, kHintRow, 1, kMoreLoops);
  }
}

}  // namespace verstk
