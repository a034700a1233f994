// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/shell/program.h"
#include "manifest/manifest.h"
#include "verstk/verstk.h"

namespace {

// Holds the Dutch help text and the program's entry point, which leaves all further work to
// con::RunProgram. The text is a raw string, so its line breaks and leading blanks stay as typed.
// Nothing ties its key list or file names to the code that handles them; a change there has to be
// repeated here by hand.
constexpr const char* kHelp = R"(Gebruik: verstk [--help | --version]

VERSTK ontwerpt de versterkerkant van een ringleiding: het aantal windingen,
de draad, de correctieweerstand, een aanpassingstransformator en de correctie
van de kantelfrequentie bij een spanningsversterker, of de controle van een
stroomversterker, zodat de lus de stroom over de hele audioband krijgt.

Starten:
  Zonder argumenten, in de werkmap van het ontwerp, of vanuit het menu van
  startmnu (keuze 2), meestal na lusveld. Het programma gebruikt een scherm
  van 80 x 25 tekens. Is de invoer geen terminal, dan komen de toetsen van
  de standaardinvoer en gaat het laatste scherm naar de standaarduitvoer.

Bestanden:
  lusveld.log   gelezen uit de werkmap: de stroom, de omtrek en de meethoogte
                die lusveld vond; zonder logfile vraagt verstk ze zelf
  verstk.log    geschreven bij het stoppen met S: het ontwerp van het scherm,
                voor het rapport van lusrapp

Toetsen in het ontwerp:
  W, w          meer of minder windingen
  F, f          hogere of lagere kantelfrequentie
  D, d          dikkere of dunnere draad
  P, N          het menu van de parameters
  B             opnieuw beginnen
  S, E, Q, 9    stoppen
  F12 of Ctrl-P bewaart het scherm als schermNN.txt.
)";

}  // namespace

int main(int argc, char** argv) {
  // RunVerstkMain is handed over as a function, not called here, and the result of RunProgram
  // becomes the exit status.
  return con::RunProgram({suite::kPrograms, suite::kWorkingFiles}, argc, argv, "verstk", kHelp, "VERSTK",
                         verstk::RunVerstkMain);
}
