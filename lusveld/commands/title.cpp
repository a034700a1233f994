// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen and the function help.
#include "lusveld/commands/title.h"

#include <array>
#include <string>
#include <string_view>

#include "console/screen/screen.h"

namespace lusveld {

namespace {

// Row 2 carries our credit between its text and the closing frame; every
// banner line is 79 characters, so its line end never wraps.
constexpr std::array<std::string_view, 7> kTitle = {
    "    LUSVELD.EXE",
    "▒▒▒ Bepaal stroom bij hoogte h boven meerhoekige ringleiding(en). Lussuite  ▒▒▒",
    "▒W▒ Veldsterkte en .SYS   (pnt) ▒Meethoogte h,beton(h)▒Lus vorm edit  (ted) ▒▒▒",
    "▒B▒ (Abs)veldsterkte  (abs/nor) ▒Lus  (new/load/save) ▒Lus 90'roteren (rot) ▒▒▒",
    "▒R▒ Maximum % ok          (max) ▒Lus toevoegen (join) ▒Stop          (stop) ▒▒▒",
    "▒K▒ Gemiddeld 100 mA/m    (mam) ▒Dosshell+EXIT(shell) ▒beep aan/uit  (beep) ▒▒▒",
    "▒▒▒ LUSVELD.LUS=LUS + stoelvak(ken) (+punt(en) zie VOORBEEL.doc) + 999,999. ▒▒▒",
};

// Each line stays under 80 characters and so takes one row. Started directly below the title, the
// help fills rows 8 to 19, its blank line included.
constexpr std::array<std::string_view, 11> kHelp = {
    "Vul bij 'ampère' een stroom in (neg.stroom geeft veldsterkte buiten de lus).",
    "Kies eerst 1.00 amp, bij een herhaling een andere stroom die maximum (max)",
    "percentage veldsterktes van 71..141 mA/m geeft. OF: een van de functies:",
    "Functie: mam  = automatisch stroom gem. 100 mA/m bepalen. OOK PROBEREN:",
    "Functie: max  = automatisch stroom tbv max % ok bepalen.(Traag bij XT,AT).",
    "Functie: beep = gereed bel bij trage XT en AT computers, aan of uit.",
    "     stop (stop is incl. save) bij juiste stroom voor versterkerberekening.",
    "     De resultaten per coordinaaat (bij 1 ampère)  zie LUSVELD.LOG.",
    "     Getallen (stroom enz.) met decimale punt (. rechts onder de L).",
    "     <Esc> =  onderbreken. Meet schaal in LUSVELD.SYS, met functie pnt.",
    "     <PrintScreen> = om een goede tekening berekening te printen.",
};

}  // namespace

// Everything on the screen is lost here, so a caller writes its own message after this call, as
// the sign mode does on row 21.
void ShowTitleScreen(Lusveld& lv) {
  // The clear also brings the cursor to the top left; the loop relies on that, as it places no row
  // itself.
  con::ClearScreen(lv.con);
  for (std::string_view line : kTitle) con::PrintLine(lv.con, line);
}

void ShowFunctionHelp(Lusveld& lv) {
  // Spaces instead of an empty line, so that text already standing on this row is overwritten.
  con::PrintLine(lv.con, std::string(79, ' '));
  // These lines are not padded: on a screen that was not cleared, longer text beneath them would
  // show past their ends.
  for (std::string_view line : kHelp) con::PrintLine(lv.con, line);
}

}  // namespace lusveld
