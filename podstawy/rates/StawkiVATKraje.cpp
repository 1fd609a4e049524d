// VAT rates of the EU member states by validity period, for the one-stop-shop procedures: the
// standard rate first, the reduced rates after it, each on the slot of its position.
#include <algorithm>

#include "platform/core/Text.h"
#include "platform/services/HostContext.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/rates/StawkiVAT.h"

namespace podstawy {

using platform::Decimal;

namespace {
// Validity periods, latest last; the list from 2026 equals that of 2025 from August.
enum Okres { Do2022, W2023, W2024, W2025DoCzerwca, W2025Lipiec, Od2025Sierpnia, kOkresow };

// The strings are literals, so a row owns nothing. stawki is indexed by Okres, so its order must
// follow the enum. A row written with too few entries still compiles: std::array fills the rest
// with nullptr, which reads as a country outside the list. A new period therefore needs a new
// column in staly and in the rows spelled out by hand.
struct Wiersz {
  const char* kod;
  // Rates per period; nullptr: the country is not in that period's list.
  std::array<const char*, kOkresow> stawki;
};

Wiersz staly(const char* kod, const char* stawki) {
  return {kod, {stawki, stawki, stawki, stawki, stawki, stawki}};
}

// Built once, on the first call. The key of two spaces is what kodKraju returns for an empty
// country, and it carries the Polish rates. Position carries meaning: Finland's 2024 list puts
// 25.5 last, so 24, 14 and 10 keep their slots.
const std::vector<Wiersz>& tabela() {
  static const std::vector<Wiersz> wiersze = {
      staly("  ", "23 8 5"),
      staly("PL", "23 8 5"),
      staly("AT", "20 13 10"),
      staly("BE", "21 12 6"),
      staly("BG", "20 9"),
      {"CY", {"19 9 5", "19 9 5", "19 9 5", "19 9 5 3", "19 9 5 3", "19 9 5 3"}},
      staly("HR", "25 13 5"),
      {"CZ", {"21 15 10", "21 15 10", "21 12", "21 12", "21 12", "21 12"}},
      staly("DK", "25"),
      {"EE", {"20 9", "20 9", "22 9", "22 9", "24 9", "24 9"}},
      {"FI", {"24 14 10", "24 14 10", "24 14 10 25.5", "25.5 14 10", "25.5 14 10", "25.5 14 10"}},
      staly("FR", "20 10 5.5 2.1"),
      staly("EL", "24 13 6"),
      {"XG", {nullptr, nullptr, nullptr, "17 9 6", "17 9 6", "17 9 6"}},
      staly("ES", "21 10 4"),
      staly("NL", "21 9"),
      staly("IE", "23 13.5 9 4.8"),
      staly("LT", "21 9 5"),
      {"LU", {"17 8 3", "16 13 7 3", "17 14 8 3", "17 14 8 3", "17 14 8 3", "17 14 8 3"}},
      staly("LV", "21 12 5"),
      {"MT", {"18 7 5", "18 7 5", "18 12 7 5", "18 12 7 5", "18 12 7 5", "18 12 7 5"}},
      staly("DE", "19 7"),
      staly("PT", "23 13 6"),
      {"XA", {"18 9 4", "18 9 4", "16 9 4", "16 9 4", "16 9 4", "16 9 4"}},
      staly("XM", "22 12 5"),
      {"RO", {"19 9 5", "19 9 5", "19 9 5", "19 9 5", "19 9 5", "21 11"}},
      {"SK", {"20 10", "20 10", "20 10", "23 19 5", "23 19 5", "23 19 5"}},
      staly("SI", "22 9.5 5"),
      staly("SE", "25 12 6"),
      staly("HU", "27 18 5"),
      staly("IT", "22 10 5 4"),
      staly("XI", "20 5"),
      {"GB", {"20 5", nullptr, nullptr, nullptr, nullptr, nullptr}},
  };
  return wiersze;
}

// The month counts in 2025 alone: July 2025 gives W2025Lipiec, December 2024 gives W2024. Year 0
// falls through to Do2022.
Okres okres(int rok, int miesiac) {
  if (rok >= 2026) return Od2025Sierpnia;
  if (rok >= 2025) return miesiac >= 8 ? Od2025Sierpnia : miesiac >= 7 ? W2025Lipiec : W2025DoCzerwca;
  if (rok >= 2024) return W2024;
  if (rok >= 2023) return W2023;
  return Do2022;
}

// A text of two characters, not bytes, is taken as the code and compared exactly, case included;
// longer text goes through KodKraju.
std::string kodKraju(std::string_view kraj) {
  std::string tekst = platform::AllTrim(kraj);
  if (tekst.empty()) return "  ";
  if (platform::Utf8Length(tekst) == 2) return tekst;
  return KodKraju::kod(tekst);
}
}  // namespace

// Estonia in July 2025 selects "24 9" and returns 24 and 9. An unknown code and a country without
// a list in that period, such as GB from 2023, both return an empty vector.
std::vector<Decimal> StawkiVAT::DlaKraju(std::string_view kraj, int rok, int miesiac) {
  const std::string kod = kodKraju(kraj);
  const Okres o = okres(rok, miesiac);
  for (const Wiersz& w : tabela()) {
    if (kod != w.kod) continue;
    std::vector<Decimal> stawki;
    // Without this test Split would be handed a null pointer.
    if (w.stawki[o])
      for (const std::string& s : platform::Split(w.stawki[o], " ")) stawki.push_back(Decimal::parse(s));
    return stawki;
  }
  return {};
}

std::vector<Decimal> StawkiVAT::DlaKraju(std::string_view kraj, const platform::Date& data) {
  // Year 0 leads to the oldest period, not to today's.
  if (data.isEmpty()) return DlaKraju(kraj, 0, 1);
  return DlaKraju(kraj, data.year(), data.month());
}

// January stands for the whole booking year, so for 2025 Estonia answers 22, not the 24 valid from
// July.
std::vector<Decimal> StawkiVAT::DlaKraju(std::string_view kraj) {
  return DlaKraju(kraj, platform::host().RokKsiegowy, 1);
}

}  // namespace podstawy
