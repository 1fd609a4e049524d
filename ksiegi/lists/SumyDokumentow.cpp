// The documents' footer totals by the engine.
#include "ksiegi/lists/SumyDokumentow.h"

#include <exception>
#include <initializer_list>

#include "ksiegi/lists/PolaWiersza.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

namespace K = kolumny::DZIENNIK;
using podstawy::StawkiVAT;

namespace {

// A column as an SQL text names it.
std::string nazwa(const platform::Column& k) { return std::string(k.name()); }
std::string suma(std::initializer_list<const platform::Column*> k) {
  std::string t;
  for (const platform::Column* c : k) t += (t.empty() ? "(" : "+") + nazwa(*c);
  return t + ")";
}

}  // namespace

std::optional<std::array<platform::Decimal, 3>> SumyDokumentow(const std::string& tabela,
                                                               const std::string& warunek,
                                                               const platform::Params& parametry) {
  const std::string netto =
      suma({&K::NETTO22, &K::NETTO12, &K::NETTO07, &K::NETTO03, &K::NETTO81, &K::NETTO82, &K::NETTO83,
            &K::NETTO84, &K::NETTO0, &K::NETTOZWOL, &K::BEZODL, &K::NETTO_NP});
  const std::string vat =
      suma({&K::VAT22, &K::VAT12, &K::VAT07, &K::VAT03, &K::VAT81, &K::VAT82, &K::VAT83, &K::VAT84});
  const auto& u = platform::host().oUstawieniaFirmy;
  const bool bruttoZKwot = u && !u->pobierz(platform::ustawienia::REJVBRT).toNumber().isZero();
  const std::string brutto = bruttoZKwot ? "CASE WHEN " + nazwa(K::REJESTR) + "=0 THEN " + nazwa(K::BRUTTO) +
                                               " ELSE " + netto + "+" + vat + " END"
                                         : nazwa(K::BRUTTO);
  // Documents kept in their own currency (OSS, IOSS) are converted row by row, as the rows show them.
  const std::string wWalucie = nazwa(K::TYP_FAKT) + " IN (21,22,23)";
  std::array<platform::Decimal, 3> sumy{};
  try {
    platform::KontekstZbioru obszar;
    // One pass of the engine over the year: the sums of the rows in zloty and the count of those in a
    // currency, which alone are read (a second pass whenever there is any).
    bool wWalucieSa = false;
    {
      platform::KontekstZbioru q;
      // the totals' columns in the answer, named by the query itself
      static constinit platform::Column sumaB{"SUMA_B"}, sumaN{"SUMA_N"}, sumaV{"SUMA_V"}, ileW{"ILE_W"};
      const std::string wZlotych = "CASE WHEN " + wWalucie + " THEN 0 ELSE ";
      if (q.zapytanie("SELECT SUM(" + wZlotych + brutto + " END) AS " + std::string(sumaB.name()) + ", SUM(" +
                          wZlotych + "CASE WHEN " + nazwa(K::REJESTR) + "<>0 THEN " + netto +
                          " ELSE 0 END END) AS " + std::string(sumaN.name()) + ", SUM(" + wZlotych +
                          "CASE WHEN " + nazwa(K::REJESTR) + "<>0 THEN " + vat + " ELSE 0 END END) AS " +
                          std::string(sumaV.name()) + ", SUM(CASE WHEN " + wWalucie +
                          " THEN 1 ELSE 0 END) AS " + std::string(ileW.name()) + " FROM " + tabela +
                          " WHERE " + warunek,
                      parametry)) {
        sumy[0] = platform::FieldGet(sumaB).toNumber();
        sumy[1] = platform::FieldGet(sumaN).toNumber();
        sumy[2] = platform::FieldGet(sumaV).toNumber();
        wWalucieSa = !platform::FieldGet(ileW).toNumber().isZero();
      }
    }
    if (!wWalucieSa) return sumy;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM " + tabela + " WHERE " + warunek + " AND " + wWalucie, parametry)) {
      while (q.nastepny()) {
        sumy[0] += StawkiVAT::FieldTotalBrutto();
        if (liczba(K::REJESTR) != 0) {
          sumy[1] += StawkiVAT::FieldTotalNetto();
          sumy[2] += StawkiVAT::FieldTotalVat();
        }
      }
    }
  } catch (const std::exception& blad) {
    // The rows are walked instead: the totals are the same, only slower.
    platform::Diagnostyka::raportujBlad(blad);
    return std::nullopt;
  }
  return sumy;
}

}  // namespace ksiegi
