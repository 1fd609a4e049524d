// The bad-debt relief register of the tax book.
#include "ksiegi/registers/UlgaNaZleDlugi.h"

#include <array>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/registers/EwidencjaVat.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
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
// One numbering state outlives every single opening of the register: otworz builds a new object
// each time, so the numbers cannot be kept in it.
Kontekst& kontekst() {
  static Kontekst k;
  return k;
}

}  // namespace

// Both calls replace the whole state, so numbers gathered before a context do not reach into it,
// nor its own numbers beyond it.
void UlgaNaZleDlugi::rozpocznijKontekst() { kontekst() = Kontekst{true, {}}; }
void UlgaNaZleDlugi::zakonczKontekst() { kontekst() = Kontekst{}; }

int UlgaNaZleDlugi::otworz(std::optional<Date> od, std::optional<Date> doDnia, std::optional<int> numerEwidencji,
                           std::optional<bool> niezaksiegowane, const std::optional<std::string>& katalog,
                           std::optional<bool> bezOkna, std::optional<int> numerPoczatkowy) {
  // Stays empty when bezOkna is true, as in the nested openings made by numerPoczatkowy, which so
  // bring up no second window.
  std::optional<platform::OknoOczekiwania> czekaj;
  if (!bezOkna.value_or(false)) czekaj.emplace("Trwa przygotowywanie ulgi na złe długi w podatku dochodowym...");
  const int obszar = platform::OtworzZbior("PKPiR");
  // The caller gets the failed value back, so it must check for a result above 0 before using it
  // as a work area.
  if (obszar <= 0) {
    platform::Niepowodzenie("Nie można przygotować ulgi na złe długi: " + platform::OstatniBladDanych());
    return obszar;
  }
  // The journal's numbers PKPIR land whole or not at all.
  platform::Transakcja transakcja;
  UlgaNaZleDlugi e(obszar);
  // Has to be set before przygotuj: przegladajDokumenty works out a starting number only when this
  // is empty.
  e.nNumerPoczatkowy = numerPoczatkowy;
  e.ustawZakres(od, doDnia, numerEwidencji, niezaksiegowane, katalog);
  e.przygotuj();
  transakcja.commit();
  czekaj.reset();
  platform::Wybierz(obszar);
  platform::UstawPorzadek(1);
  platform::GoTop();
  return obszar;
}

int UlgaNaZleDlugi::numerPoczatkowy(int rok, int miesiac) {
  // Each month asked for is opened as a register of its own, from its first to its last day.
  // Handing over numer ends the recursion: the nested walk finds its starting number set and does
  // not come back here.
  return numerPoczatkowyMiesiaca(rok, miesiac, kontekst(), [&](int m, int numer) {
    return otworz(platform::PierwszyDzienMiesiaca(rok, m), platform::OstatniDzienMiesiaca(rok, m), numerEwidencji,
                  uwzgledniajNiezaksiegowaneDokumenty, std::nullopt, true, numer);
  });
}

void UlgaNaZleDlugi::przegladajDokumenty(const std::string& tabela) {
  const platform::Firma& f = daneFirmy();
  const bool wgDaty = f.KPiRwedlugDatyDokumentu;
  // A row's year may differ from the year of its booking date, so by document date a period within
  // 2021 reads the years 2020 to 2022. The exact cut is the date check in the loop.
  const int odRoku = wgDaty ? dataOd.year() - 1 : dataOd.year();
  const int doRoku = wgDaty ? dataDo.year() + 1 : dataDo.year();
  if (!nNumerPoczatkowy) nNumerPoczatkowy = numerPoczatkowy(dataOd.year(), dataOd.month());
  // Set on the first walk only. A later walk on the same object goes on counting: after rows 5, 6
  // and 7 it starts with 8.
  if (!nNumer_) nNumer_ = *nNumerPoczatkowy;
  // Year by year on both backends, so the rows come in the same order.
  const std::string porzadek = wgDaty ? "[ROK], [DATA], [ID]" : "[ROK], [MIES_KS], [DZIEN], [ID]";
  platform::EnumeratorRekordow e(tabela, wgDaty ? 4 : 10, katalogDanych);
  e.sql = platform::XqlParse("SELECT * FROM [" + tabela + "] WHERE ROK>={1} AND ROK<={2} ORDER BY " + porzadek,
                             {odRoku, doRoku});
  e.OdRoku = odRoku;
  e.DoRoku = doRoku;
  e.Otworz();
  const Date granicaFP = Date::fromYmd(2020, 10, 1);
  const bool fp = ustawione("PKPIRFP");
  const bool numery = ustawione("PKPIR_NR");
  while (e.Nastepny()) {
    if (f.powrotNaPkpir &&
        podstawy::FunkcjeKsiegowe::dataKsiegowania() < podstawy::FunkcjeKsiegowe::DataPowrotuNaPKPiR())
      continue;
    if (!podstawy::FunkcjeKsiegowe::ulgaNaZleDlugi()) continue;
    if (!podstawy::Ewidencje::CzyZgadzaSieEwidencja(numerEwidencji,
                                                    static_cast<int>(platform::FieldN(k::NR_EWID).toLongLong())))
      continue;
    // An FP row dated 2020-09-30 passes in any case; one dated 2020-10-01 or later passes only
    // with PKPIRFP set.
    if (platform::AllTrim(platform::FieldC(k::OZN_VAT)) == "FP" && !(platform::FieldD(k::DATA) < granicaFP) && !fp)
      continue;
    const Date data = podstawy::FunkcjeKsiegowe::dataKsiegowania(&e);
    // Both ends of the period count. All the filters stand before the numbering, so a skipped row
    // leaves no gap.
    if (data < dataOd || dataDo < data) continue;
    // A reference into nNumer_, so the increment at the loop's end moves the object's own counter.
    int& numer = *nNumer_;
    // A row that already holds its number is neither locked nor written, so opening the same
    // period again leaves it alone.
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
  // With coefficients of 80 and 100 for the year, a VAT_NIEODL of 46.00 is also put into
  // VAT_NIEODA; with 80 and 80, or 100 and 100, nothing is written.
  if (okreslWspSpVAT(rok) != 100 && okreslWspSpVATA(rok) == 100)
    platform::FieldPut(k::VAT_NIEODA, platform::FieldN(k::VAT_NIEODL));
  return *this;
}

namespace {
// Expressions can give only the period and the register number; the other arguments keep their
// defaults, so the waiting window is shown and the starting number is worked out.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("UlgaNaZleDlugi")
        .inherits("EwidencjaKsiegowa")
        .classMethod("rozpocznijKontekst", &UlgaNaZleDlugi::rozpocznijKontekst)
        .classMethod("zakonczKontekst", &UlgaNaZleDlugi::zakonczKontekst)
        .classMethod("otworz", [](std::optional<Date> od, std::optional<Date> doDnia, std::optional<int> ewidencja) {
          return UlgaNaZleDlugi::otworz(od, doDnia, ewidencja);
        })};
}  // namespace

}  // namespace ksiegi
