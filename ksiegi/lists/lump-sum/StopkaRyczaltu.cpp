// The lump-sum register view's footer totals by one aggregate query.
#include "ksiegi/lists/lump-sum/StopkaRyczaltu.h"

#include <exception>
#include <string>

#include "platform/data/DataLayer.h"
#include "platform/data/SumyGrupami.h"
#include "platform/services/Diagnostyka.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "podstawy/documents/StawkiRyczaltu.h"

namespace ksiegi {

using platform::Decimal;

namespace {

constexpr int kPierwszaKolumna = 7;
constexpr int kOstatniaKolumna = 16;

std::string kolumna(int numer, const char* przyrostek = "") {
  return "COALESCE([K_" + std::to_string(numer) + przyrostek + "],0)";
}

// Whether some column of the row (or of its partner's shares) holds an amount.
std::string rozbity(const char* przyrostek) {
  std::string w = "(";
  for (int i = kPierwszaKolumna; i <= kOstatniaKolumna; ++i)
    w += (i == kPierwszaKolumna ? "" : " OR ") + kolumna(i, przyrostek) + "<>0";
  return w + ")";
}

// The rate's book value of a row split into the rate columns, as FunkcjeKsiegowe::wartoscKsiegowa
// reads it: the row's own column, else its partner's share.
std::string wartosc(int kod) {
  const int numer = podstawy::STAWKARYCZALTUBAZADOCOMBO(kod) + 6;
  return "(CASE WHEN " + rozbity("") + " THEN " + kolumna(numer) + " WHEN " + rozbity("_WSP") + " THEN " +
         kolumna(numer, "_WSP") + " ELSE 0 END)";
}

// Rows only their own cells answer to the grosz: a cost share, or no rate column at all (the value is
// the document's, worked out from its VAT amounts).
std::string wlasneKomorki() {
  return "(COALESCE([BEZKUP_P],0)<>0 OR NOT (" + rozbity("") + " OR " + rozbity("_WSP") + "))";
}

}  // namespace

void StopkaRyczaltu::sumuj(std::vector<int> kody) {
  platform::Kolumna& k = *przegladarka_.columns().back();
  const size_t i = sumy_.size();
  sumy_.push_back({&k, std::move(kody)});
  k.sumaZapytaniem([this, i]() -> std::optional<Decimal> {
    if (i == 0) wynik_ = policz();
    return wynik_ ? std::optional((*wynik_)[i]) : std::nullopt;
  });
}

std::optional<std::vector<Decimal>> StopkaRyczaltu::policz() const {
  const int obszar = przegladarka_.workArea();
  if (obszar <= 0) return std::nullopt;
  std::vector<std::string> wyrazenia;
  for (const Suma& s : sumy_) {
    std::string w;
    for (int kod : s.kody) w += (w.empty() ? "(" : "+") + wartosc(kod);
    wyrazenia.push_back(w.empty() ? "0" : w + ")");
  }
  const std::vector<std::string> grupy = {"CASE WHEN " + wlasneKomorki() + " THEN [ID] ELSE 0 END"};
  platform::KontekstZbioru zachowany;
  platform::Wybierz(obszar);
  std::vector<std::vector<platform::Value>> wiersze;
  try {
    wiersze = platform::SumujGrupami("1=1", grupy, wyrazenia);
  } catch (const std::exception& blad) {
    // The rows are walked instead: the totals are the same, only slower.
    platform::Diagnostyka::raportujBlad(blad);
    return std::nullopt;
  }
  std::vector<Decimal> wynik(sumy_.size());
  const long long biezacy = platform::RecNo();
  for (const auto& g : wiersze) {
    const long long id = g[0].toNumber().toLongLong();
    if (id != 0) {
      // The row's own cells, as the list shows them.
      platform::Wybierz(obszar);
      if (!platform::GoTo(id)) continue;
      for (size_t i = 0; i < sumy_.size(); ++i) {
        wynik[i] += sumy_[i].kolumna->evaluate().toNumber();
        platform::Wybierz(obszar);
      }
      continue;
    }
    for (size_t i = 0; i < sumy_.size(); ++i) wynik[i] += g[1 + i].toNumber();
  }
  platform::Wybierz(obszar);
  if (biezacy > 0) {
    platform::GoTo(biezacy);
  } else {
    platform::GoBottom();
    platform::Skip(1);
  }
  return wynik;
}

}  // namespace ksiegi
