// SPDX-License-Identifier: GPL-3.0-or-later
// MEERWDG as the user meets it: the opening box, the amplifier question, the
// loop questions, the nominal current, the advice, the wire loop that ends in
// the results table, the key line and the closing screen.
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "console/screen/screen.h"
#include "meerwdg/meerwdg.h"

namespace meerwdg {
namespace {

// How a stretch of the dialogue ended.
enum class Flow { GoOn, NewStart, Stop, LoopAgain };

// A key line can only end in GoOn, NewStart or Stop; LoopAgain comes from RunWireLoop alone.
Flow FlowOf(KeyChoice k) {
  switch (k) {
    case KeyChoice::NewStart: return Flow::NewStart;
    case KeyChoice::Stop: return Flow::Stop;
    default: return Flow::GoOn;
  }
}

// The last of these lines is a divider, not a bottom edge, so the box stays open on the opening
// screen. ShowClosingScreen writes kSchematic straight below it and closes it with kBoxBottom.
constexpr std::string_view kOpeningBox[] = {
    "          ╔═════════════════════════════════════════════════════════╗",
    "          ║   MEERWINDINGSRINGLEIDINGEN EN NAASTLIGGENDE LUS(SEN)   ║",
    "          ║      BEREKENINGEN >MEERWDG.EXE, lees MEERWDG.DOC        ║",
    "          ╠═════════════════════════════════════════════════════════╣",
};
constexpr std::string_view kSchematic[] = {
    "          ║ Veld bij 1 en 5kHz st.versterker is resp. 400 en 71 mA/m║",
    "          ║ Rver AANPASSEN aan sp.versterker.   afst.      dikte   _║",
    "          ║ Rver=Rcor+Rlus.    (alleen bij   |--v----------^----|s|n║",
    "          ║ Rver uitproberen!   sp.verst.)   ||-^-------------| |a|a║",
    "          ║  |----|?Watt  amp. gezamelijke   || 1-3 WINDINGEN | |m|a║",
    "          ║  |Rver|->------>--|Rcorrectie!|---| met totale R  | |e|s║",
    "          ║  |____|->------------------------|| en totale L   | |n|t║",
    "          ║ Draadafstand beinvloedt zelfind. ||__    __   ____| |v|e║",
    "          ║ Kantelfr. afh.v. str.verst.spann.|___Rlus__ L ______|.|_║",
    "          ║ 1/2/3 WDG.PARALLEL OF SERIE (met 1 Rcor) + LUS ernaast! ║",
};
constexpr std::string_view kBoxBottom =
    "          ╚═════════════════════════════════════════════════════════╝";
constexpr std::string_view kLargeInstallations =
    "                         BEREKENEN GROTE INSTALLATIES                ";
constexpr std::string_view kOwnRisk = "                         HET GEBRUIK IS VOOR UW RISICO               ";
constexpr std::string_view kClosingKeys =
    "          ║<ESC>=stop XXXXX  XXXXXX  XXXXX <PrtScr>=print XXX  XXXXX║ ";
constexpr std::string_view kCredits[] = {
    "          ║      Ontwerp en programma: Werkgroep Ringleidingen      ║",
    "          ║    Berekening van ringleidingen voor slechthorenden     ║",
};

constexpr std::string_view kAmplifierPrompt = "Spanningsversterker V of stroomversterker A : ";
// AskAmplifier looks up the typed answer as a piece of this text, so the order of the characters
// counts as well as the characters themselves.
constexpr std::string_view kVoltageKeys = "vVuU13";
constexpr std::string_view kCurrentKeys = "iIaAcC24";
constexpr std::string_view kVoltageTitle = "SPANNINGSVERSTERKER BEREKENING";
constexpr std::string_view kCurrentTitle = " STROOMVERSTERKER BEREKENING";

constexpr std::string_view kWidthPrompt = "BREEDTE van de ringleiding lus in m : ";
constexpr std::string_view kLengthPrompt = "LENGTE  van de ringleiding lus in m : ";
constexpr std::string_view kExchanged = "LENGTE EN BREEDTE ZIJN NU OMGEWISSELD";
constexpr std::string_view kCoincidingPrompt =
    "Samenvallende lengte vd  NAASTE lus.(minus=tegengestelde stroom) m : ";
constexpr std::string_view kCoincidingRefused = "SAMENVALLENDE LENGTE NIET OVERGENOMEN; LEES >MEERWDG.DOC";
constexpr std::string_view kDistancePrompt =
    "Wat is de afstand tot de NAASTE lus.                             m : ";
constexpr std::string_view kHeightPrompt = "MEETHOOGTE gemiddelde <Enter>=1.2 m : ";
constexpr std::string_view kHeightUnlikely = "MEETHOOGTE IN METERS IS ONWAARSCHIJNLIJK";

constexpr std::string_view kCurrentSentence =
    "De hierna berekende nominale stroom 4 x  tbv 400 mA/m (exclusief reserve)";
constexpr std::string_view kCurrentMask =
    "Stroom (nominaal) in  de lus  is nu  #.## amp waarbij de veldsterkte";
constexpr std::string_view kFieldsMask =
    " langs de lange zijkant ### en in het midden ### is (middelevenredig ### mA/m)";
constexpr std::string_view kRatioWarning =
    "VERHOUDING TUSSEN MAX EN MIDDEN VELDSTERKTE TE GROOT DUS BREEDTE TE GROOT";
constexpr std::string_view kRatioWarningEnd =
    "                                                EN/OF MEETHOOGTE TE KLEIN";
constexpr std::string_view kAmperePrompt = "AMPERE in de lus <Enter>=zo laten A : ";
constexpr std::string_view kAmpereUnlikely = "ONWAARSCHIJNLIJKE AMPERES; WAAROM ?";
constexpr std::string_view kNoCurrent =
    "GEEN STROOM TE BEREKENEN: de lus is te groot of de meethoogte te groot.";
constexpr std::string_view kNoCurrentHint = "Geef de maten van de lus opnieuw.";
constexpr std::string_view kAmpereTooLarge = "Met zoveel ampere is niet te rekenen.";

constexpr std::string_view kVoltageAdvice[] = {
    "Spann.versterker watt= (4 x amp)^2 x Rversterker(=Rcor+Rlus) zie kolom: W",
    "Rcorr watt= (4 x amp)^2 x Rcorrectie  zie kolom: Rcor en kolom: 4xAmp",
    "Rcorr watt bij grote spann.verst.= (Rcorr/(Rcorr+Rlus))^2 x W (versterker)",
    "De 1e kolom Rver moet groter of gelijk aan de spann.verst. impedantie zijn.",
};
constexpr std::string_view kCurrentAdvice[] = {
    "Stroomversterker watt= (4 x amp) x max eff uitgangsspanning zie kolom: W",
    "Bij stroomversterkers MOET men de  max eff uitgangsspanning weten.(=Vbat/3)",
};

constexpr std::string_view kWirePrompt = "Draadopp.  in mm2: ";
constexpr std::string_view kWireTooThick = "Niet meer dan 8 mm2";
constexpr std::string_view kWireTooThin = "Niet minder dan 0.1 mm2";
constexpr std::string_view kWireFault = "FOUT, te dun";
constexpr std::string_view kCheckLoop =
    "CONTROLEER DRAAD mm2, LENGTExBREEDTE EN BEGIN OPNIEUW; 1 wdg IS MEER DAN 33 OHM";
constexpr std::string_view kRcorPrompt = "Rcor. per lus ohm: ";
constexpr std::string_view kRcorTooLarge = "Rcor te groot en/of draad te dun (Rcor+Rlus > 99 ohm)";
constexpr std::string_view kRcorPower =
    "Probeer dunner draad om watts in Rcor te verminderen (bij spanningsversterkers)";
constexpr std::string_view kVmaxPrompt = "Max. eff.spanning: ";
constexpr std::string_view kSpacingPrompt = "Afstand per wdg m: ";
constexpr std::string_view kSpacingTooLarge = "ONNODIG; afstand tussen de wdg mag tot 9.99 m";

constexpr std::string_view kKeyPrompt = "<Start><Esc><PrtScrn><Enter>";
constexpr int kKeyRow = 24;
constexpr int kKeyColumn = 50;
// The key prompt is 28 characters long and starts in column 50, so it ends in column 77. Blanking
// 77 columns from column 1 wipes all of it; a longer prompt or another column needs a new count
// here.
constexpr int kKeyBlanks = 77;
// The first row below the four lines of the opening box. The amplifier question stands here and
// the title later takes its place.
constexpr int kTitleRow = 5;
constexpr int kAmplifierColumn = 15;
constexpr int kTitleColumn = 24;
constexpr int kRowBlanks = 79;

// Meerwdg starts crossSection at the same 0.35 and vmax at the same 10 with numbers of its own in
// the header, so a new default has to be entered in both places.
constexpr float kDefaultCrossSection = 0.35f;  // mm2
constexpr float kDefaultVmax = 10.0f;          // V
constexpr float kLargestCrossSection = 8.0f;   // mm2
constexpr float kSmallestCrossSection = 0.1f;  // mm2
constexpr float kWireFaultResistance = 33.3f;  // ohm
// A third of kLargestResistance: at 33 ohm per winding, three windings reach 99 ohm with no Rcor
// at all.
constexpr float kCheckResistance = 33.0f;      // ohm
constexpr float kLargestResistance = 99.0f;    // ohm, three windings with Rcor
constexpr float kRcorPowerLimit = 20.0f;       // W
constexpr float kRcorPowerFloor = 0.35f;       // ohm
constexpr float kLargestSpacing = 9.99f;       // m
constexpr float kUnlikelyHeight = 10.0f;       // m
constexpr float kUnlikelyCurrent = 4.0f;       // A
constexpr float kRatioLimit = 119.0f;          // mA/m

// A text followed by a line end and an empty line.
void PrintParagraph(con::Console& c, std::string_view text) {
  con::PrintLine(c, text);
  con::PrintLine(c);
}

// The amplifier type, or a new start or stop from the key line.
Flow AskAmplifier(con::Console& c, Meerwdg& m) {
  for (;;) {
    con::Locate(c, kTitleRow, kAmplifierColumn);
    std::string answer = con::InputLine(c, kAmplifierPrompt, true);
    if (answer.empty()) answer = m.previousAnswer;
    std::string choice;
    // Neither key text contains "33", so it needs a test of its own.
    if (answer == "33") {
      choice = "A";
    } else if (answer == "3") {
      // The test for empty is needed because find reports an empty text as found at position 0,
      // which would make Enter mean V. Longer answers count when they occur as one run: "13" gives
      // V and "24" gives A, but "31" is asked again.
      choice = "V";
    } else if (!answer.empty() && kVoltageKeys.find(answer) != std::string_view::npos) {
      choice = "V";
    } else if (!answer.empty() && kCurrentKeys.find(answer) != std::string_view::npos) {
      choice = "A";
    }
    if (answer.empty()) {
      Flow f = FlowOf(KeyLine(c));
      if (f != Flow::GoOn) return f;
      continue;
    }
    if (choice.empty()) continue;
    // Stores the resolved letter and not what was typed. "V" and "A" both occur in their own key
    // text, so the stored answer is recognised when Enter brings it back.
    m.previousAnswer = choice;
    m.type = choice == "V" ? Amplifier::Voltage : Amplifier::Current;
    con::Locate(c, kTitleRow, 1);
    con::PrintLine(c, std::string(kRowBlanks, ' '));
    // PrintLine has ended the row, so the cursor must be put back before the title can go on the
    // row just blanked.
    con::Locate(c, kTitleRow, kTitleColumn);
    con::PrintLine(c, m.type == Amplifier::Voltage ? kVoltageTitle : kCurrentTitle);
    return Flow::GoOn;
  }
}

// Width, length, neighbour and height; a width of 0 or less is the way out.
Flow AskLoop(con::Console& c, Meerwdg& m) {
  for (;;) {
    m.width = con::InputNumber(c, kWidthPrompt);
    if (m.width <= 0) return Flow::Stop;
    m.length = con::InputNumber(c, kLengthPrompt);
    if (m.length > 0) break;
    ShowOpeningBox(c);
  }
  // The later calculations expect width <= length, as TableInputs states, so the two are put in
  // order here before anything uses them.
  if (m.width > m.length) {
    std::swap(m.width, m.length);
    PrintParagraph(c, kExchanged);
  }
  m.coinciding = con::InputNumber(c, kCoincidingPrompt);
  if (m.coinciding != 0) {
    // The perimeter is 2 x (width + length), so the limit is twice the perimeter: 60 m for a loop
    // of 5 by 10 m. The sign only tells the current's direction, hence fabs. A refused value
    // becomes 0, which also skips the distance question.
    if (std::fabs(m.coinciding) > 4 * (m.width + m.length)) {
      con::PrintLine(c, kCoincidingRefused);
      m.coinciding = 0;
    } else {
      m.distance = con::InputNumber(c, kDistancePrompt);
      // 0 stands for a distance not given; RunWireLoop fills it in once the wire diameter is
      // known.
      if (m.distance <= 0) m.distance = 0;
    }
  }
  for (;;) {
    float h = con::InputNumber(c, kHeightPrompt);
    if (h < 0) continue;
    // Enter reads as 0 and keeps the stored height: 1.2 m at first, later the height typed last. A
    // negative height is asked again, and one above 10 m is only remarked on and still used.
    if (h > 0) m.measuringHeight = h;
    break;
  }
  if (m.measuringHeight > kUnlikelyHeight) PrintParagraph(c, kHeightUnlikely);
  return Flow::GoOn;
}

// The values the current report shows at current I, all finite or none.
bool ReportFinite(const NominalCurrentResult& r, float I) {
  return std::isfinite(r.sideField * I) && std::isfinite(r.centreField * I) &&
         std::isfinite(std::sqrt(r.centreField * r.sideField) * I);
}

// The nominal current, shown and open to a typed current. False when
// the loop's field cannot be worked out at all (nothing but a message then).
bool ReportCurrent(con::Console& c, Meerwdg& m) {
  con::PrintLine(c);
  const NominalCurrentResult r = NominalCurrent(m.width, m.length, m.measuringHeight);
  // A loop or height so large that the field per ampere rounds to nothing
  // would need an infinite current.
  if (!(r.centreField > 0) || !std::isfinite(r.current) || !(r.current > 0) || !ReportFinite(r, r.current)) {
    con::PrintLine(c, kNoCurrent);
    PrintParagraph(c, kNoCurrentHint);
    return false;
  }
  con::PrintLine(c, kCurrentSentence);
  float I = r.current;
  for (;;) {
    // The fields are held per ampere, so a typed current only rescales them: twice the current
    // shows twice the field. Each typed value is shown again until Enter accepts the last one
    // shown.
    con::PrintUsing(c, kCurrentMask, {I});
    con::EndLine(c);
    con::PrintUsing(c, kFieldsMask,
                    {r.sideField * I, r.centreField * I, std::sqrt(r.centreField * r.sideField) * I});
    con::EndLine(c);
    // The mean comes with the nominal result and does not depend on the typed current, so this
    // warning returns at each pass once it applies.
    if (r.mean > kRatioLimit) {
      con::PrintLine(c, kRatioWarning);
      PrintParagraph(c, kRatioWarningEnd);
    }
    float answer = con::InputNumber(c, kAmperePrompt);
    if (answer == 0) break;
    if (!ReportFinite(r, answer)) {
      con::PrintLine(c, kAmpereTooLarge);
      continue;
    }
    I = answer;
  }
  // Judged only after the current is accepted. 5 A gives the message and stays 5 A; -2 A gives the
  // message and goes on as 2 A, so the current stored is not negative.
  if (I > kUnlikelyCurrent || I < 0) {
    PrintParagraph(c, kAmpereUnlikely);
    I = std::fabs(I);
  }
  con::PrintLine(c);
  m.current = I;
  return true;
}

// The advice, as one run of continued output, so that it scrolls as one text.
void ShowAdvice(con::Console& c, const Meerwdg& m) {
  if (m.type == Amplifier::Voltage) {
    for (std::string_view text : kVoltageAdvice) con::PrintText(c, text);
  } else {
    for (std::string_view text : kCurrentAdvice) con::PrintText(c, text);
  }
  // After a long report the advice reaches the bottom rows, where the key
  // line and then the wire question would write into its last lines.
  if (c.screen.row >= kKeyRow) {
    con::EndLine(c);
    con::EndLine(c);
  }
}

// 0 keeps the remembered value, a negative answer gives the default.
float Answer(float typed, float remembered, float fallback) {
  if (typed == 0) return remembered;
  if (typed < 0) return fallback;
  return typed;
}

// The spacing between windings, at least the wire diameter d: windings cannot
// lie closer than touching.
void AskSpacing(con::Console& c, Meerwdg& m, float d) {
  for (;;) {
    float typed = con::InputNumber(c, kSpacingPrompt);
    // A negative answer sets the flag here too, but its own branch below clears it again.
    if (typed != 0) m.spacingTyped = true;
    float s;
    if (typed == 0) {
      s = m.spacingTyped ? m.spacing : 2 * d;
    } else if (typed < 0) {
      s = 2 * d;
      m.spacingTyped = false;
    } else {
      s = typed;
    }
    if (s < d) s = d;
    if (s > kLargestSpacing) {
      con::PrintLine(c, kSpacingTooLarge);
      continue;
    }
    m.spacing = s;
    return;
  }
}

// Wire, Rcor or Vmax, spacing and table, again and again, so that the user
// can try wire after wire on the same loop.
Flow RunWireLoop(con::Console& c, Meerwdg& m) {
  for (;;) {
    const float A = Answer(con::InputNumber(c, kWirePrompt), m.crossSection, kDefaultCrossSection);
    if (A > kLargestCrossSection) {
      PrintParagraph(c, kWireTooThick);
      continue;
    }
    if (A < kSmallestCrossSection) {
      PrintParagraph(c, kWireTooThin);
      continue;
    }
    const WireResult wire = WireData(A, m.width, m.length);
    if (wire.resistance > kWireFaultResistance) {
      PrintParagraph(c, kWireFault);
      continue;
    }
    // Only resistances above 33.0 and up to 33.3 ohm get this far: 33.2 leads back to the loop
    // questions, whereas 34 has already gone back to the wire question.
    if (wire.resistance > kCheckResistance) {
      PrintParagraph(c, kCheckLoop);
      return Flow::LoopAgain;
    }
    // Must come after WireData, which supplies the diameter. The result is kept in m, so later
    // wires on this loop find a distance already filled in.
    if (m.coinciding != 0 && m.distance == 0) m.distance = 2 * wire.diameter;
    m.crossSection = A;

    if (m.type == Amplifier::Voltage) {
      // The default is 0, but a typed 0 keeps the remembered value, so a negative answer is what
      // removes an earlier Rcor.
      m.rcor = Answer(con::InputNumber(c, kRcorPrompt), m.rcor, 0.0f);
    }
    // Three windings in series, each with its Rcor, are the heaviest case. Rcor 10 with 15 ohm of
    // wire gives 75 and passes; Rcor 20 gives 105 and goes back to the wire question.
    if (3 * m.rcor + 3 * wire.resistance > kLargestResistance) {
      PrintParagraph(c, kRcorTooLarge);
      continue;
    }
    // This is (4 x I)^2 x Rcor, the power at four times the nominal current. With Rcor 1 ohm, 1 A
    // gives 16 W and no hint, while 1.5 A gives 36 W and the hint. It only advises; the pass goes
    // on.
    if (m.type == Amplifier::Voltage && 16 * m.current * m.current * m.rcor > kRcorPowerLimit &&
        m.rcor > kRcorPowerFloor) {
      con::PrintLine(c, kRcorPower);
    }
    if (m.type == Amplifier::Current) {
      m.vmax = Answer(con::InputNumber(c, kVmaxPrompt), m.vmax, kDefaultVmax);
    }
    AskSpacing(c, m, wire.diameter);

    TableInputs in;
    in.width = m.width;
    in.length = m.length;
    in.coinciding = m.coinciding;
    in.distance = m.distance;
    in.height = m.measuringHeight;
    in.crossSection = A;
    in.rcor = m.rcor;
    in.vmax = m.vmax;
    in.spacing = m.spacing;
    in.current = m.current;
    // When no table can be made, a message stands in its place and the key line follows just the
    // same, so the result is not tested. The distance is the one input that may be changed, so it
    // is copied back for the next wire.
    PrintResultTable(c, m.type, in);
    m.distance = in.distance;

    Flow f = FlowOf(KeyLine(c));
    if (f != Flow::GoOn) return f;
  }
}

// Loop, current, advice and wire passes for one amplifier type, until a new
// start or a stop.
Flow RunLoopPasses(con::Console& c, Meerwdg& m) {
  for (;;) {
    if (AskLoop(c, m) == Flow::Stop) return Flow::Stop;
    if (!ReportCurrent(c, m)) continue;
    ShowAdvice(c, m);
    Flow f = FlowOf(KeyLine(c));
    if (f != Flow::GoOn) return f;
    f = RunWireLoop(c, m);
    if (f != Flow::LoopAgain) return f;
  }
}

}  // namespace

// This start value is used when the first spacing typed is above 9.99 m: the spacing then counts
// as typed, and Enter at the repeated question takes the stored one.
Meerwdg::Meerwdg() : spacing(2 * WireData(kDefaultCrossSection, 1, 1).diameter) {}

void ShowOpeningBox(con::Console& c) {
  con::ClearScreen(c);
  for (std::string_view line : kOpeningBox) con::PrintLine(c, line);
}

void ShowClosingScreen(con::Console& c) {
  ShowOpeningBox(c);
  for (std::string_view line : kSchematic) con::PrintLine(c, line);
  con::PrintLine(c, kBoxBottom);
  con::PrintLine(c, kLargeInstallations);
  con::PrintLine(c, kOwnRisk);
  // The top line of the opening box serves again as the top edge of a second box, with the keys
  // and the credits. The whole screen takes 22 rows, so it fits the 25 without scrolling.
  con::PrintLine(c, kOpeningBox[0]);
  con::PrintLine(c, kClosingKeys);
  for (std::string_view line : kCredits) con::PrintLine(c, line);
  con::PrintText(c, kBoxBottom);
}

KeyChoice KeyLine(con::Console& c) {
  // Used for the first drawing and also handed to WaitForKey, so that the line can be written
  // again during the wait.
  auto prompt = [&c] {
    con::Locate(c, kKeyRow, kKeyColumn);
    con::PrintText(c, kKeyPrompt);
  };
  prompt();
  const std::string key = con::WaitForKey(c, prompt);
  // Esc and S leave the prompt standing, because the callers then show the closing screen or the
  // opening box, and both clear the screen. Any other key wipes the row and puts the cursor in
  // column 1, where the next output starts.
  if (key == con::kEsc) return KeyChoice::Stop;
  if (key == "s" || key == "S") return KeyChoice::NewStart;
  con::Locate(c, kKeyRow, 1);
  con::PrintText(c, std::string(kKeyBlanks, ' '));
  con::Locate(c, std::nullopt, 1);
  return KeyChoice::GoOn;
}

void RunMultiWinding(con::Console& c, Meerwdg& m) {
  // Ctrl-C at a question ends the program as Esc at a key line does.
  c.onCtrlC = [](con::Console& k) {
    ShowClosingScreen(k);
    throw con::ProgramExit{0};
  };
  ShowOpeningBox(c);
  // RunLoopPasses gives NewStart or Stop. A new start redraws the box but does not reset m, so
  // Enter at the amplifier question then repeats the last choice.
  for (;;) {
    Flow f = AskAmplifier(c, m);
    if (f == Flow::GoOn) f = RunLoopPasses(c, m);
    if (f == Flow::Stop) {
      ShowClosingScreen(c);
      return;
    }
    ShowOpeningBox(c);
  }
}

void RunMultiWindingMain(con::Console& c) {
  Meerwdg m;
  RunMultiWinding(c, m);
}

}  // namespace meerwdg
