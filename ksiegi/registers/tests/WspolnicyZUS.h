// The partners and contributions both contribution-posting tests start from: rows of the year folders.
#pragma once

#include <string>

#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "platform/testing/WierszeTekstem.h"

namespace ksiegi::testy {

// An owner paying the contributions of the month itself, with 60 % of March.
inline const Kolumny kKowalski{{"NAZWISKO", "Kowalski"}, {"IMIE", "Jan"}, {"PESEL", "80010100001"},
                               {"SKLADKI", "T"},         {"PKPIR", "T"},  {"PKPIR_Z", "T"},
                               {"UDZIAL03", "60"}};
// Kowalski's cooperating person.
inline const Kolumny kPomocnikKowalskiego{{"NAZWISKO", "Pomocnik"}, {"PESEL", "80010100003"},
                                          {"KOD_T_UB", "051100"},   {"WSP_PESEL", "80010100001"},
                                          {"PKPIR", "T"},           {"PKPIR_Z", "T"}};

// A person's contributions of a month of that year, paid on that day ("" not yet).
inline void dopiszSkladki(int rok, const std::string& pesel, int miesiac, const std::string& spoleczne,
                          const std::string& zdrowotne, const std::string& fp,
                          const std::string& zaplata = "") {
  platform::testing::DopiszWierszTekstem("ZUSWSP",
                                         {{"PESEL", pesel},
                                          {"MIESIAC", std::to_string(miesiac)},
                                          {"SPOLECZNE", spoleczne},
                                          {"ZDROWOTNE", zdrowotne},
                                          {"FP", fp},
                                          {"DATA_ZAPL", zaplata}},
                                         rok);
}

}  // namespace ksiegi::testy
