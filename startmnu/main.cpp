// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/shell/program.h"
#include "manifest/manifest.h"
#include "startmnu/startmnu.h"

namespace {

// A raw literal keeps its line breaks and leading blanks as typed, and the first closing
// parenthesis followed by a double quote would end it. The keys and file names here are copies: a
// change to ReadMenuKey, kMenuTable, kReportFile or kPlanFile in startmnu.cpp must be repeated by
// hand.
constexpr const char* kHelp = R"(Gebruik: startmnu [--help | --version]

STARTMNU is het menu van de ringleidingprogramma's: het start lusveld, verstk
en zalgalm en toont of drukt de documenten en formulieren van de suite af.

Starten:
  Zonder argumenten, in de werkmap van het ontwerp; een lege map is goed:
  de vertaaltabel en de documenten komen dan van de suite. Het programma
  gebruikt een scherm van 80 x 25 tekens. Is de invoer geen terminal, dan
  komen de toetsen van de standaardinvoer en gaat het laatste scherm naar de
  standaarduitvoer.

Bestanden:
  Documenten en formulieren worden eerst in de werkmap gezocht, dan bij de
  suite (share/ringleiding). Ze worden getoond met docsee.bat ($PAGER, less)
  en afgedrukt met docpri.bat (lp of lpr). kblok.com opent kladblok.txt in
  de werkmap.

Toetsen:
  1, 2, 8       lusveld, verstk of zalgalm starten
  3             het ontwerprapport rapport.pdf van lusveld.lus (lusrapp)
  4             de lusindelingen voor lusveld.lus vergeleken in plan.pdf
                (lusplan)
  5, 6, 7       het lusformulier, het adviesformulier of de lus afdrukken
  s of p, code  het document bij een keuze zien of afdrukken (0: de
                algemene documenten)
  Ctrl-N        het kladblok
  9 of Esc      stoppen
  F12 of Ctrl-P bewaart het scherm als schermNN.txt.
)";

}  // namespace

int main(int argc, char** argv) {
  // StartMenu is handed over as a function, not called here. It makes a fresh MenuState and
  // returns nothing once a stop key ends the menu, so the exit status is whatever RunProgram
  // returns.
  return con::RunProgram({suite::kPrograms, suite::kWorkingFiles}, argc, argv, "startmnu", kHelp, "STARTMNU",
                         startmnu::StartMenu);
}
