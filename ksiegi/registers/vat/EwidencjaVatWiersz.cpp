// One row of a VAT register: the copy by register kind, the VAT group's contractor, the manual
// non-deductible VAT and the euro amounts of the SME record.
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ksiegi/dictionary/EWIDSME.h"
#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/registers/vat/EwidencjaSme.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "ksiegi/registers/vat/FormularzJpkVat.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/KursyEBC.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

using platform::Decimal;
namespace k = kolumny::EWIDVAT;
namespace s = kolumny::EWIDSME;

bool EwidencjaVat::kopiuj(int numer, std::optional<bool> oblicz, const std::function<void()>& blok) {
  obszarZrodla_ = platform::Wybrany();
  if (rodzaj_ == Rodzaj::Sme) {
    // The euro amounts go into the copy; the running total, in event-date order, after the walk (the
    // record's order is its numbers'). Two words of captures: the function keeps them without an
    // allocation.
    kluczWiersza_.reset();
    scalenieZaplaty_.reset();
    const std::function<void()> kwoty = [this, &blok] {
      if (blok) blok();
      platform::Wybierz(nWorkSpace);
      wierszeSme_.push_back(kwotyWierszaSme());
    };
    if (!EwidencjaKsiegowa::kopiuj(numer, false, kwoty)) return false;
    // The row's ID is given when it is stored.
    const int zrodlo = platform::Wybrany();
    platform::Wybierz(nWorkSpace);
    wierszeSme_.back().id = platform::RecNo();
    platform::Wybierz(zrodlo);
    return true;
  }
  // Each row appended notes its keys of the window's order (read of the copy where the walk did not
  // give them) and, while the build merges, its hash. Two words of captures: the function keeps them
  // without an allocation.
  const std::function<void()> dopisany = [this, &blok] {
    if (blok) blok();
    platform::Wybierz(nWorkSpace);
    if (sledzScalanie_) zapamietajDoScalenia();
    if (!kluczWiersza_)
      kluczWiersza_ = Klucz{static_cast<int>(platform::FieldN(k::MIES_VAT).toLongLong()),
                            static_cast<int>(platform::FieldN(k::REJESTR).toLongLong())};
  };
  const bool dodany = kopiujWiersz(numer, oblicz, dopisany);
  if (dodany) zapamietajPierwszy(*kluczWiersza_);
  kluczWiersza_.reset();
  scalenieZaplaty_.reset();
  return dodany;
}

void EwidencjaVat::zapamietajPierwszy(const Klucz& klucz) {
  // A row of the same keys appended later comes after it: its ID is greater.
  if (pierwszy_ && !(klucz < pierwszy_->klucz)) return;
  const int obszar = platform::Wybrany();
  platform::Wybierz(nWorkSpace);
  pierwszy_ = Pierwszy{klucz, platform::RecNo()};
  platform::Wybierz(obszar);
}

std::optional<long long> EwidencjaVat::pierwszyWiersz() const {
  if (!pierwszy_) return std::nullopt;
  return pierwszy_->rekord;
}

bool EwidencjaVat::kopiujWiersz(int numer, std::optional<bool> oblicz, const std::function<void()>& blok) {
  if (rodzaj_ == Rodzaj::Oss || rodzaj_ == Rodzaj::Ioss) {
    const Decimal typFakt = platform::FieldN(k::TYP_FAKT);
    const bool pasuje = rodzaj_ == Rodzaj::Oss ? podstawy::FunkcjeMagazynu::OSS(typFakt)
                                               : podstawy::FunkcjeMagazynu::IOSS(typFakt);
    return pasuje && EwidencjaKsiegowa::kopiuj(numer, false, blok);
  }
  if (rodzaj_ == Rodzaj::Sprzedazy) oblicz = false;
  const platform::Firma* firma = platform::host().oFirma.get();
  // The JPK parts are asked of the source row before the copy; a month without a form gives no marks
  // and its rows stay in every register rather than vanish.
  std::optional<FormularzJpkVat::Znaczniki> znaczniki;
  if (firma && firma->VatJPK) znaczniki = jpkVat_.znaczniki(dataOkresuJpk(), firma->VatJPK_0ZW);
  if (!znaczniki) return EwidencjaKsiegowa::kopiuj(numer, oblicz, blok);
  // A row outside the register's part is not copied at all (its number stays used up).
  if ((rodzaj_ == Rodzaj::Sprzedazy && !znaczniki->sprzedaz) ||
      (rodzaj_ == Rodzaj::Zakupow && !znaczniki->zakup))
    return false;
  return EwidencjaKsiegowa::kopiuj(numer, oblicz, [&] {
    if (blok) blok();
    platform::Wybierz(nWorkSpace);
    platform::FieldPut(k::JPK_SPRZ, znaczniki->sprzedaz);
    platform::FieldPut(k::JPK_ZAK, znaczniki->zakup);
  });
}

// The VAT month of the current source row for its JPK form: the VAT date, else the VAT period, the
// earlier of it and the sales or purchase side's period where those are set.
platform::Date EwidencjaVat::dataOkresuJpk() {
  platform::Date data = dataVAT(std::nullopt);
  auto okres = [](const platform::Column& rok, const platform::Column& miesiac) -> platform::Date {
    if (!platform::IsFieldVar(rok) || !platform::IsFieldVar(miesiac)) return {};
    const int r = static_cast<int>(platform::FieldN(rok).toLongLong());
    const int m = static_cast<int>(platform::FieldN(miesiac).toLongLong());
    if (r == 0 || m < 1 || m > 12) return {};
    return platform::PierwszyDzienMiesiaca(r, m);
  };
  if (const platform::Date d = okres(k::ROK_VAT, k::MIES_VAT); !d.isEmpty()) data = d;
  for (const auto& [rok, miesiac] :
       {std::pair{&k::ROK_VAT_D, &k::MIES_VAT_D}, std::pair{&k::ROK_VAT_O, &k::MIES_VAT_O}}) {
    const platform::Date d = okres(*rok, *miesiac);
    if (!d.isEmpty() && (data.isEmpty() || d < data)) data = d;
  }
  if (data.isEmpty()) data = platform::FieldD(k::DATA);
  return data;
}

EwidencjaVat& EwidencjaVat::uzupelnijGrupeVAT() {
  if (const std::string* grupa = grupaVatWiersza()) wklejGrupeVAT(*grupa);
  return *this;
}

const std::string* EwidencjaVat::grupaVatWiersza() {
  wczytajKontrahentow();
  if (grupyVat_.empty()) return nullptr;
  const auto it = grupyVat_.find(platform::RTrim(tekstWiersza(k::NAZWA_SKR)));
  return it == grupyVat_.end() ? nullptr : &it->second;
}

void EwidencjaVat::wklejGrupeVAT(const std::string& grupa) {
  if (!daneGrup_) {
    // The groups' own contractors, in one query.
    daneGrup_.emplace();
    const int obszar = platform::Wybrany();
    {
      platform::KontekstZbioru klient;
      if (klient.zapytanie(
              "FROM KLIENT WHERE NAZWA_SKR IN (SELECT GRUPA_VAT FROM KLIENT WHERE GRUPA_VAT<>{1})",
              {std::string()})) {
        while (klient.nastepny())
          daneGrup_->emplace(platform::RTrim(platform::FieldC(kolumny::KLIENT::NAZWA_SKR)),
                             podstawy::Kontrahent::kopiuj());
      }
    }
    platform::Wybierz(obszar);
  }
  const auto dane = daneGrup_->find(grupa);
  if (dane == daneGrup_->end()) return;
  platform::FieldPut(k::NAZWA_SKR, grupa);
  podstawy::Kontrahent::wklej(dane->second);
}

std::string EwidencjaVat::tekstWiersza(const platform::Column& kolumna) const {
  if (!platform::IsFieldVar(k::ID_DZ) || platform::FieldN(k::ID_DZ).isZero())
    return platform::FieldC(kolumna);
  const int obszar = platform::Wybrany();
  platform::Wybierz(obszarZrodla_);
  std::string tekst = platform::FieldC(kolumna);
  platform::Wybierz(obszar);
  return tekst;
}

void EwidencjaVat::uzupelnijNieodliczonyVatRecznie(int rejestr) {
  if (const auto P = wspSpVATRejestru(rejestr); P && *P == 100) return;
  uzupelnijNieodliczonyVatRecznie();
}

bool EwidencjaVat::maNieodliczonyVat(int rejestr) const {
  const std::optional<Decimal> P = wspSpVATRejestru(rejestr);
  return !P || *P != 100 || (platform::IsFieldVar(k::BEZODL_P) && !platform::FieldN(k::BEZODL_P).isZero());
}

EwidencjaVat& EwidencjaVat::uzupelnijNieodliczonyVatRecznie() {
  if (!platform::IsFieldVar(k::VAT_NIEODL) || !platform::IsFieldVar(k::VAT_NIEODA)) return *this;
  if (platform::FieldN(k::VAT_NIEODL).isZero()) return *this;
  const int rok = rokVat(std::nullopt, std::nullopt);
  if (okreslWspSpVAT(rok) != 100 && okreslWspSpVATA(rok) == 100)
    platform::FieldPut(k::VAT_NIEODA, platform::FieldN(k::VAT_NIEODL));
  return *this;
}

EwidencjaVat::WierszSme EwidencjaVat::kwotyWierszaSme() {
  const platform::Firma* firma = platform::host().oFirma.get();
  const bool bezNP = firma && firma->NettoNiePodlegaVAT;
  const bool bezZW = firma && firma->NettoZwolnioneVAT;
  const std::string waluta = platform::AllTrim(platform::FieldC(s::WALUTA));
  const bool obca =
      podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(platform::FieldN(s::TYP_FAKT));
  Decimal kwota;
  if (obca)
    kwota = podstawy::StawkiVAT::FieldTotalNetto(true, bezNP, bezZW);
  else if (podstawy::Waluta::krajowa(waluta))
    kwota = platform::FieldN(s::REJESTR).isZero() ? platform::FieldN(s::BRUTTO)
                                                  : podstawy::StawkiVAT::FieldTotalNetto();
  else
    kwota = podstawy::FunkcjeRozliczenia::wartoscRozrachunku(true);
  Decimal kurs = 1;
  if (waluta != "EUR") {
    // Every row asks for the year's first day: a currency's rate is asked once a build, and a failed
    // download is told once, not at each of its rows.
    const std::string kod = podstawy::Waluta::krajowa(waluta) ? "PLN" : waluta;
    auto znany = kursyEuro_.find(kod);
    if (znany == kursyEuro_.end()) {
      if (!ebc_) ebc_ = std::make_shared<podstawy::KursyEBC>();
      const Decimal pobrany =
          podstawy::Kursy::pobierz(kod, platform::PierwszyDzienRoku(platform::host().RokKsiegowy), nullptr, 1,
                                   ebc_)
              .kurs;
      znany = kursyEuro_.emplace(kod, pobrany).first;
    }
    kurs = znany->second;
  }
  WierszSme w{0, podstawy::FunkcjeKsiegowe::dataZdarzeniaGospodarczego(),
              static_cast<int>(platform::FieldN(s::NR).toLongLong()), platform::FieldD(s::DATA),
              std::nullopt};
  platform::FieldPut(s::KWOTA, platform::Zaokraglij(kwota, 2));
  platform::FieldPut(s::KURS_EUR, kurs);
  if (!kurs.isZero()) {
    // Of a document in a foreign currency, by the euro rate just put.
    const Decimal euro =
        obca ? podstawy::StawkiVAT::FieldTotalNetto(true, bezNP, bezZW, "EUR") : kwota / kurs;
    w.euro = platform::Zaokraglij(euro, 2);
    platform::FieldPut(s::KWOTA_EUR, *w.euro);
  } else {
    platform::Niepowodzenie("Brak kursu euro dla dokumentu " + platform::AllTrim(tekstWiersza(s::NUMER_DOK)) +
                            " dla " + platform::AllTrim(tekstWiersza(s::NAZWA_SKR)) +
                            ": dokument nie został wliczony do limitu zwolnienia SME.");
  }
  return w;
}

void EwidencjaVat::narastajacoSme() {
  std::stable_sort(wierszeSme_.begin(), wierszeSme_.end(), [](const WierszSme& a, const WierszSme& b) {
    return a.zdarzenie != b.zdarzenie ? a.zdarzenie < b.zdarzenie : a.nr < b.nr;
  });
  // The window's order is the numbers': the build stands on number 1 without its index.
  if (!wierszeSme_.empty()) pierwszy_ = Pierwszy{{}, wierszeSme_.front().id};
  const int zrodlo = platform::Wybrany();
  platform::Wybierz(nWorkSpace);
  // Each row's ID, new number and running total, so many rows a statement. The parameters' types are
  // told in the list's first row, which the others follow: the server reads a bare list as text. The
  // layer reloads every area of the table after each.
  constexpr size_t kWierszy = 500;
  const std::string tabela = "[" + platform::Alias() + "]";
  const std::string poczatek = "UPDATE " + tabela + " SET [" + std::string(s::NR.name()) +
                               "] = nowe.column2, [" + std::string(s::NARAST.name()) +
                               "] = nowe.column3 FROM (VALUES ";
  const std::string koniec = ") nowe WHERE " + tabela + ".[ID] = nowe.column1";
  platform::Params parametry;
  std::string lista;
  auto zapisz = [&] {
    platform::Xql(poczatek + lista + koniec, parametry);
    platform::Wybierz(nWorkSpace);
    parametry.clear();
    lista.clear();
  };
  int numer = 1;
  for (const WierszSme& w : wierszeSme_) {
    if (w.euro) EwidencjaSme::nKwotaEUR += *w.euro;
    if (!EwidencjaSme::lPrzekroczonoLimit && EwidencjaSme::nKwotaEUR > 100000) {
      EwidencjaSme::lPrzekroczonoLimit = true;
      EwidencjaSme::dDataPrzekroczeniaLimitu = w.data;
    }
    const auto znak = [&](size_t i) { return '{' + std::to_string(parametry.size() + i) += '}'; };
    lista += lista.empty() ? "(CAST(" + znak(1) + " AS BIGINT), CAST(" + znak(2) + " AS INTEGER), CAST(" +
                                 znak(3) + " AS NUMERIC))"
                           : ", (" + znak(1) + ", " + znak(2) + ", " + znak(3) + ")";
    parametry.insert(parametry.end(), {w.id, numer++, EwidencjaSme::nKwotaEUR});
    if (parametry.size() == 3 * kWierszy) zapisz();
  }
  if (!lista.empty()) zapisz();
  platform::Wybierz(zrodlo);
}

}  // namespace ksiegi
