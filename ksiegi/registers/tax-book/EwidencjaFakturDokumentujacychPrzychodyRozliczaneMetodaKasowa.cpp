// The cash-method invoice register builder.
#include "ksiegi/registers/tax-book/EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa.h"

#include <memory>

#include "ksiegi/dictionary/EFDPRMK.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

namespace k = kolumny::EFDPRMK;
using Ewidencja = EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa;

int Ewidencja::otworz(std::optional<platform::Date> od, std::optional<platform::Date> doDnia,
                      std::optional<int> numerEwidencji, std::optional<bool> niezaksiegowane,
                      const std::optional<std::string>& katalog, std::optional<bool> bezOkna) {
  const int rok = platform::host().RokKsiegowy;
  std::unique_ptr<platform::OknoOczekiwania> czekaj;
  if (!bezOkna.value_or(false))
    czekaj = std::make_unique<platform::OknoOczekiwania>("Trwa przygotowywanie ewidencji...");
  const int obszar = platform::OtworzZbior("EFDPRMK");
  // Rows go in in record order: an index order would re-read the table's order at each append.
  if (obszar > 0) platform::UstawPorzadek(0);
  if (obszar <= 0) {
    czekaj.reset();
    platform::Niepowodzenie("Nie można przygotować ewidencji: " + platform::OstatniBladDanych());
    return obszar;
  }
  {
    Ewidencja e(obszar);
    e.uwzgledniajNiezaksiegowaneDokumenty =
        niezaksiegowane.value_or(platform::opcje().uwzgledniajNiezaksiegowaneDokumenty);
    e.dataOd = od.value_or(platform::PierwszyDzienRoku(rok));
    e.dataDo = doDnia.value_or(platform::OstatniDzienRoku(rok));
    e.numerEwidencji = numerEwidencji;
    e.katalogDanych = katalog.value_or(platform::host().KatalogKorzenia);
    e.przygotuj();
  }
  czekaj.reset();
  platform::Wybierz(obszar);
  platform::UstawPorzadek(1);
  platform::GoTop();
  return obszar;
}

void Ewidencja::przygotuj() {
  nNumer = 1;
  EwidencjaKsiegowa::przygotuj();
}

void Ewidencja::przegladajDokumenty(const std::string& tabela) {
  platform::EnumeratorRekordow e(tabela, 10, katalogDanych);
  e.OdRoku = dataOd.year();
  e.DoRoku = dataDo.year();
  e.Otworz();
  const platform::Date progFP = platform::Date::fromYmd(2020, 10, 1);
  const auto& ustawienia = platform::host().oUstawieniaFirmy;
  const bool pkpirFP = ustawienia && ustawienia->ustawione(platform::ustawienia::PKPIRFP);
  const platform::Firma* firma = platform::host().oFirma.get();
  while (e.Nastepny()) {
    podstawy::FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje();
    if (!podstawy::Ewidencje::CzyZgadzaSieEwidencja(
            numerEwidencji, static_cast<int>(platform::FieldN(k::NR_EWID).toLongLong())))
      continue;
    const platform::Date data = platform::FieldD(k::DATA);
    if (data < dataOd || data > dataDo) continue;
    if (platform::AllTrim(platform::FieldC(k::OZN_VAT)) == "FP" && data >= progFP && !pkpirFP) continue;
    if (!platform::FieldL(k::KAS_PIT)) continue;
    const long long ksiega = platform::FieldN(k::KSIEGA).toLongLong();
    bool bierze = false;
    if (firma && firma->pkpir)
      bierze = (ksiega == 7 || ksiega == 8) && !podstawy::FunkcjeKsiegowe::ulgaNaZleDlugi();
    else if (firma && firma->ryczalt)
      bierze = ksiega != 0 && ksiega != 5 && !podstawy::FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie();
    if (!bierze) continue;
    kopiuj(nNumer++, std::nullopt, [this, &e] {
      uzupelnijRokKsiegowy(e);
      UzupelnijDateUregulowaniaNaleznosci(e);
    });
  }
  e.Zamknij();
}

platform::Date Ewidencja::UzupelnijDateUregulowaniaNaleznosci(
    const platform::EnumeratorRekordow& enumerator) {
  platform::Date uregulowano;
  {
    platform::KontekstZbioru zaplaty;
    if (zaplaty.zapytanie("FROM ZAPLATK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA_DOK={4}",
                          {enumerator.Rok, platform::FieldC(k::NAZWA_SKR), platform::FieldC(k::NUMER_DOK),
                           platform::FieldD(k::DATA)})) {
      while (zaplaty.nastepny()) {
        const platform::Date d = platform::FieldD(kolumny::ZAPLATK::DATA);
        if (uregulowano.isEmpty() || d > uregulowano) uregulowano = d;
      }
    }
  }
  platform::FieldPut(k::DATA_UN, uregulowano);
  return uregulowano;
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa")
        .inherits("EwidencjaKsiegowa")
        .classMethod("otworz", &Ewidencja::otworz)};
}  // namespace

}  // namespace ksiegi
