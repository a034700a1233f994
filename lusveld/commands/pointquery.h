// SPDX-License-Identifier: GPL-3.0-or-later
// The pnt command: the field of the loop at points the user types, one line
// each, and the listing of the translation table page by page.
#pragma once
#include "lusveld/commands/lusveld.h"

namespace lusveld {

// Point queries until X, Y and H are all 0 or |X| >= 999, then the question
// whether to list the translation table. The current is as before afterwards;
// a point computed leaves the table state open (join then waits for a computation).
Outcome RunPointQuery(Lusveld& lv);

// The translation table, 18 rows by 7 columns a page, "<PrntScr>" between pages.
void ListTranslationTable(Lusveld& lv);

}  // namespace lusveld
