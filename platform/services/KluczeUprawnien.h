// The texts of the permission keys, as the server console writes them (KUZYTKOWNIKOW, KGRUP) and the main
// program reads them: a window's key "Otworzenie okna "NAME"" and a call's "Wywołanie w oknie "WINDOW"
// "LABEL"", each padded with blanks to 100 characters (a longer one kept whole).
#pragma once

#include <string>
#include <string_view>

namespace platform::uprawnienia {

inline constexpr size_t kSzerokoscKlucza = 100;
inline constexpr std::string_view kPrefiksOkna = "Otworzenie okna \"";
inline constexpr std::string_view kPrefiksWywolania = "Wywołanie w oknie \"";

std::string KluczOkna(std::string_view okno);
std::string KluczWywolania(std::string_view okno, std::string_view etykieta);
// The text padded with blanks to that many characters (not bytes); a longer one as it is.
std::string Dopelnij(std::string tekst, size_t znaki);

}  // namespace platform::uprawnienia
