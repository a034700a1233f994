// SPDX-License-Identifier: GPL-3.0-or-later
// lusdxf --help.
#include "lusdxf/program.h"

namespace lusdxf {

// Returns the Dutch usage text of lusdxf as one fixed string, covering both directions, naar-lus
// and naar-dxf, with their options and exit codes. The figures in it (1 mm, 5 cm, half the area,
// the dB lines) are typed out and tied to no constant, so a change in behaviour has to be carried
// over here by hand.
std::string HelpText() {
  // In a raw string the line breaks and leading spaces reach the reader as typed, so indenting
  // these lines with the code would shift the option columns. The text starts right after the
  // opening parenthesis, which avoids an empty first line, and ends with a newline. A closing
  // parenthesis directly followed by a double quote would end the string early.
  return R"(Gebruik: lusdxf naar-lus TEKENING.dxf [OPTIES] -o ZAAL.lus
         lusdxf naar-lus TEKENING.dxf [OPTIES] --lagen
         lusdxf naar-dxf LUS.lus [--plus|--min|--kwadratisch LUS ...] -o LAYOUT.dxf
De tekening van de architect (ASCII-DXF) in als lusbestand van LUSVELD, en
het ontwerp uit als tekening voor architect en installateur.

naar-lus leest de gesloten vormen (LWPOLYLINE, POLYLINE, CIRCLE en ketens van
LINE, ARC en open polylijnen die binnen 1 mm sluiten) van twee lagen: de zaal
en de stoelvakken. Bogen worden rechte stukken, nergens meer dan 5 cm van de
boog. Ligt op de zaallaag een vorm binnen de grootste en heeft hij minstens
de helft van diens oppervlak (een wand met twee zijden getekend), dan is de
binnenste de zaal. De zaal wordt de lus, elk stoelvak een stoelvak, alle
met de klok mee; de coordinaten worden verschoven naar de hoek van de zaal
(afgerond op hele meters) en de verschuiving komt in ZAAL.lus.dxf.

Opties van naar-lus:
      --laag-zaal NAAM      de laag van de zaal (standaard: de enige laag met
                            gesloten vormen naast die van de stoelen)
      --laag-stoelen NAAM   de laag van de stoelvakken (standaard: geen)
      --eenheid mm|cm|m     de eenheid van de tekening (standaard $INSUNITS:
                            mm, cm, m, inch of voet)
  -o, --uitvoer ZAAL.lus    het lusbestand; ZAAL.lus.dxf komt ernaast
      --lagen               alleen de lagen tonen, met hun aantal gesloten
                            vormen en blokken (INSERT); schrijft niets

naar-dxf schrijft de lussen (elk kanaal op een eigen laag), de stoelvakken,
de lijnen van -3, +3, -20 en -30 dB op luisterhoogte, het voedingspunt en een
titelblok, in meters, teruggeschoven met ZAAL.lus.dxf, als ASCII-DXF (AC1015).

      --help, --version

Afsluitcode: 0 goed, 1 fout in de invoer (een regel op de foutuitvoer, niets
geschreven), 2 interne fout.
)";
}

}  // namespace lusdxf
