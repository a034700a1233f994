// SPDX-License-Identifier: GPL-3.0-or-later
// lusplan --help.
#include "lusplan/program.h"

namespace lusplan {

// Returns the whole usage text as one fixed string, built without any argument or lookup, so each
// call gives the same result and printing it is left to the caller. The layouts, limits and
// defaults, such as 0,5 m for --inspringen, 0,05 for --stap and 1,5 for --draad, are written out
// by hand. Nothing here ties them to the values the program computes with, so a changed option,
// default or exit status has to be changed in this text as well.
std::string PlanHelpText() {
  // A raw string literal runs to the first closing parenthesis directly followed by a double
  // quote. Line breaks and indentation print as typed, the quotes around TEKST need no escape, and
  // a backslash with an n would print as those two characters. Parentheses in the text do not end
  // it because none has a quote right after it; text that needs such a pair must give the literal
  // its own delimiter. It starts right after the opening parenthesis, so no blank line comes
  // first, and it ends in a newline.
  return R"(Gebruik: lusplan [OPTIES] [ZAAL.lus]
Legt de gangbare lusindelingen voor een zaal, kiest voor elk de beste maten,
beoordeelt ze op dezelfde stoelen en vergelijkt ze. ZAAL.lus (standaard
lusveld.lus) is een lusbestand van LUSVELD: de eerste veelhoek is de lijn
langs de wanden, de stoelvakken zijn de stoelen.

De indelingen (--soort, standaard alle; ook een lijst als acht,fase):
  omtrek      een lus langs de wanden, --inspringen van de wand
  acht        een acht: twee helften die tegengesteld draaien, de middendraad
              draagt beide; dwars op de lengte of de breedte
  array       een draad als rij smalle elementen, buren tegengesteld
  fase        twee arrays, het tweede een half element verschoven, elk op een
              eigen versterker 90 graden verschoven (kwadratisch opgeteld)
  laagspill   als fase, gezocht op de kortste overspraak bij minstens 90 %
              van de stoelpunten binnen de band

Elke indeling krijgt haar maten (inspringen, deellijn, elementbreedte, as)
door zoeken: eerst elke --buureis en --verdiepingeis, dan het grootste deel
van de stoelpunten binnen +/-3 dB (binnen 1 procentpunt telt als gelijk),
dan de kortste overspraak tot -20 dB, dan de minste draad en stroom. De
kanalen dragen gelijke stromen, voor gemiddeld 100 mA/m over de stoelen.

Opties:
      --soort SOORT         omtrek, acht, array, fase, laagspill of alle
      --inspringen M        de kleinste afstand van de draad tot de wand,
                            standaard 0,5 m (0 tot 10)
      --uit NAAM            de lusbestanden NAAM-omtrek.lus, NAAM-acht.lus,
                            NAAM-array.lus, NAAM-fase-a.lus en -b.lus,
                            NAAM-laagspill-a.lus en -b.lus (standaard de naam
                            van het zaalbestand zonder .lus); een volgende run
                            vervangt ze, het zaalbestand en de werkbestanden
                            nooit
  -o, --uitvoer BESTAND     .pdf: de vergelijking en het rapport van de
                            gekozen indeling; .json: alle cijfers; .dxf: de
                            tekening van de gekozen indeling (lussen,
                            stoelvakken, veldlijnen), op de plattegrond als
                            ZAAL.lus.dxf van lusdxf naast de zaal staat.
                            Mag vaker.
      --hoogte M            luisterhoogte (standaard uit lusveld.log naast
                            de zaal, anders 1,2 m)
      --tegenveld T         vast tegenveld in mA/m per ampere
      --metaalverlies F:DB,...  gemeten verlies t.o.v. 1 kHz
      --draad MM2           draaddoorsnede, standaard 1,5
      --buur X0,Y0,X1,Y1[,NAAM]  een buurruimte (mag vaker)
      --buureis DB          eis voor de buurruimten, bijvoorbeeld -20
      --boven M, --onder M  verdiepingshoogte erboven of eronder
      --verdiepingeis DB    eis voor de verdiepingen, zoals --buureis
      --stap M              rasterstap van de rapporten, standaard 0,05
      --project "TEKST"     naam van de zaal in de kop
  -j, --threads N           rekenen op N kernen (standaard: alle)
  -q, --stil                geen voortgangsbalk
      --help, --version

Elke indeling wordt als lusbestand geschreven (de draad van een kanaal als
veelhoek vanaf zijn voedingspunt, met de stoelvakken van de zaal), zodat
LUSVELD ze kan laden en samenvoegen en lusrapp ze kan rapporteren:
     lusrapp ZAAL-fase-a.lus --kwadratisch ZAAL-fase-b.lus -o rapport.pdf
geeft dezelfde cijfers als de vergelijking.

Afsluitstatus: 0 goed, 1 fout in een argument of bestand, 2 interne fout.
)";
}

}  // namespace lusplan
