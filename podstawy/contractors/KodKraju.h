// The books' knowledge of countries: two-letter codes from codes, names and three-letter codes, Polish
// names and the forms Polish sentences need, the Union and Poland tests, countries in addresses.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "podstawy/contractors/KrajRekord.h"

namespace platform {
class PoleZwijane;
}

namespace podstawy {

// Two sources: the built-in list of the domestic entry (code "  "), the Union's member states and the
// United Kingdom (data/kraje_wbudowane.inc), which gives codes, names and sentence forms; and the country
// table KRAJ, read once per process on first need, which recognises names and codes beyond it. Nothing
// here reports: an unrecognised argument gives each operation's stated default.
class KodKraju {
 public:
  struct Wpis {
    std::string kod;          // "  " for the domestic entry
    std::string nazwa;        // Polish, nominative
    std::string przyimek;     // "w" or "na"
    std::string miejscownik;  // the locative after the preposition
  };
  static const std::vector<Wpis>& aKod();
  // The loaded country table; a caller may put its own records here, and they are used unchanged.
  static std::vector<KrajRekord>& aKraj();

  // The two-letter code of a code, a Polish or English name or a three-letter code: a text of exactly
  // two characters unchanged; "  " when nothing is found.
  static std::string kod(std::string_view kraj);
  static std::string kraj(std::string_view kod);    // Polish name from the built-in list, or ""
  static std::string wKraju(std::string_view kod);  // "w Polsce", "na Cyprze", or ""
  static std::string kraju(std::string_view kod);   // "Polsce", or ""
  static std::vector<std::string> pobierz();        // the 29 codes of the built-in list, "  " first
  // Fills a drop-down list with those codes and chooses the first (the domestic entry).
  static platform::PoleZwijane& dodajDoPolaZwijanego(platform::PoleZwijane& pole);
  // Another member state of the Union (Poland is not counted). Only a real member's two-letter code,
  // given as the code in any letter case or reached through kod() from a name, can match.
  static bool uniaEuropejska(std::string_view kodLubNazwa);
  static bool toPolska(std::string_view kodLubNazwa);  // empty counts as Poland
  // The Polish name; the argument trimmed and upper-cased when not recognised; "" for an empty one.
  static std::string NormalizujNazweKraju(std::string_view kraj);
  static std::string Alpha3Nazwa(std::string_view alpha3);
  // The address without the country at its end, and the country's normalised Polish name (or "").
  static std::array<std::string, 2> parsujKraj(std::string_view adres);
  // A country name found anywhere in the text (Polish letters ignored), as the country list writes it.
  static std::string znajdzKraj(std::string_view tekst);
  // The real country of a region code of the VAT-rate tables ("XA", "XM" -> "PT", "XG" -> "EL").
  static std::string prawdziwyKodKraju(std::string_view kod);
  static void ensureKraj();
};

}  // namespace podstawy
