// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/shell/program.h"
#include "manifest/manifest.h"
#include "meerwdg/meerwdg.h"

namespace {

// A raw string: line breaks and indents are part of the text as they stand here. What it says
// about 0, negative numbers, S, Esc and width 0 describes the rules in the dialogue code, so a
// change there has to be made here too.
constexpr const char* kHelp = R"(Gebruik: meerwdg [--help | --version]

MEERWDG vergelijkt een ringleiding van een, twee of drie windingen (in serie,
parallel of in een kabel) en een lus ernaast of erboven, met een tabel van de
resultaten bij 1 kHz en 5 kHz.

Starten:
  Zonder argumenten, los van het menu. Het programma gebruikt een scherm van
  80 x 25 tekens. Is de invoer geen terminal, dan komen de toetsen van de
  standaardinvoer en gaat het laatste scherm naar de standaarduitvoer.

Bestanden:
  Het programma leest en schrijft geen bestanden; de uitleg staat in
  MEERWDG.DOC bij de documenten van de suite.

Toetsen:
  Getallen met Enter beantwoorden de vragen; 0 of leeg houdt de waarde, een
  negatief getal zet de standaardwaarde terug.
  S             opnieuw beginnen met de waarden van nu
  Esc           stoppen (ook een breedte van 0)
  F12 of Ctrl-P bewaart het scherm als schermNN.txt.
)";

}  // namespace

// The dialogue is passed on as a function that takes the console, and the value RunProgram returns
// becomes the exit status.
int main(int argc, char** argv) {
  return con::RunProgram({suite::kPrograms, suite::kWorkingFiles}, argc, argv, "meerwdg", kHelp, "MEERWDG",
                         meerwdg::RunMultiWindingMain);
}
