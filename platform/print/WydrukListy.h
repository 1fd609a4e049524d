// Printing a list window: the rows of its browser under its columns, as the list shows them (hidden
// columns left out), the summed columns totalled, in one walk over the rows.
#pragma once

#include <string>

namespace platform {

class PROSTAPRZEGLADARKA;

// Prints through the printer set-up (see Drukarka.h) under the title, with the period and the filter
// in force in the title block. A list wider than a portrait page (columns over 110 characters) is
// printed landscape. Summed number and money columns ("N", "Z") print "1 234,56"; dates "DD.MM.RRRR".
// The browser's cursor and work area are as before. False when the printout could not be made or handed over.
bool DrukujListe(PROSTAPRZEGLADARKA& przegladarka, const std::string& tytul, const std::string& okres = {},
                 const std::string& filtr = {});
// The same columns over the rows of another work area of the browser's table layout (the same register
// built for another period); the browser's own rows are left as they are.
bool DrukujListe(PROSTAPRZEGLADARKA& przegladarka, int obszar, const std::string& tytul,
                 const std::string& okres, const std::string& filtr);

}  // namespace platform
