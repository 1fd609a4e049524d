// The bad-debt relief register of the tax book.
#include "ksiegi/registers/settlements/UlgaNaZleDlugi.h"

#include <array>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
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

using platform::Date;
namespace k = kolumny::PKPIR;

namespace {

using Kontekst = EwidencjaKsiegowa::NumeryMiesiecy;
Kontekst& kontekst() {
  static Kontekst k;
  return k;
}

}  // namespace

void UlgaNaZleDlugi::rozpocznijKontekst() { kontekst() = Kontekst{true, {}}; }
void UlgaNaZleDlugi::zakonczKontekst() { kontekst() = Kontekst{}; }

int UlgaNaZleDlugi::zbuduj(const std::string& tabela, const std::string& komunikat, bool bezOkna,
                           const std::function<void(int obszar)>& buduj) {
  std::optional<platform::OknoOczekiwania> czekaj;
  if (!bezOkna) czekaj.emplace(komunikat);
  const int obszar = platform::OtworzZbior(tabela);
  if (obszar <= 0) {
    czekaj.reset();
    platform::Niepowodzenie("Nie można przygotować ulgi na złe długi: " + platform::OstatniBladDanych());
    return obszar;
  }
  platform::Transakcja transakcja;
  buduj(obszar);
  transakcja.commit();
  czekaj.reset();
  platform::Wybierz(obszar);
  return obszar;
}

void UlgaNaZleDlugi::otworzPrzeglad(platform::EnumeratorRekordow& e, const std::string& tabela, int odRoku,
                                    int doRoku, bool wgDaty) {
  const std::string porzadek = wgDaty ? "[ROK], [DATA], [ID]" : "[ROK], [MIES_KS], [DZIEN], [ID]";
  e.sql = platform::XqlParse(
      "SELECT * FROM [" + tabela + "] WHERE ROK>={1} AND ROK<={2} ORDER BY " + porzadek, {odRoku, doRoku});
  e.OdRoku = odRoku;
  e.DoRoku = doRoku;
  e.Otworz();
}

int UlgaNaZleDlugi::otworz(std::optional<Date> od, std::optional<Date> doDnia,
                           std::optional<int> numerEwidencji, std::optional<bool> niezaksiegowane,
                           const std::optional<std::string>& katalog, std::optional<bool> bezOkna,
                           std::optional<int> numerPoczatkowy) {
  const int obszar = zbuduj("PKPiR", "Trwa przygotowywanie ulgi na złe długi w podatku dochodowym...",
                            bezOkna.value_or(false), [&](int zbior) {
                              UlgaNaZleDlugi e(zbior);
                              e.nNumerPoczatkowy = numerPoczatkowy;
                              e.ustawZakres(od, doDnia, numerEwidencji, niezaksiegowane, katalog);
                              e.przygotuj();
                            });
  if (obszar <= 0) return obszar;
  platform::UstawPorzadek(1);
  platform::GoTop();
  return obszar;
}

int UlgaNaZleDlugi::numerPoczatkowy(int rok, int miesiac) {
  return numerPoczatkowyMiesiaca(rok, miesiac, kontekst(), [&](int m, int numer) {
    return otworz(platform::PierwszyDzienMiesiaca(rok, m), platform::OstatniDzienMiesiaca(rok, m),
                  numerEwidencji, uwzgledniajNiezaksiegowaneDokumenty, std::nullopt, true, numer);
  });
}

void UlgaNaZleDlugi::przegladajDokumenty(const std::string& tabela) {
  const platform::Firma& f = daneFirmy();
  const bool wgDaty = f.KPiRwedlugDatyDokumentu;
  const int odRoku = wgDaty ? dataOd.year() - 1 : dataOd.year();
  const int doRoku = wgDaty ? dataDo.year() + 1 : dataDo.year();
  if (!nNumerPoczatkowy) nNumerPoczatkowy = numerPoczatkowy(dataOd.year(), dataOd.month());
  if (!nNumer_) nNumer_ = *nNumerPoczatkowy;
  platform::EnumeratorRekordow e(tabela, wgDaty ? 4 : 10, katalogDanych);
  otworzPrzeglad(e, tabela, odRoku, doRoku, wgDaty);
  const Date granicaFP = Date::fromYmd(2020, 10, 1);
  const bool fp = ustawione(platform::ustawienia::PKPIRFP);
  const bool numery = ustawione(platform::ustawienia::PKPIR_NR);
  while (e.Nastepny()) {
    if (f.powrotNaPkpir &&
        podstawy::FunkcjeKsiegowe::dataKsiegowania() < podstawy::FunkcjeKsiegowe::DataPowrotuNaPKPiR())
      continue;
    if (!podstawy::FunkcjeKsiegowe::ulgaNaZleDlugi()) continue;
    if (!podstawy::Ewidencje::CzyZgadzaSieEwidencja(
            numerEwidencji, static_cast<int>(platform::FieldN(k::NR_EWID).toLongLong())))
      continue;
    if (platform::AllTrim(platform::FieldC(k::OZN_VAT)) == "FP" && !(platform::FieldD(k::DATA) < granicaFP) &&
        !fp)
      continue;
    const Date data = podstawy::FunkcjeKsiegowe::dataKsiegowania(&e);
    if (data < dataOd || dataDo < data) continue;
    int& numer = *nNumer_;
    if (numery && platform::FieldN(k::PKPIR) != numer && platform::RecLock()) {
      platform::FieldPut(k::PKPIR, numer);
      platform::RecUnlock();
    }
    kopiuj(numer, !platform::FieldL(k::KUP), [this, &e] {
      uzupelnijRokKsiegowy(e);
      uzupelnijNieodliczonyVatRecznie();
    });
    ++numer;
  }
  e.Zamknij();
}

UlgaNaZleDlugi& UlgaNaZleDlugi::uzupelnijNieodliczonyVatRecznie() {
  if (!platform::IsFieldVar(k::VAT_NIEODL) || !platform::IsFieldVar(k::VAT_NIEODA)) return *this;
  if (platform::FieldN(k::VAT_NIEODL).isZero()) return *this;
  const int rok = EwidencjaVat::rokVat(std::nullopt, std::nullopt);
  if (okreslWspSpVAT(rok) != 100 && okreslWspSpVATA(rok) == 100)
    platform::FieldPut(k::VAT_NIEODA, platform::FieldN(k::VAT_NIEODL));
  return *this;
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("UlgaNaZleDlugi")
        .inherits("EwidencjaKsiegowa")
        .classMethod("rozpocznijKontekst", &UlgaNaZleDlugi::rozpocznijKontekst)
        .classMethod("zakonczKontekst", &UlgaNaZleDlugi::zakonczKontekst)
        .classMethod("otworz",
                     [](std::optional<Date> od, std::optional<Date> doDnia, std::optional<int> ewidencja) {
                       return UlgaNaZleDlugi::otworz(od, doDnia, ewidencja);
                     })};
}  // namespace

}  // namespace ksiegi
