// The book views' footer totals by one aggregate query.
#include "ksiegi/lists/tax-book/StopkaKsiegi.h"

#include <exception>
#include <initializer_list>

#include "platform/data/DataLayer.h"
#include "platform/data/SumyGrupami.h"
#include "platform/services/Diagnostyka.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Decimal;

namespace {

std::string kolumna(const std::string& nazwa) { return "COALESCE([" + nazwa + "],0)"; }

std::string suma(std::initializer_list<const char*> kolumny) {
  std::string t;
  for (const char* k : kolumny) t += (t.empty() ? "(" : "+") + kolumna(k);
  return t + ")";
}

// The columns a document's amount is split into (FunkcjeKsiegowe's own list).
const std::string& rozbity() {
  static const std::string w = "(" + kolumna("K_7") + "<>0 OR " + kolumna("K_8") + "<>0 OR " +
                               kolumna("K_10") + "<>0 OR " + kolumna("K_11") + "<>0 OR " + kolumna("K_13") +
                               "<>0 OR " + kolumna("K_14") + "<>0 OR " + kolumna("K_16") + "<>0)";
  return w;
}

bool wpisywany(int kod) {
  return kod == 7 || kod == 8 || kod == 10 || kod == 11 || kod == 13 || kod == 14 || kod == 16;
}

// Rows only their own cells answer to the grosz: a currency's amounts in the registers, a cost share.
const char* const kWlasneKomorki =
    "(([TYP_FAKT] IN (21,22,23) AND [REJESTR]<>0) OR COALESCE([BEZKUP_P],0)<>0)";

}  // namespace

std::string StopkaKsiegi::wartosc(int kod, bool bezK16) {
  // The whole document: the net of a register row with amounts (every amount outside the rates
  // included), else its gross.
  const std::string netto = "(" +
                            suma({"NETTO22", "NETTO12", "NETTO07", "NETTO03", "NETTO81", "NETTO82", "NETTO83",
                                  "NETTO84", "NETTO0", "NETTOZWOL", "BEZODL", "NETTO_NP"}) +
                            "-" + kolumna("VAT_NIEODA") + ")";
  const std::string vat = suma({"VAT22", "VAT12", "VAT07", "VAT03", "VAT81", "VAT82", "VAT83", "VAT84"});
  // A sum of amounts in cents compared as the engine holds it: nothing below half a grosz is an amount.
  const std::string calosc = "(CASE WHEN [REJESTR]<>0 AND (ABS(" + netto + ")>=0.005 OR ABS(" + vat +
                             ")>=0.005) THEN " + netto + " ELSE " + kolumna("BRUTTO") + " END)";
  const std::string k = std::to_string(kod);
  if (wpisywany(kod)) {
    if (kod == 16 && bezK16) return "0";
    return "(CASE WHEN " + rozbity() + " THEN " + kolumna("K_" + k) + " WHEN [KSIEGA]=" + k + " THEN " +
           calosc + " ELSE 0 END)";
  }
  return "(CASE WHEN [KSIEGA]=" + k + " THEN " + calosc + "-(CASE WHEN " + rozbity() + " THEN " +
         kolumna("K_16") + " ELSE 0 END) ELSE 0 END)";
}

void StopkaKsiegi::sumuj(std::string wyrazenie, Mnoznik mnoznik) {
  platform::Kolumna& k = *przegladarka_.columns().back();
  const size_t i = sumy_.size();
  sumy_.push_back({&k, std::move(wyrazenie), std::move(mnoznik)});
  k.sumaZapytaniem([this, i]() -> std::optional<Decimal> {
    if (i == 0) wynik_ = policz();
    return wynik_ ? std::optional((*wynik_)[i]) : std::nullopt;
  });
}

std::optional<std::vector<Decimal>> StopkaKsiegi::policz() const {
  // A lump-sum book's values follow its rates, which these expressions do not know.
  if (podstawy::FunkcjeKsiegowe::ryczalt()) return std::nullopt;
  const int obszar = przegladarka_.workArea();
  if (obszar <= 0) return std::nullopt;
  bool wgKont = false;
  std::vector<std::string> wyrazenia;
  for (const Suma& s : sumy_) {
    wgKont = wgKont || static_cast<bool>(s.mnoznik);
    wyrazenia.push_back(s.wyrazenie);
  }
  std::vector<std::string> grupy = {std::string("CASE WHEN ") + kWlasneKomorki + " THEN [ID] ELSE 0 END"};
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
        platform::Wybierz(obszar);
      }
      continue;
    }
    const int konto = wgKont ? static_cast<int>(g[1].toNumber().toLongLong()) : 0;
    for (size_t i = 0; i < sumy_.size(); ++i) {
      const Decimal s = platform::Zaokraglij(g[pierwszaSuma + i].toNumber(), 2);
      wynik[i] += sumy_[i].mnoznik ? s * sumy_[i].mnoznik(konto) : s;
    }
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
