// The taxed-sales share of a year and the annual correction of input VAT, and their posting.
#include "ksiegi/registers/settlements/SprzedazMieszana.h"

#include <memory>
#include <string>

#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/SprzedazMieszana.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEREJESTRU.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

using platform::Decimal;
namespace k = kolumny::EWIDVAT;

namespace {

// Transaction types of the input-VAT corrections of fixed assets and of other purchases.
constexpr int kKorektaSrodkiTrwale = 14;
constexpr int kKorektaPozostaleNabycia = 15;
// The contractor of VAT postings.
constexpr const char* kKontrahentKsiegowaniaVat = "Księgowanie VAT";

// VatJPK of the company as the year's registers need it (from 2016), put back afterwards.
class JpkRoku {
 public:
  explicit JpkRoku(int rok) {
    if (auto& f = platform::host().oFirma) {
      zapamietany_ = f->VatJPK;
      f->VatJPK = rok >= 2016;
    }
  }
  ~JpkRoku() {
    if (auto& f = platform::host().oFirma) f->VatJPK = zapamietany_;
  }
  JpkRoku(const JpkRoku&) = delete;
  JpkRoku& operator=(const JpkRoku&) = delete;

 private:
  bool zapamietany_ = false;
};

// Up to the next whole number, away from zero.
Decimal wGore(const Decimal& x) {
  const Decimal t = x.truncated(0);
  if (t == x) return t;
  return x.sign() > 0 ? t + 1 : t - 1;
}

int rejestr() { return static_cast<int>(platform::FieldN(k::REJESTR).toLongLong()); }

}  // namespace

SprzedazMieszana::SprzedazMieszana(std::optional<int> rok)
    : nRok(rok.value_or(platform::host().RokKsiegowy - 1)) {}

Decimal SprzedazMieszana::obliczUdzial() {
  const int zrodlo = platform::Wybrany();
  nSprzedazOpodatkowana = 0;
  nSprzedazOgolem = 0;
  nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem = 100;
  nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem = 100;
  {
    platform::KontekstZbioru firma;
    if (firma.zapytanie("FROM FIRMA WHERE ROK={1}", {nRok})) {
      const Decimal spvat = platform::FieldN(kolumny::FIRMA::WSP_SPVAT);
      nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem =
          spvat == 100 ? platform::FieldN(kolumny::FIRMA::WSP_SPVATA) : spvat;
    }
  }
  {
    JpkRoku jpk(nRok);
    const platform::Date progFP = platform::Date::fromYmd(2020, 10, 1);
    const int obszar =
        EwidencjaVat::otworz(platform::PierwszyDzienRoku(nRok), platform::OstatniDzienRoku(nRok),
                             std::nullopt, std::nullopt, EwidencjaVat::kSprzedazy);
    if (obszar > 0) {
      // Sums: the rows in record order, which needs no index.
      platform::UstawPorzadek(0);
      for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
        if (rejestr() != 1) continue;
        if (!(platform::FieldL(k::JPK_SPRZ) || nRok < 2016)) continue;
        if (platform::AllTrim(platform::FieldC(k::OZN_VAT)) == "FP" && platform::FieldD(k::DATA) >= progFP)
          continue;
        if (platform::FieldL(k::NSP_OGOL) || !podstawy::FunkcjeMagazynu::doWyliczeniaProporcji()) continue;
        if (podstawy::FunkcjeMagazynu::odwrotneObciazenie()) {
          nSprzedazOpodatkowana += podstawy::StawkiVAT::FieldTotalNetto(true, false, true);
          nSprzedazOgolem += podstawy::StawkiVAT::FieldTotalNetto(true, false, false);
        } else {
          nSprzedazOpodatkowana += podstawy::StawkiVAT::FieldTotalNetto(true, true, true);
          nSprzedazOgolem += podstawy::StawkiVAT::FieldTotalNetto(true, true, false);
        }
      }
      platform::ZamknijZbior();
    }
  }
  platform::Wybierz(zrodlo);
  if (!nSprzedazOgolem.isZero())
    nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem = wGore(nSprzedazOpodatkowana / nSprzedazOgolem * 100);
  return nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem;
}

std::pair<Decimal, Decimal> SprzedazMieszana::vatNaliczony(const Decimal& udzial) {
  Decimal srodkiTrwale, pozostale;
  const int obszar = EwidencjaVat::otworz(platform::PierwszyDzienRoku(nRok), platform::OstatniDzienRoku(nRok),
                                          std::nullopt, std::nullopt, EwidencjaVat::kZakupow, udzial);
  if (obszar <= 0) return {};
  // Sums: the rows in record order, which needs no index.
  platform::UstawPorzadek(0);
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    if (!(platform::FieldL(k::JPK_ZAK) || nRok < 2016)) continue;
    if (platform::POLEREJESTRU::nabycieSrodkowTrwalych(rejestr()))
      srodkiTrwale += podstawy::StawkiVAT::FieldTotalVat();
    else if (platform::POLEREJESTRU::nabycieTowarowIUslugPozostalych(rejestr()))
      pozostale += podstawy::StawkiVAT::FieldTotalVat();
  }
  platform::ZamknijZbior();
  return {srodkiTrwale, pozostale};
}

Decimal SprzedazMieszana::obliczKorekte(std::optional<int> rok) {
  if (rok) nRok = *rok;
  const int zrodlo = platform::Wybrany();
  JpkRoku jpk(nRok);
  obliczUdzial();
  std::tie(nVATNaliczonyOdNabyciaSrodkowTrwalych, nVATNaliczonyOdPozostalychNabyc) =
      vatNaliczony(nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem);
  std::tie(nSkorygowanyVATDoNaliczeniaOdNabycSrodkowTrwalych, nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc) =
      vatNaliczony(nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem);
  platform::Wybierz(zrodlo);
  nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych =
      nSkorygowanyVATDoNaliczeniaOdNabycSrodkowTrwalych - nVATNaliczonyOdNabyciaSrodkowTrwalych;
  nKorektaPodatkuNaliczonegoOdPozostalychNabyc =
      nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc - nVATNaliczonyOdPozostalychNabyc;
  return nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych + nKorektaPodatkuNaliczonegoOdPozostalychNabyc;
}

SprzedazMieszana& SprzedazMieszana::ksieguj() {
  if (nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych.isZero() &&
      nKorektaPodatkuNaliczonegoOdPozostalychNabyc.isZero()) {
    platform::Niepowodzenie("Korekta podatku naliczonego wynosi zero - nie można jej zaksięgować");
    return *this;
  }
  namespace e = ports::EdycjaWpisu;
  auto ksiegujKorekte = [](const Decimal& korekta, int typTransakcji) {
    const auto edytor =
        e::nowy("Księgowanie rocznej korekty podatku naliczonego", std::nullopt, std::nullopt);
    e::ustawKontrahenta(*edytor, kKontrahentKsiegowaniaVat, true);
    e::ustawKwoty(*edytor, platform::Array{platform::Value(platform::Array{22, Decimal(0), korekta})}, {});
    e::ustawTypTransakcji(*edytor, typTransakcji);
    e::ustawRejestr(*edytor, 5);
    e::ustawNumerDokumentu(
        *edytor, "Roczna korekta podatku VAT za " + std::to_string(platform::host().RokKsiegowy - 1));
    e::moznaZmienicRodzajRejestru(*edytor, false);
    e::ustawKolumnePKPiR(*edytor, 0);
    e::moznaZmienicKolumnePKPiR(*edytor, false);
    e::wlaczeniePol(*edytor);
    // The editor stays open for the user to save or abandon; the main window keeps it until then.
    edytor->show();
    platform::GOkno().adopt(edytor);
  };
  if (!nKorektaPodatkuNaliczonegoOdPozostalychNabyc.isZero())
    ksiegujKorekte(nKorektaPodatkuNaliczonegoOdPozostalychNabyc, kKorektaPozostaleNabycia);
  if (!nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych.isZero())
    ksiegujKorekte(nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych, kKorektaSrodkiTrwale);
  return *this;
}

std::shared_ptr<platform::OknoModalne> ROCZNAKOREKTAPODATKUNALICZONEGO(std::optional<int> rok) {
  const int zaRok = rok.value_or(platform::host().RokKsiegowy - 1);
  if (!platform::Pytanie("Czy chcesz wyliczyć i zaksięgować roczną korektę podatku naliczonego za rok " +
                         std::to_string(zaRok) + "?"))
    return nullptr;
  auto obliczenia = std::make_shared<SprzedazMieszana>(zaRok);
  return obliczenia->okno();
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(ports::SprzedazMieszana::klasa)
        .creates(ports::SprzedazMieszana::nowy,
                 [](std::optional<int> rok, std::optional<bool>) -> std::shared_ptr<platform::Object> {
                   return std::make_shared<SprzedazMieszana>(rok);
                 })
        .method(ports::SprzedazMieszana::obliczUdzial, &SprzedazMieszana::obliczUdzial)
        .method(ports::SprzedazMieszana::nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem,
                [](SprzedazMieszana& s) { return s.nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem; })
        .method("obliczKorekte",
                [](SprzedazMieszana& s, std::optional<int> rok) { return s.obliczKorekte(rok); })
        .method("ksieguj", [](SprzedazMieszana& s) { s.ksieguj(); })
        .method("okno", [](SprzedazMieszana& s) { s.okno(); })};
}  // namespace

}  // namespace ksiegi
