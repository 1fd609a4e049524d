// The posting of internal proofs through the entry editor.
#include "ksiegi/proofs/windows/KsiegowanieDowoduWewnetrznego.h"

#include <memory>
#include <string>
#include <vector>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/proofs/OznaczenieZaksiegowania.h"
#include "ksiegi/proofs/dictionary/DWT.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DW.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/MainWindow.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Value;
using FK = podstawy::FunkcjeKsiegowe;
namespace d = kolumny::DW;

namespace {
int liczba(const platform::Column& c) { return static_cast<int>(platform::FieldN(c).toLongLong()); }
}  // namespace

bool ZaznaczDowodWewnentrzyZaksiegowany(int rok, int miesiac, int numer,
                                        const platform::OdczytanyRekord& odczytany) {
  const std::string nr = FK::pelenNumerDowoduWewnetrznego(rok, miesiac, numer, false);
  return oznaczZaksiegowany(
      "DW", d::STAN, "ROK={1} AND MIESIAC={2} AND NUMER={3}", {rok, miesiac, numer},
      {"Nie można zaksięgować dowodu wewnętrznego " + nr +
           ": dowód został w międzyczasie usunięty przez innego użytkownika.",
       "Nie można zaksięgować dowodu wewnętrznego " + nr +
           ": dowód jest w tej chwili używany przez innego użytkownika.",
       "Dowód wewnętrzny jest już zaksięgowany",
       "Nie można zaksięgować dowodu wewnętrznego " + nr +
           ": dowód został w międzyczasie zmieniony. Zamknij okno bez zapisu i zaksięguj "
           "dowód ponownie."},
      odczytany);
}

EdycjaWpisu* KsiegowanieDowoduWewnetrznego(int nWorkArea) {
  platform::KontekstZbioru keep;
  platform::Wybierz(nWorkArea);
  if (nWorkArea <= 0 || platform::Eof() || platform::RecNo() == 0) return nullptr;
  if (liczba(d::STAN) == 1) {
    platform::Powiadomienie("Dowód wewnętrzny jest już zaksięgowany");
    return nullptr;
  }
  const int rok = platform::host().RokKsiegowy;
  const int miesiac = liczba(d::MIESIAC);
  const int numer = liczba(d::NUMER);
  const platform::Date data = platform::FieldD(d::DATA);
  const platform::Decimal kwota = platform::Zaokraglij(platform::FieldN(d::RAZEM), 2);
  std::string uwagi;
  const std::string tabela = platform::AllTrim(platform::FieldC(d::TABELA));
  if (!platform::AllTrim(platform::FieldC(d::WALUTA)).empty() && !platform::FieldN(d::KURS).isZero() &&
      !tabela.empty()) {
    uwagi = "Tabela " + tabela;
    const platform::Date dataTabeli = platform::FieldD(d::TABELA_D);
    if (!dataTabeli.isEmpty()) uwagi += " z dnia " + platform::FormatujDate(dataTabeli, "DD.MM.RRRR");
  }
  // Taken once the row's cells the document is filled from have been read.
  const platform::OdczytanyRekord odczytany = platform::OdczytajRekord();
  std::vector<std::string> nazwy;
  {
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM DWT WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {rok, miesiac, numer})) {
      while (q.nastepny()) nazwy.push_back(platform::FieldC(kolumny::DWT::NAZWA));
    }
  }

  auto e = std::make_shared<EdycjaWpisu>("Księgowanie dowodu wewnętrznego", 0, 0, nullptr, data);
  if (e->isDestroyed()) return nullptr;
  e->ustawKontrahenta(kKontrahentDowodowWewnetrznych, true);
  e->ustawNumerDokumentu(FK::pelenNumerDowoduWewnetrznego(rok, miesiac, numer, true));
  e->ustawKwoty(Value(platform::Array{}));
  e->ustawRejestr(0);
  e->moznaZmienicRodzajRejestru = false;
  e->WlaczeniePol();
  e->ustawKwote(kwota, true);
  e->ustawDate(data);
  e->ustawDateZdarzeniaGospodarczego(data);
  e->ustawDateKsiegowania(data);
  if (nazwy.size() == 1) e->ustawOpis(nazwy.front());
  if (!uwagi.empty()) e->ustawUwagi(uwagi);
  e->bWTransakcji = [rok, miesiac, numer, odczytany] {
    return ZaznaczDowodWewnentrzyZaksiegowany(rok, miesiac, numer, odczytany);
  };
  auto& pokazany = platform::GOkno().adopt(e);
  pokazany.show();
  return &pokazany;
}

namespace {
const platform::FunctionRegistrar kFunkcje{{
    {"KSIEGOWANIEDOWODUWEWNETRZNEGO", 1, 1,
     [](const platform::Args& a) -> Value {
       return Value(KsiegowanieDowoduWewnetrznego(static_cast<int>(a[0].toInt())) != nullptr);
     }},
}};
}  // namespace

}  // namespace ksiegi
