// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/shell/program.h"
#include "lusveld/commands/startup.h"
#include "manifest/manifest.h"

namespace {

// A raw string: line breaks and indentation reach the user as typed, the text starts right after
// the opening parenthesis so that no blank line precedes it, and a closing parenthesis directly
// followed by a double quote would end it early. Nothing ties the commands and file names listed
// here to the code, so a change to either has to be repeated here by hand.
constexpr const char* kHelp = R"(Gebruik: lusveld [--help | --version]

LUSVELD berekent het verticale magnetische veld (mA/m) van een ringleiding
op luisterhoogte boven de stoelen, zoekt de stroom voor gemiddeld 100 mA/m of
voor zoveel mogelijk stoelen binnen 100 mA/m +/- 3 dB, voegt lussen samen,
tekent het veld als kaart van tekens en schrijft het resultaat in een logfile.

Starten:
  Zonder argumenten, in de werkmap van het ontwerp, of vanuit het menu van
  startmnu (keuze 1). Het programma gebruikt een scherm van 80 x 25 tekens.
  Is de invoer geen terminal, dan komen de toetsen van de standaardinvoer en
  gaat het laatste scherm naar de standaarduitvoer.

Bestanden:
  lusveld.lus   de lusfile in de werkmap: hoekpunten van de lus en de
                stoelvakken; new maakt hem, ted opent hem in de editor
  lusveld.log   de resultaten voor verstk en voor de volgende start
  backup.lus    de vorige lusfile, bewaard door new
  LUSVELD.sys   de vertaaltabel van veldsterkte naar teken; een eigen
                LUSVELD.sys in de werkmap gaat voor die van de suite
  VOORBxy.doc   de voorbeeldlus die new gebruikt bij breedte 0
  De bestanden van de suite staan in share/ringleiding naast de map van het
  programma (geinstalleerd) of naast het programma zelf (in de bouwmap).

Opdrachten (op regel 23, gevolgd door Enter):
  een getal     rekent het veld bij die stroom in ampere
  new           nieuwe rechthoekige lus, of de voorbeeldlus
  load, join    een lusfile laden, of een lus erbij voegen
  save          de lus onder een eigen naam bewaren
  max, mam      de stroom voor de meeste goede stoelen, of voor 100 mA/m
  pnt           de veldsterkte in losse punten
  h             meethoogte en tegenveld
  rot, ted      de tekening draaien, de lusfile bewerken
  abs, nor      het teken van het veld meenemen of niet
  beep, shell   de bel aan of uit, een opdrachtprompt
  stop          logfile schrijven en stoppen
  Esc stopt een berekening; F12 of Ctrl-P bewaart het scherm als schermNN.txt.
)";

}  // namespace

// Does no work of its own: StartProgram is handed over uncalled, so RunProgram decides whether and
// when it runs, and what RunProgram returns becomes the exit status.
int main(int argc, char** argv) {
  // The order inside the braces counts: programs first, working files second. Both lists hold the
  // same element type, so a swap need not show up as a type error.
  return con::RunProgram({suite::kPrograms, suite::kWorkingFiles}, argc, argv, "lusveld", kHelp, "LUSVELD",
                         lusveld::StartProgram);
}
