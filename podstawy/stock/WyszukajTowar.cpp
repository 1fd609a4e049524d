// The goods search: the goods of a line shown in the stock module's catalogue.
#include "podstawy/stock/WyszukajTowar.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/KartotekaTowarow.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Plan.h"
#include "podstawy/common/OknoWyboru.h"
#include "podstawy/dictionary/MAGAZYN.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

using platform::Array;
using platform::Value;

bool WyszukajTowar::wyszukaj(std::optional<std::string> magazyn, std::optional<std::string> indeks) {
  if (!magazyn) magazyn = platform::FieldC(kolumny::TOWAR::MAGAZYN);
  if (!indeks) indeks = platform::FieldC(kolumny::TOWAR::INDEX);
  const auto pozycje = FunkcjeMagazynu::wyszukajTowar(*magazyn, *indeks);
  if (pozycje.empty()) {
    platform::Niepowodzenie(kNieZnaleziono);
    return false;
  }
  if (pozycje.size() == 1)
    pokaz(*magazyn, pozycje.front());
  else
    wybierz(pozycje);
  return true;
}

void WyszukajTowar::pokaz(const std::string& magazyn, const OdnosnikDokumentu& pozycja) {
  platform::KontekstZbioru obszar;
  auto& h = platform::host();
  if (platform::AllTrim(magazyn) != platform::AllTrim(h.cDomyslnyMagazyn)) {
    if (obszar.zapytanie("FROM MAGAZYN WHERE MAGAZYN={1}", {platform::Fill(magazyn, 3)})) {
      h.cDomyslnyMagazyn = platform::FieldC(kolumny::MAGAZYN::MAGAZYN);
      h.cDomyslnyMagazynNazwa = platform::AllTrim(platform::FieldC(kolumny::MAGAZYN::OPIS));
      h.nDomyslnyMagazynTyp = static_cast<int>(platform::FieldN(kolumny::MAGAZYN::TYP).toLongLong());
      obszar.zamknij();
      platform::GOkno().Aktualizuj();
    }
  }
  if (pozycja.tabela != "TOWAR") return;
  auto okno = platform::ports::KartotekaTowarow::nowy.tryCreate();
  if (!okno) return;
  platform::GOkno().adopt(okno);
  const std::string nazwa = okno->className();
  for (platform::Window* w : platform::GOkno().windows()) {
    if (w->className() != nazwa) continue;
    auto* kartoteka = dynamic_cast<platform::Plan*>(w);
    if (kartoteka && kartoteka->Przegladarka) kartoteka->Przegladarka->idzDoRekordu(pozycja.rekord);
    break;
  }
}

void WyszukajTowar::wybierz(const std::vector<OdnosnikDokumentu>& pozycje) {
  Array wiersze;
  for (const auto& p : pozycje) {
    platform::KontekstZbioru zbior;
    if (!zbior.otworz(p.tabela) || !platform::XqlDbGoto(p.rekord)) {
      wiersze.emplace_back(Array{"", "", ""});
      continue;
    }
    wiersze.emplace_back(Array{platform::FieldC(kolumny::TOWAR::MAGAZYN),
                               platform::FieldC(kolumny::TOWAR::INDEX),
                               platform::FieldC(kolumny::TOWAR::NAZWA)});
  }
  OknoWyboru(std::string(kTytulWyboru), std::move(wiersze),
             {{3, "Magazyn", "C"}, {25, "Indeks", "C"}, {30, "Nazwa", "C"}},
             [pozycje](int numer, const Value& wiersz) {
               const std::string magazyn = wiersz.isArray() ? wiersz.asArray()[0].asText() : std::string();
               if (numer >= 1 && numer <= static_cast<int>(pozycje.size()))
                 pokaz(magazyn, pozycje[numer - 1]);
             });
}

namespace {
const platform::ClassRegistrar kRejestracja{platform::ClassDef("WyszukajTowar")
                                                .classMethod("wyszukaj", &WyszukajTowar::wyszukaj)
                                                .classMethod("pokaz", &WyszukajTowar::pokaz)
                                                .classMethod("wybierz", &WyszukajTowar::wybierz)};
}  // namespace

}  // namespace podstawy
