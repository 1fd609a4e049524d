// Reading EDI++ text: the code page is decided by [INFO] before any text is converted, so the bytes are
// split first (the syntax is ASCII) and each field converted after.
#include "ksiegi/import/text/PlikEpp.h"

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/text/Konwersje.h"
#include "platform/core/Codepage.h"
#include "platform/core/Text.h"

namespace ksiegi {

namespace {

// The fields of one line; a quoted field may hold commas and doubled quotes.
std::vector<std::string> pola(std::string_view linia, int numer) {
  std::vector<std::string> wynik;
  std::string pole;
  bool wCudzyslowie = false;
  for (size_t i = 0; i < linia.size(); ++i) {
    const char c = linia[i];
    if (wCudzyslowie) {
      if (c == '"' && i + 1 < linia.size() && linia[i + 1] == '"') {
        pole += '"';
        ++i;
      } else if (c == '"') {
        wCudzyslowie = false;
      } else {
        pole += c;
      }
    } else if (c == '"') {
      wCudzyslowie = true;
    } else if (c == ',') {
      wynik.push_back(std::move(pole));
      pole.clear();
    } else {
      pole += c;
    }
  }
  if (wCudzyslowie)
    throw BladImportu("wiersz " + std::to_string(numer) + ": tekst bez zamykającego cudzysłowu.");
  wynik.push_back(std::move(pole));
  return wynik;
}

}  // namespace

PlikEpp PlikEpp::zTekstu(std::string_view bajty) {
  if (bajty.substr(0, 3) == "\xef\xbb\xbf") bajty.remove_prefix(3);
  struct Surowa {
    std::string nazwa;
    std::vector<std::vector<std::string>> wiersze;
    int linia;
  };
  std::vector<Surowa> surowe;
  int numer = 0;
  size_t i = 0;
  while (i < bajty.size()) {
    // CR LF, LF and CR each end a line; the last may have none.
    size_t koniec = bajty.find_first_of("\r\n", i);
    if (koniec == std::string_view::npos) koniec = bajty.size();
    const std::string_view linia = bajty.substr(i, koniec - i);
    i = koniec;
    if (i < bajty.size() && bajty[i] == '\r') ++i;
    if (koniec < bajty.size() && bajty[koniec] == '\n') i = koniec + 1;
    ++numer;
    const std::string t = platform::AllTrim(linia);
    if (t.empty()) continue;
    if (t.front() == '[' && t.back() == ']') {
      surowe.push_back({platform::Upper(platform::AllTrim(t.substr(1, t.size() - 2))), {}, numer});
    } else if (!surowe.empty()) {
      surowe.back().wiersze.push_back(pola(linia, numer));
    }
  }
  platform::Codepage kod = platform::Codepage::Cp1250;
  for (const auto& s : surowe) {
    if (s.nazwa == "INFO" && !s.wiersze.empty() && s.wiersze.front().size() >= 3 &&
        platform::AllTrim(s.wiersze.front()[2]) == "852")
      kod = platform::Codepage::Cp852;
  }
  PlikEpp p;
  for (auto& s : surowe) {
    for (auto& w : s.wiersze)
      for (auto& f : w) f = platform::ToUtf8(f, kod);
    p.sekcje_.push_back({std::move(s.nazwa), std::move(s.wiersze), s.linia});
  }
  return p;
}

std::string PlikEpp::tekst(const std::vector<std::string>& wiersz, int pole, int dlugosc) {
  if (pole < 1 || static_cast<size_t>(pole) > wiersz.size()) return {};
  std::string t = wiersz[static_cast<size_t>(pole) - 1];
  if (dlugosc > 0 && platform::Utf8Length(t) > static_cast<size_t>(dlugosc))
    t = platform::Utf8Substr(t, 0, static_cast<size_t>(dlugosc));
  return t;
}

platform::Decimal PlikEpp::liczba(const std::vector<std::string>& wiersz, int pole) {
  return ksiegi::tekst::Valex(tekst(wiersz, pole));
}

platform::Date PlikEpp::data(const std::vector<std::string>& wiersz, int pole) {
  const std::string t = platform::AllTrim(tekst(wiersz, pole));
  return t.size() >= 8 ? platform::ParsujDate(t.substr(0, 8)) : platform::Date();
}

bool PlikEpp::logiczna(const std::vector<std::string>& wiersz, int pole) {
  return platform::AllTrim(tekst(wiersz, pole)) == "1";
}

}  // namespace ksiegi
