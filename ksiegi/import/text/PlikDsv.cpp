// Splitting delimited text: one pass over the bytes with the quote state, so that a quoted separator or
// line end stays inside its field. The syntax is ASCII, so the bytes are split first and each field
// converted after.
#include "ksiegi/import/text/PlikDsv.h"

#include <algorithm>

#include "platform/core/Text.h"

namespace ksiegi {

namespace {

// The one of ";", "," and TAB the first line holds most of; "," when it holds none.
char wykryjSeparator(PlikWBlokach& bajty) {
  long long ile[3] = {0, 0, 0};
  constexpr char kKandydaci[3] = {';', ',', '\t'};
  for (int c = bajty.wez(); c != -1 && c != '\r' && c != '\n'; c = bajty.wez()) {
    for (size_t k = 0; k < 3; ++k)
      if (c == kKandydaci[k]) ++ile[k];
  }
  bajty.odPoczatku();
  char najlepszy = ',';
  long long najwiecej = 0;
  for (size_t k = 0; k < 3; ++k) {
    if (ile[k] > najwiecej) {
      najwiecej = ile[k];
      najlepszy = kKandydaci[k];
    }
  }
  return najlepszy;
}

}  // namespace

PlikDsv PlikDsv::zPliku(const std::string& sciezka, std::optional<char> separator) {
  return PlikDsv(PlikWBlokach::zPliku(sciezka), separator);
}

PlikDsv PlikDsv::zTekstu(std::string bajty, std::optional<char> separator) {
  return PlikDsv(PlikWBlokach::zTekstu(std::move(bajty)), separator);
}

PlikDsv::PlikDsv(PlikWBlokach bajty, std::optional<char> separator) : bajty_(std::move(bajty)) {
  separator_ = separator ? *separator : wykryjSeparator(bajty_);
  if (!czytajRekord()) return;
  naglowek_ = std::move(rekord_);
  rekord_.clear();
  for (size_t i = 0; i < naglowek_.size(); ++i)
    pozycje_.emplace(platform::Upper(platform::AllTrim(naglowek_[i])), i);
}

bool PlikDsv::nastepny() { return czytajRekord(); }

bool PlikDsv::czytajRekord() {
  rekord_.clear();
  std::string pole;
  bool wCudzyslowie = false;
  bool byloPole = false;  // the record has a field begun (so an empty line is no record)
  const auto dodajPole = [&] {
    rekord_.push_back(bajty_.tekst(std::move(pole)));
    pole.clear();
  };
  poczatek_ = linia_;
  for (int c = bajty_.wez(); c != -1; c = bajty_.wez()) {
    if (wCudzyslowie) {
      if (c == '"' && bajty_.podglad() == '"') {
        pole += '"';
        bajty_.wez();
      } else if (c == '"') {
        wCudzyslowie = false;
      } else {
        if (c == '\n' || (c == '\r' && bajty_.podglad() != '\n')) ++linia_;
        pole += static_cast<char>(c);
      }
    } else if (c == '"' && platform::AllTrim(pole).empty()) {
      pole.clear();
      wCudzyslowie = true;
      byloPole = true;
    } else if (c == separator_) {
      dodajPole();
      byloPole = true;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && bajty_.podglad() == '\n') bajty_.wez();
      ++linia_;
      if (byloPole || !pole.empty() || !rekord_.empty()) {
        dodajPole();
        return true;
      }
      poczatek_ = linia_;
    } else {
      pole += static_cast<char>(c);
    }
  }
  if (!byloPole && pole.empty() && rekord_.empty()) return false;
  dodajPole();
  return true;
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
