// SPDX-License-Identifier: GPL-3.0-or-later
#include "zalgalm/zalgalm.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/files/textfile.h"
#include "console/text/cp437.h"
#include "console/text/format.h"

namespace zalgalm {
namespace {

// What the user chose at a key line.
enum class KeyChoice { Stop, NewStart, GoOn };

constexpr std::string_view kTitle = "                                ZALGALM.EXE";
constexpr std::string_view kBanner =
    "▒▒▒              Bepalen van nagalmtijd (-60dB) in een ruimte.              ▒▒▒";
constexpr std::string_view kCredit =
    "▒▒▒              Ontwerp en programma: Werkgroep Ringleidingen              ▒▒▒";

struct FormLine {
  int row;
  std::string_view text;
};
constexpr std::array<FormLine, 5> kMaterialTable = {{
    {6, "               DIVERSE MATERIAALSOORTEN MET ABSORBTIE COEFFICIENT"},
    {7, "Absorbtie-  ▓▓ Hout   0.1  Steen/beton 0.04  Akoestisch paneel  0.75 ▓▓ per"},
    {8, "coefficient ▓▓ Tapijt 0.3  Gordijnen   0.35  Zittend persoon 1x 0.50 ▓▓  m2"},
    {10, "ZAALWANDEN MATERIAAL    PROCENTUEEL IN ANDERE MATERIAALSOORT"},
    {11, "Absorbtie coefficient   waarvan %  met absorbtie coefficient => geeft absorptie"},
}};

// Row 4: the dimensions.
constexpr int kDimensionRow = 4;
constexpr int kHeightColumn = 1;
constexpr int kLengthColumn = 22;
constexpr int kWidthColumn = 44;
constexpr int kVolumeColumn = 66;
constexpr std::string_view kHeightMask = "Hoogte  zaal :##.##";
constexpr std::string_view kHeightPrompt = "Hoogte  zaal : ";
constexpr std::string_view kLengthMask = "Lengte  zaal :##.##";
constexpr std::string_view kLengthPrompt = "Lengte  zaal : ";
constexpr std::string_view kWidthMask = "Breedte zaal :##.##";
constexpr std::string_view kWidthPrompt = "Breedte zaal : ";
constexpr std::string_view kVolumeMask = "is ####.## m3";

// Rows 12 to 17: the six surfaces, each with three fields and its absorption.
constexpr int kFirstSurfaceRow = 12;
constexpr int kCoefficientColumn = 1;
constexpr int kPercentageColumn = 28;
constexpr int kOtherColumn = 40;
constexpr int kAbsorptionColumn = 70;

struct SurfaceRow {
  std::string_view label;        // also the prompt of the coefficient
  std::string_view percentMask;  // the ceiling's has no trailing blank
};
constexpr std::array<SurfaceRow, kSurfaceCount> kSurfaceRows = {{
    {"plafond     coeff  : ", "% : ##"},
    {"vloer       coeff  : ", "% : ## "},
    {"lange zijde 1 coeff: ", "% : ## "},
    {"lange zijde 2 coeff: ", "% : ## "},
    {"korte zijde 1 coeff: ", "% : ## "},
    {"korte zijde 2 coeff: ", "% : ## "},
}};
constexpr std::string_view kCoefficientField = "#.##   ";  // in place of the label's last blank
constexpr std::string_view kPercentagePrompt = "% : ";
constexpr std::string_view kOtherMask = "coeff :#.##   ";
constexpr std::string_view kOtherPrompt = "coeff : ";
constexpr std::string_view kAbsorptionMask = "####.##";
// Behind the digits of the widest field before it ("coeff :%999999 ").
constexpr int kAbsorptionLeftmost = 54;
constexpr std::string_view kCoefficientMessage =
    "Absorptie coefficient mag tussen 0 en 1.Zie materiaalsoorten tabel hierboven.  ";

// Rows 18 and 19: the extra surface and the persons.
constexpr int kExtraRow = 18;
constexpr int kExtraCoefficientColumn = 36;
constexpr std::string_view kExtraMask = "EXTRA OPP(2 ZIJDIG?) m2 :####      ";
constexpr std::string_view kExtraPrompt = "EXTRA OPP(2 ZIJDIG?) m2 : ";
constexpr std::string_view kExtraCoefficientMask = "met coeff :#.##   ";
constexpr std::string_view kExtraCoefficientPrompt = "met coeff : ";
constexpr int kPersonsRow = 19;
constexpr std::string_view kPersonsMask = "AANTAL PERSONEN AANWEZIG:####      ";
constexpr std::string_view kPersonsPrompt = "AANTAL PERSONEN AANWEZIG: ";

// Rows 20 to 23: the results.
constexpr std::string_view kTotalMask = "totaal (sabin) ####.##";
constexpr std::string_view kTimeMask = "Nagalmtijd ##.## seconden";
constexpr std::string_view kGoodTime = "Nagalmtijd in de bovenstaande ruimte is goed.";
constexpr std::string_view kExtraPersonsMask =
    "Aantal extra personen om dit tot #.# sec terug te brengen ####";

// Row 24: the key line.
constexpr int kKeyRow = 24;
constexpr int kKeyColumn = 50;
constexpr std::string_view kKeyPrompt = "<Start><Esc><PrtScrn><Enter>";

constexpr int kBlankWidth = 79;
constexpr float kGoodTimeLimit = 0.8f;     // s
constexpr float kPersonAbsorption = 0.5f;  // sabin per seated person
constexpr float kPersonsPerFloorArea = 4.0f;
// No hall has a side, an area or a head count of a million; an answer that
// large counts as no number at all, so every product on the form stays finite.
constexpr float kLargestAnswer = 1.0e6f;

void BlankRow(con::Console& c, int row) {
  con::Locate(c, row, 1);
  con::PrintText(c, std::string(kBlankWidth, ' '));
}

// The values through the mask, padded to the mask's own width and to `width`:
// a value too large for its field can come out shorter ("%150" for "##.##"),
// and no digit of what stood there before may be left behind it.
std::string Masked(std::string_view mask, std::initializer_list<con::UsingValue> values,
                   std::size_t width = 0) {
  std::string text = con::Using(mask, values);
  width = std::max(width, con::CharCount(mask));
  std::size_t shown = con::CharCount(text);
  if (shown < width) text.append(width - shown, ' ');
  return text;
}

// The field at (row, column) over at least `clear` columns, kept on its row;
// returns the columns it took.
int ShowField(con::Console& c, int row, int column, std::string_view mask, float value, int clear = 0) {
  std::string text = Masked(mask, {value}, static_cast<std::size_t>(std::max(clear, 0)));
  con::Locate(c, row, column);
  con::PrintInRow(c, text);
  con::EndLine(c);
  return static_cast<int>(con::CharCount(text));
}

// A piece that is drawn again and again at (row, column), such as a result:
// the row is blanked from `leftmost` to its end first, so nothing of an earlier,
// longer piece stays, and a piece too long for the rest of the row moves left
// (not past `leftmost`) instead of onto the next row.
void ShowPiece(con::Console& c, int row, int column, int leftmost, std::string_view text) {
  con::Locate(c, row, leftmost);
  con::PrintInRow(c, std::string(static_cast<std::size_t>(con::kCols - leftmost + 1), ' '));
  con::Locate(c, row, column);
  con::PrintInRow(c, text, leftmost);
  con::EndLine(c);
}

// The typed answer and the columns that the prompt and the answer took.
struct Answer {
  float value = 0;
  int width = 0;
};

// The typed number; nothing usable (text, or too large) gives 0. `shown` is
// the width of the field's display, which the answer replaces as it is typed.
Answer AskNumber(con::Console& c, int row, int column, std::string_view prompt, int shown) {
  con::Locate(c, row, column);
  const int promptWidth = static_cast<int>(con::CharCount(prompt));
  con::InputField field;
  field.width = shown - promptWidth;
  std::string line = con::InputLine(c, prompt, false, field);
  Answer a;
  a.value = con::ParseNumbers(line, 1)[0];
  if (!(std::fabs(a.value) < kLargestAnswer)) a.value = 0;
  a.width = std::min(con::kCols - column + 1, promptWidth + static_cast<int>(con::CharCount(line)));
  return a;
}

// Shows the value, asks it (0 keeps it) and shows it again over all that was
// typed; returns the columns the field takes afterwards.
int AskField(con::Console& c, int row, int column, std::string_view mask, std::string_view prompt,
             float& value) {
  int shown = ShowField(c, row, column, mask, value);
  Answer answer = AskNumber(c, row, column, prompt, shown);
  if (answer.value != 0) value = answer.value;
  return ShowField(c, row, column, mask, value, answer.width);
}

KeyChoice KeyLine(con::Console& c) {
  auto prompt = [&c] {
    con::Locate(c, kKeyRow, kKeyColumn);
    con::PrintText(c, kKeyPrompt);
  };
  prompt();
  std::string key = con::WaitForKey(c, prompt);
  BlankRow(c, kKeyRow);
  if (key.size() != 1) return KeyChoice::GoOn;  // function and cursor keys
  switch (key[0]) {
    case 3:
    case 27:
    case 'e':
    case 'E':
    case 'q':
    case 'Q':
    case '9':
    case '(':
    case '-': return KeyChoice::Stop;
    case 's':
    case 'S': return KeyChoice::NewStart;
    default: return KeyChoice::GoOn;
  }
}

void DrawHeading(con::Console& c) {
  con::Locate(c, 1, 1);
  con::PrintLine(c, kTitle);
  con::PrintLine(c, kBanner);
  con::PrintLine(c, kCredit);
}

void DrawMaterialTable(con::Console& c) {
  for (const FormLine& line : kMaterialTable) {
    con::Locate(c, line.row, 1);
    con::PrintLine(c, line.text);
  }
}

KeyChoice AskDimensions(con::Console& c, Zalgalm& z) {
  int widthShown = 0;  // columns the width's field takes
  for (;;) {
    // The height alone takes a 0 as typed: a new start can thus not slip past it.
    int shown = ShowField(c, kDimensionRow, kHeightColumn, kHeightMask, z.height);
    Answer height = AskNumber(c, kDimensionRow, kHeightColumn, kHeightPrompt, shown);
    z.height = height.value;
    ShowField(c, kDimensionRow, kHeightColumn, kHeightMask, z.height, height.width);
    if (std::fabs(z.height) >= 100.0f || z.height <= 0) {
      KeyChoice k = KeyLine(c);
      if (k != KeyChoice::GoOn) return k;
    }
    do {
      AskField(c, kDimensionRow, kLengthColumn, kLengthMask, kLengthPrompt, z.length);
      widthShown = AskField(c, kDimensionRow, kWidthColumn, kWidthMask, kWidthPrompt, z.width);
    } while (z.length < z.width);
    z.volume = z.width * z.length * z.height;
    // Two negative sides multiply out to a positive volume; such a hall is no hall.
    if (z.volume > 1.0f && z.width > 0 && z.height > 0) break;
  }
  // A volume too wide for its mask ("is %12345.67  m3") may take the blanks
  // behind the width, but stays on its row.
  ShowPiece(c, kDimensionRow, kVolumeColumn, std::min(kVolumeColumn, kWidthColumn + widthShown),
            Masked(kVolumeMask, {z.volume}));
  return KeyChoice::GoOn;
}

float SurfaceArea(const Zalgalm& z, int surface) {
  if (surface < 2) return z.width * z.length;
  if (surface < 4) return z.height * z.length;
  return z.height * z.width;
}

std::string CoefficientMask(int surface) {
  std::string_view label = kSurfaceRows[surface].label;
  return std::string(label.substr(0, label.size() - 1)) + std::string(kCoefficientField);
}

// An absorption at column 70; one too wide for its mask may take the blanks
// between the row's last field and column 70.
void ShowAbsorption(con::Console& c, int row, float sabin) {
  ShowPiece(c, row, kAbsorptionColumn, kAbsorptionLeftmost, Masked(kAbsorptionMask, {sabin}));
}

// The ceiling coefficient is the one value the form checks: 0 to 1.
KeyChoice AskCeilingCoefficient(con::Console& c, Zalgalm& z) {
  float& a = z.surfaces[0].coefficient;
  bool messageShown = false;
  for (;;) {
    AskField(c, kFirstSurfaceRow, kCoefficientColumn, CoefficientMask(0), kSurfaceRows[0].label, a);
    if (a >= 0 && a <= 1.0f) {
      // The message lies over the floor row; left there, its pieces would
      // stand between the floor's fields, which are drawn again one by one.
      if (messageShown) BlankRow(c, kFirstSurfaceRow + 1);
      return KeyChoice::GoOn;
    }
    con::PrintLine(c, kCoefficientMessage);
    messageShown = true;
    KeyChoice k = KeyLine(c);
    if (k != KeyChoice::GoOn) return k;
  }
}

// The surface's fields from the percentage on (its coefficient is asked
// before) and its absorption; the results follow every answer from the floor on.
void AskRestOfSurface(con::Console& c, Zalgalm& z, int surface) {
  Surface& s = z.surfaces[surface];
  int row = kFirstSurfaceRow + surface;
  bool refresh = surface > 0;
  AskField(c, row, kPercentageColumn, kSurfaceRows[surface].percentMask, kPercentagePrompt, s.percentage);
  if (refresh) RefreshResults(c, z);
  AskField(c, row, kOtherColumn, kOtherMask, kOtherPrompt, s.otherCoefficient);
  s.absorption = SurfaceAbsorption(SurfaceArea(z, surface), s.coefficient, s.percentage, s.otherCoefficient);
  ShowAbsorption(c, row, s.absorption);
  if (refresh) RefreshResults(c, z);
}

// One pass over rows 12 to 19, ended by the key line.
KeyChoice RunMaterialPass(con::Console& c, Zalgalm& z) {
  KeyChoice k = AskCeilingCoefficient(c, z);
  if (k != KeyChoice::GoOn) return k;
  AskRestOfSurface(c, z, 0);
  for (int surface = 1; surface < kSurfaceCount; ++surface) {
    AskField(c, kFirstSurfaceRow + surface, kCoefficientColumn, CoefficientMask(surface),
             kSurfaceRows[surface].label, z.surfaces[surface].coefficient);
    RefreshResults(c, z);
    AskRestOfSurface(c, z, surface);
  }

  AskField(c, kExtraRow, 1, kExtraMask, kExtraPrompt, z.extraSurface);
  RefreshResults(c, z);
  AskField(c, kExtraRow, kExtraCoefficientColumn, kExtraCoefficientMask, kExtraCoefficientPrompt,
           z.extraCoefficient);
  ShowAbsorption(c, kExtraRow, z.extraCoefficient * z.extraSurface);
  RefreshResults(c, z);

  AskField(c, kPersonsRow, 1, kPersonsMask, kPersonsPrompt, z.persons);
  float most = kPersonsPerFloorArea * z.length * z.width;
  if (z.persons > most) {
    z.persons = most;
    ShowField(c, kPersonsRow, 1, kPersonsMask, z.persons);
  }
  ShowAbsorption(c, kPersonsRow, kPersonAbsorption * z.persons);
  RefreshResults(c, z);

  RefreshResults(c, z);
  return KeyLine(c);
}

}  // namespace

float SurfaceAbsorption(float area, float a, float p, float b) {
  return (1.0f - p / 100.0f) * area * a + area * (p / 100.0f) * b;
}

void RefreshResults(con::Console& c, Zalgalm& z) {
  float total = 0;
  for (const Surface& s : z.surfaces) total += s.absorption;
  total += z.extraCoefficient * z.extraSurface + kPersonAbsorption * z.persons;
  z.total = total;
  // No absorption, no time. A sum below 0 only comes from negative
  // coefficients, and a time from it would be called good.
  if (!(total > 0)) return;
  float time = 0.16f * z.volume / total;
  if (!std::isfinite(time)) return;  // a sum too small to divide by
  z.reverberationTime = time;
  z.extraPersons = 0.4f * z.volume - 2.0f * total;

  // Each row is drawn whole: a value too wide for its mask is longer than the
  // mask, and a shorter one later must not leave its tail behind.
  ShowPiece(c, 20, 55, 1, con::Using(kTotalMask, {total}));
  ShowPiece(c, 21, 1, 1, con::Using(kTimeMask, {time}));
  ShowPiece(c, 22, 1, 1, time < kGoodTimeLimit ? kGoodTime : "");
  ShowPiece(c, 23, 1, 1,
            z.extraPersons > 0 ? con::Using(kExtraPersonsMask, {kGoodTimeLimit, z.extraPersons}) : "");
}

void RunReverberation(con::Console& c, Zalgalm& z) {
  // Ctrl-C at a field ends the program as the key line's stop keys do.
  c.onCtrlC = [](con::Console&) { throw con::ProgramExit{0}; };
  con::ClearScreen(c);
  for (;;) {
    DrawHeading(c);
    KeyChoice k = AskDimensions(c, z);
    if (k == KeyChoice::GoOn) {
      DrawMaterialTable(c);
      do {
        k = RunMaterialPass(c, z);
      } while (k == KeyChoice::GoOn);
    }
    if (k == KeyChoice::Stop) return;
  }
}

void RunReverberationMain(con::Console& c) {
  Zalgalm z;
  RunReverberation(c, z);
}

}  // namespace zalgalm
