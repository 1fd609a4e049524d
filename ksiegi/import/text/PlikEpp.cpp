// Reading EDI++ text: the code page is decided by [INFO] before any text is converted, so the bytes are
// split first (the syntax is ASCII) and each field converted after.
#include "ksiegi/import/text/PlikEpp.h"

#include "ksiegi/import/Konwersje.h"
#include "platform/core/Codepage.h"
#include "platform/core/Text.h"

namespace ksiegi {

namespace {

// The fields of one line; a quoted field may hold commas and doubled quotes. False for a quoted text
// that never ends.
bool pola(std::string_view linia, std::vector<std::string>& wynik) {
  wynik.clear();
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
  wynik.push_back(std::move(pole));
  return !wCudzyslowie;
}

}  // namespace

PlikEpp PlikEpp::zPliku(const std::string& sciezka) { return PlikEpp(PlikWBlokach::zPliku(sciezka)); }

PlikEpp::PlikEpp(PlikWBlokach bajty) : bajty_(std::move(bajty)) {
  // [INFO] comes first in the files the programs write; wherever it stands, it names the code page of
  // every text, so it is found before any is converted.
  while (czytaj(false)) {
    if (sekcja_.nazwa != "INFO") continue;
    if (!sekcja_.wiersze.empty() && sekcja_.wiersze.front().size() >= 3 &&
        platform::AllTrim(sekcja_.wiersze.front()[2]) == "852")
      kod_ = platform::Codepage::Cp852;
    break;
  }
  bajty_.odPoczatku();
  sekcja_ = {};
  numer_ = 0;
  czeka_ = false;
}

bool PlikEpp::nastepna() { return czytaj(true); }

bool PlikEpp::wczytajLinie(std::string& linia) {
  // CR LF, LF and CR each end a line; the last may have none.
  linia.clear();
  int c = bajty_.wez();
  if (c == -1) return false;
  for (; c != -1 && c != '\r' && c != '\n'; c = bajty_.wez()) linia += static_cast<char>(c);
  if (c == '\r' && bajty_.podglad() == '\n') bajty_.wez();
  ++numer_;
  return true;
}

bool PlikEpp::czytaj(bool naUtf8) {
  std::string linia;
  const auto nazwa = [](const std::string& t) {
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
  };
  while (!czeka_) {
    if (!wczytajLinie(linia)) return false;
    const std::string t = platform::AllTrim(linia);
    if (nazwa(t)) {
      nastepna_ = platform::Upper(platform::AllTrim(t.substr(1, t.size() - 2)));
      liniaNastepnej_ = numer_;
      czeka_ = true;
    }
  }
  sekcja_.nazwa = std::move(nastepna_);
  sekcja_.linia = liniaNastepnej_;
  sekcja_.wiersze.clear();
  sekcja_.blad.clear();
  czeka_ = false;
  std::vector<std::string> wiersz;
  while (wczytajLinie(linia)) {
    const std::string t = platform::AllTrim(linia);
    if (t.empty()) continue;
    if (nazwa(t)) {
      nastepna_ = platform::Upper(platform::AllTrim(t.substr(1, t.size() - 2)));
      liniaNastepnej_ = numer_;
      czeka_ = true;
      break;
    }
    if (!pola(linia, wiersz)) {
      if (sekcja_.blad.empty())
        sekcja_.blad = "wiersz " + std::to_string(numer_) + ": tekst bez zamykającego cudzysłowu.";
      continue;
    }
    if (naUtf8)
      for (auto& f : wiersz) f = platform::ToUtf8(f, kod_);
    sekcja_.wiersze.push_back(std::move(wiersz));
  }
  return true;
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
