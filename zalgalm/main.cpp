// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/shell/program.h"
#include "manifest/manifest.h"
#include "zalgalm/zalgalm.h"

namespace {

// Hands the reverberation form to the shared console runner, together with its name, title and
// this help text. The stop and restart keys listed here are matched in KeyLine, so a change there
// must be repeated in this text.
constexpr const char* kHelp = R"(Gebruik: zalgalm [--help | --version]

ZALGALM berekent de nagalmtijd van een zaal (Sabine) uit de maten en de
geluiddempende materialen, en hoeveel zittende personen meer de nagalmtijd
op 0,8 seconde brengen.

Starten:
  Zonder argumenten, of vanuit het menu van startmnu (keuze 8). Het programma
  gebruikt een scherm van 80 x 25 tekens. Is de invoer geen terminal, dan
  komen de toetsen van de standaardinvoer en gaat het laatste scherm naar de
  standaarduitvoer.

Bestanden:
  Het programma leest en schrijft geen bestanden; de uitleg staat in
  zalgalm.doc bij de documenten van de suite.

Toetsen:
  Getallen met Enter beantwoorden de vragen.
  S             opnieuw beginnen
  Esc, E, Q, 9  stoppen
  F12 of Ctrl-P bewaart het scherm als schermNN.txt.
)";

}  // namespace

// RunReverberationMain is passed as a function, not called here; it builds its own Zalgalm, so the
// form starts with every value at 0.
int main(int argc, char** argv) {
  return con::RunProgram({suite::kPrograms, suite::kWorkingFiles}, argc, argv, "zalgalm", kHelp, "ZALGALM",
                         zalgalm::RunReverberationMain);
}
