// A view's footer totals by one aggregate query.
#include "ksiegi/lists/tax-book/StopkaZapytaniem.h"

#include <exception>
#include <utility>

#include "platform/data/DataLayer.h"
#include "platform/data/SumyGrupami.h"
#include "platform/services/Diagnostyka.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi {

using platform::Decimal;

// Call it straight after adding the column, because it binds to the last one. The callback keeps
// this object's address, so the object must live as long as the browser asks for totals.
void StopkaZapytaniem::sumuj(std::string wyrazenie, Mnoznik mnoznik) {
  platform::Kolumna& k = *przegladarka_.columns().back();
  const size_t i = sumy_.size();
  sumy_.push_back({&k, std::move(wyrazenie), std::move(mnoznik)});
  k.sumaZapytaniem([this, i]() -> std::optional<Decimal> {
    // The first column runs the query and the others read its stored result, so the footer has to
    // ask for the columns in the order they were given here.
    if (i == 0) wynik_ = policz();
    return wynik_ ? std::optional((*wynik_)[i]) : std::nullopt;
  });
}

std::optional<std::vector<Decimal>> StopkaZapytaniem::policz() const {
  if (!liczonaZapytaniem()) return std::nullopt;
  const int obszar = przegladarka_.workArea();
  if (obszar <= 0) return std::nullopt;
  bool wgKont = false;
  std::vector<std::string> wyrazenia;
  for (const Suma& s : sumy_) {
    wgKont = wgKont || static_cast<bool>(s.mnoznik);
    wyrazenia.push_back(s.wyrazenie);
  }
  // A row meeting the condition, say ID 12, forms a group of its own under key 12; the remaining
  // rows share key 0.
  std::vector<std::string> grupy = {"CASE WHEN " + wlasneKomorki_ + " THEN [ID] ELSE 0 END"};
  if (wgKont) grupy.emplace_back("[KONTO]");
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
  const size_t pierwszaSuma = grupy.size();
  for (const auto& g : wiersze) {
    const long long id = g[0].toNumber().toLongLong();
    if (id != 0) {
      // The row's own cells, as the list shows them.
      platform::Wybierz(obszar);
      if (!platform::GoTo(id)) continue;
      for (size_t i = 0; i < sumy_.size(); ++i) {
        wynik[i] += sumy_[i].kolumna->evaluate().toNumber();
        // Working out a cell may select another work area, so the view's own is selected again
        // before the next cell.
        platform::Wybierz(obszar);
      }
      continue;
    }
    const int konto = wgKont ? static_cast<int>(g[1].toNumber().toLongLong()) : 0;
    for (size_t i = 0; i < sumy_.size(); ++i) {
      // Rounding comes before the multiplier, so an engine sum like 0.30000000000000004 counts as
      // 0.30.
      const Decimal s = platform::Zaokraglij(g[pierwszaSuma + i].toNumber(), 2);
      wynik[i] += sumy_[i].mnoznik ? s * sumy_[i].mnoznik(konto) : s;
    }
  }
  platform::Wybierz(obszar);
  // Puts the cursor back; without a positive record number it goes past the last row.
  if (biezacy > 0) {
    platform::GoTo(biezacy);
  } else {
    platform::GoBottom();
    platform::Skip(1);
  }
  return wynik;
}

}  // namespace ksiegi
