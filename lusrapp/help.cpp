// SPDX-License-Identifier: GPL-3.0-or-later
// lusrapp's --help and --version.
#include "lusrapp/help.h"

namespace lusrapp {

// SUITE_VERSION: the version of the project, given by the build.
std::string VersionText() { return std::string("lusrapp (ringleiding) ") + SUITE_VERSION + "\n"; }

// The text is fixed: no constant is filled in, so a default, limit or column name that changes in
// the code must be changed here by hand. The column names repeat kCsvHeader, the three decimals
// are those of AppendFixed3, and the row order and the 1 or 0 for a seat are those of WriteCsv.
// The planes given for --boven and --onder are the ones FloorLoops describes: with a storey of 3 m
// and a listening height of 1.2 m they lie 4.2 m above the loop's plane and 1.8 m below it.
std::string HelpText() {
  // A raw string, so line breaks, indentation and quotes such as those round TEKST are printed
  // exactly as typed, and a backslash would not start an escape. The text begins directly after
  // the opening parenthesis, since a line break there would print an empty first line, and its
  // last line break stands before the closing one, so the output ends with a complete line. A
  // closing parenthesis directly followed by a double quote would end the literal early; text that
  // needs that pair needs a delimiter between the quote and the parenthesis at both ends.
  // Indenting these lines along with the code would shift the printed columns.
  return R"(Gebruik: lusrapp [OPTIES] [LUSBESTAND]
       lusrapp [OPTIES] [LUSBESTAND] -o BESTAND
Rekent het veld van een ringleiding fijnmazig uit over de hele zaal en er
omheen, op luisterhoogte, zoals een hoortoestel het ziet: de grootte van het
verticale veld bij de ontwerpstroom, na aftrek van het vaste tegenveld (dat
het veld verzwakt, nooit onder 0).

LUSBESTAND is een lusbestand van LUSVELD (standaard lusveld.lus in de
werkmap; hoofd- en kleine letters tellen niet). De stoelvakken zijn die van
dit eerste bestand.

Verdere lussen (elk zo vaak als nodig, in de gegeven volgorde; ieder op elk
punt van het raster uitgerekend, dus hun meetvelden hoeven niet gelijk te
zijn):
      --plus BESTAND         veld van deze lus erbij opgeteld
      --min BESTAND          veld van deze lus ervan afgetrokken
      --kwadratisch BESTAND  wortel uit de som van de kwadraten
Alle lussen dragen dezelfde stroom.

Het ontwerp (lusveld.log naast het eerste lusbestand geeft stroom, meethoogte
en tegenveld als het bij dat bestand hoort, volgens zijn controlegetal):
      --stroom A             lusstroom in ampere, meer dan 0 en hoogstens
                             1000 (gaat voor het logbestand); zonder
                             stroom uit het logbestand (de korte vorm
                             999,1,... geeft er geen) en zonder --stroom:
                             de stroom die gemiddeld 100 mA/m geeft over de
                             stoelvakken op het fijne raster (zoals mam van
                             LUSVELD); zonder stoelvakken over de punten
                             binnen de lus (windingsgetal niet 0)
      --hoogte M             meethoogte in meter (meer dan 0, hoogstens 30),
                             alle lussen; zonder --hoogte: de meethoogte
                             uit het logbestand van elke lus zelf, anders
                             die van de eerste lus, anders 1,2 m
      --tegenveld T          vast tegenveld door betonwapening, mA/m per ampere
                             (hoogstens 1000; een negatief telt als positief)

Het raster (de omhullende rechthoek van alle lussen, stoelvakken en punten,
aan elke kant verbreed met de marge; punten midden in vierkante cellen):
      --marge M              verbreding in meter, standaard 3, hoogstens 1000
      --stap M               celgrootte in meter, standaard 0,05, hoogstens
                             1000; hoogstens 50 miljoen punten
Een punt binnen 1 mm van een draad krijgt het gemiddelde van zijn buren.

Het ontwerprapport (alleen met -o):
  -o, --uitvoer BESTAND      schrijf naar BESTAND; de extensie kiest wat:
                             .pdf het hele rapport (A4 staand), .png of .svg
                             alleen het veldbeeld op luisterhoogte, .json alle
                             cijfers met hun eenheid (voor scripts). Mag vaker
                             gegeven worden. Alles komt er in een keer; bij een
                             fout wordt niets geschreven en blijft een oud
                             bestand zoals het was.
      --dpi N                beeldpunten per inch van een PNG (10 tot 600),
                             standaard 150
      --project "TEKST"      naam van de zaal of het project in de kop
      --draad MM2            draaddoorsnede in mm2 (0,1 tot 8), standaard 1,5
      --windingen N          windingen in serie, standaard 1; de stroom van het
                             ontwerp is dan de stroom maal het aantal windingen
      --staand M             stahoogte in meter, hoogstens 30: een tweede
                             kaart en toetsing voor staande luisteraars;
                             zonder deze optie een kaart op 1,7 m ter
                             informatie (een zittende zaal wordt niet voor
                             staanden beoordeeld); 0 laat haar weg
      --versterker SOORT     spanning (standaard) of stroom
      --serieweerstand OHM   correctieweerstand in serie met de lus
                             (spanningsversterker), 0 tot 1000
      --maxspanning V        wat de versterker hoogstens levert, effectief
      --maxstroom A          idem de stroom, effectief
      --aansluiting SOORT    bij meer lussen: serie (alle op een
                             versterker) of apart (elk een eigen; standaard
                             bij --kwadratisch, serie is dan niet mogelijk)
      --metaalverlies F:DB,...
                             ter plaatse gemeten verlies in dB t.o.v. 1 kHz
                             bij F Hz, bijvoorbeeld 100:0.5,5000:-2.5; telt
                             mee in de frequentiekarakteristiek
                             Wat niet gegeven is, komt uit verstk.log (het
                             ontwerp van VERSTK) als dat bij de lus en de
                             stroom hoort
      --doorsnede y=M|x=M    de lijn van de doorsnede; standaard de lange as
                             van de stoelvakken door hun midden
      --buur X0,Y0,X1,Y1[,NAAM]
                             een buurruimte: rechthoek in meter in de
                             coordinaten van het lusbestand (punt als
                             decimaalteken); het hoogste veld erin op
                             luisterhoogte, in dB t.o.v. 100 mA/m. Mag
                             vaker gegeven worden
      --buureis DB           eis voor de buurruimten (bijvoorbeeld -20):
                             voldoet of voldoet niet; zonder: ter informatie
      --boven M, --onder M   verdiepingshoogte in meter (hoogstens 100) van
                             de verdieping erboven of eronder: het hoogste
                             veld over de zaal op haar luisterhoogte, M + h
                             boven of M - h onder het vlak van de lus
Het rapport geeft de lus in cijfers (afmetingen, omtrek, stoelvakken, stroom,
weerstand en zelfinductie zoals gelegd, met de regel van MEERWDG ernaast;
per versterker de belasting, |Z|, stroom en spanning voor 400 mA/m, effectief
met de piek erbij, en het vermogen), de toetsing aan IEC 60118-4
(veldsterkte en gelijkmatigheid op luister- en stahoogte,
frequentiekarakteristiek met serieweerstand en metaalverlies, stroom bij
1 kHz en spanning bij 5 kHz van de versterker, overspraak tot -20 en -30 dB:
de verste afstand tot de draad waar het veld buiten de lus er nog boven is,
gezocht tot 200 m van de draad, niet op de kaart; het stoorveld wordt ter
plaatse gemeten), met een oplossing onder elke regel die niet voldoet, het
veldbeeld en de doorsnede. Zonder stoelvakken wordt het hele lusoppervlak
beoordeeld.

Uitvoer:
      --csv BESTAND          schrijf het raster als CSV (RFC 4180, punt als
                             decimaalteken), kop x_m,y_m,H_mA_per_m,zitplaats:
                             x en y in m, veldsterkte in mA/m, elk met drie
                             decimalen, zitplaats 1 in een stoelvak, anders 0;
                             rijen van onder naar boven, x oplopend. Het
                             bestand komt er in een keer: een afgebroken run
                             laat geen half bestand achter.
                             Zonder --csv en -o: een korte samenvatting op
                             de standaarduitvoer.
  -j, --threads N            rekenen op N kernen (standaard: alle)
  -q, --stil                 geen voortgangsbalk
      --help                 deze hulp, dan stoppen
      --version              de versie, dan stoppen

De voortgangsbalk (percentage en resterende tijd) staat op de standaardfout,
alleen als dat een terminal is. Ctrl-C stopt meteen; er wordt dan niets
geschreven.

Afsluitstatus: 0 goed, 1 fout in een argument of bestand, 2 interne fout.
)";
}

}  // namespace lusrapp
