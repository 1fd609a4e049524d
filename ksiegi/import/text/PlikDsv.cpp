// Splitting delimited text: one pass over the characters with the quote state, so that a quoted
// separator or line end stays inside its field.
#include "ksiegi/import/text/PlikDsv.h"

#include <algorithm>

#include "platform/core/Codepage.h"
#include "platform/core/Text.h"

namespace ksiegi {

namespace {

char wykryjSeparator(std::string_view tekst) {
  const std::string_view pierwsza = tekst.substr(0, tekst.find_first_of("\r\n"));
  char najlepszy = ',';
  long long ile = 0;
  for (char c : {';', ',', '\t'}) {
    const long long n = std::count(pierwsza.begin(), pierwsza.end(), c);
    if (n > ile) {
      ile = n;
      najlepszy = c;
    }
  }
  return najlepszy;
}

}  // namespace

PlikDsv PlikDsv::zTekstu(std::string_view bajty, std::optional<char> separator) {
  const std::string tekst = platform::ToUtf8Guess(bajty);
  PlikDsv p;
  p.separator_ = separator.value_or(wykryjSeparator(tekst));
  std::vector<std::vector<std::string>> rekordy;
  std::vector<int> linie;
  std::vector<std::string> rekord;
  std::string pole;
  bool wCudzyslowie = false;
  bool byloPole = false;  // the record has a field begun (so an empty line is no record)
  int linia = 1;
  int poczatek = 1;
  const auto zakonczRekord = [&] {
    if (byloPole || !pole.empty() || !rekord.empty()) {
      rekord.push_back(std::move(pole));
      rekordy.push_back(std::move(rekord));
      linie.push_back(poczatek);
    }
    rekord.clear();
    pole.clear();
    byloPole = false;
  };
  for (size_t i = 0; i < tekst.size(); ++i) {
    const char c = tekst[i];
    if (wCudzyslowie) {
      if (c == '"' && i + 1 < tekst.size() && tekst[i + 1] == '"') {
        pole += '"';
        ++i;
      } else if (c == '"') {
        wCudzyslowie = false;
      } else {
        if (c == '\n' || (c == '\r' && (i + 1 >= tekst.size() || tekst[i + 1] != '\n'))) ++linia;
        pole += c;
      }
    } else if (c == '"' && platform::AllTrim(pole).empty()) {
      pole.clear();
      wCudzyslowie = true;
      byloPole = true;
    } else if (c == p.separator_) {
      rekord.push_back(std::move(pole));
      pole.clear();
      byloPole = true;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') ++i;
      zakonczRekord();
      poczatek = ++linia;
    } else {
      pole += c;
    }
  }
  zakonczRekord();
  if (rekordy.empty()) return p;
  p.naglowek_ = rekordy.front();
  for (size_t i = 0; i < p.naglowek_.size(); ++i)
    p.pozycje_.emplace(platform::Upper(platform::AllTrim(p.naglowek_[i])), i);
  p.wiersze_.assign(rekordy.begin() + 1, rekordy.end());
  p.linie_.assign(linie.begin() + 1, linie.end());
  return p;
}

bool PlikDsv::hasColumns(const std::vector<std::string_view>& nazwy) const {
  return std::all_of(nazwy.begin(), nazwy.end(), [this](std::string_view n) {
    return pozycje_.count(platform::Upper(platform::AllTrim(n))) > 0;
  });
}

std::optional<size_t> PlikDsv::kolumna(const std::vector<std::string>& nazwy) const {
  for (const auto& n : nazwy) {
    const auto it = pozycje_.find(platform::Upper(platform::AllTrim(n)));
    if (it != pozycje_.end()) return it->second;
  }
  return std::nullopt;
}

}  // namespace ksiegi
