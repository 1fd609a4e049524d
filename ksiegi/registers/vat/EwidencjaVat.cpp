// The VAT register builder: its build, the walk of documents and the register kinds.
#include "ksiegi/registers/vat/EwidencjaVat.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/ports/EwidencjaVat.h"
#include "ksiegi/registers/OkresVatWiersza.h"
#include "ksiegi/registers/vat/EwidencjaSme.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/FreeHeap.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
namespace k = kolumny::EWIDVAT;

namespace {

// Transaction types never in the SME record: the return of a cash-register deduction and the output
// VAT of a stock-taking.
constexpr int kZwrotOdliczonejKwotyZaZakupKasy = 13;
constexpr int kPodatekNaleznySpisZNatury = 12;

int liczba(const platform::Column& c) {
  return platform::IsFieldVar(c) ? static_cast<int>(platform::FieldN(c).toLongLong()) : 0;
}
std::string tekst(const platform::Column& c) {
  return platform::IsFieldVar(c) ? platform::AllTrim(platform::FieldC(c)) : std::string();
}
int ustawienieLiczbowe(const platform::ustawienia::Liczba& ustawienie) {
  const auto& u = platform::host().oUstawieniaFirmy;
  return u ? static_cast<int>(u->pobierz(ustawienie).toInt()) : 0;
}

}  // namespace

EwidencjaVat::EwidencjaVat(std::optional<int> obszar) : EwidencjaKsiegowa(obszar) {
  pominiete_.emplace_back(k::JPK_ZAK.name());
  pominiete_.emplace_back(k::JPK_SPRZ.name());
  aStawki = podstawy::StawkiVAT::wszystkieStawki();
  aStawki.push_back(-3);
  odswiezMetodaKasowaNaPodstawieRozrachunkow();
}

int EwidencjaVat::otworz(std::optional<Date> od, std::optional<Date> doDnia,
                         std::optional<bool> niezaksiegowane, const std::optional<std::string>& katalog,
                         const std::optional<std::string>& typ, std::optional<Decimal> wspSpVAT,
                         std::optional<bool> niezaleznieCzyCzynni) {
  platform::Diagnostyka::Slad slad("EwidencjaVat", "otworz");
  const int rok = platform::host().RokKsiegowy;
  const std::string rodzaj = typ.value_or("");
  int obszar = 0;
  std::optional<long long> pierwszy;
  {
    platform::OknoOczekiwania czekaj("Trwa przygotowywanie ewidencji VAT...");
    obszar = platform::OtworzZbior(rodzaj == kSME ? "EWIDSME" : "EWIDVAT");
    // Rows go in in record order: an index order would re-read the table's order at each append.
    if (obszar > 0) platform::UstawPorzadek(0);
    if (obszar <= 0) {
      platform::Niepowodzenie("Nie można przygotować ewidencji VAT: " + platform::OstatniBladDanych());
      return obszar;
    }
    EwidencjaVat e(obszar);
    e.uwzgledniajNiezaksiegowaneDokumenty =
        niezaksiegowane.value_or(platform::opcje().uwzgledniajNiezaksiegowaneDokumenty);
    e.dataOd = od.value_or(platform::PierwszyDzienRoku(rok));
    e.dataDo = doDnia.value_or(platform::OstatniDzienRoku(rok));
    e.katalogDanych = katalog.value_or("");
    e.typ = rodzaj;
    e.wspSpVAT = wspSpVAT;
    e.lNiezaleznieCzyCzynni = niezaleznieCzyCzynni.value_or(false);
    // One transaction for the build's writes: each row's insert is not a commit of its own.
    platform::Transakcja transakcja;
    e.przygotuj();
    transakcja.commit();
    pierwszy = e.pierwszyWiersz();
  }
  platform::ReleaseFreeHeap();  // the walk's pages and batches, freed
  platform::Wybierz(obszar);
  platform::UstawPorzadek(3);
  // The first row as the build noted it: the order's index is made when a reader first reads in that
  // order, and a reader that sums the rows in record order needs none.
  if (pierwszy)
    platform::GoTo(*pierwszy);
  else
    platform::GoTop();
  return obszar;
}

void EwidencjaVat::przygotuj() {
  nNumer = 1;
  pierwszy_.reset();
  // Told once: a row's copy asks it.
  rodzaj_ = rodzajTypu(typ);
  if (rodzaj_ == Rodzaj::Oss || rodzaj_ == Rodzaj::Ioss) {
    EwidencjaKsiegowa::przygotuj();
    return;
  }
  if (rodzaj_ == Rodzaj::Sme) {
    EwidencjaSme::nKwotaEUR = 0;
    EwidencjaSme::lPrzekroczonoLimit = false;
    EwidencjaSme::dDataPrzekroczeniaLimitu = {};
    wierszeSme_.clear();
    ebc_.reset();
    kursyEuro_.clear();
    EwidencjaKsiegowa::przygotuj();
    narastajacoSme();
    return;
  }
  const bool kasowa = metodaJestUzywana(1);
  sledzScalanie_ = kasowa;
  mozeScalic_ = false;
  doScalenia_.clear();
  pozycjeScalania_.clear();
  stawkiDnia_.clear();
  if (kasowa) przegladajZaplaty();
  EwidencjaKsiegowa::przygotuj();
  if (kasowa) kompresuj();
}

bool EwidencjaVat::uwzglednij(int rejestr) const {
  if (rodzaj_ == Rodzaj::Sme) {
    const int typFakt = liczba(k::TYP_FAKT);
    if (typFakt == kZwrotOdliczonejKwotyZaZakupKasy || typFakt == kPodatekNaleznySpisZNatury) return false;
    if (rejestr == 1) return true;
    const platform::Firma* firma = platform::host().oFirma.get();
    const bool ryczalt = firma && firma->ryczaltWMiesiacu(liczba(k::MIES_KS));
    const int ksiega = liczba(k::KSIEGA);
    if (ryczalt) return ksiega != 5 && ksiega > 0;
    return ksiega == 7;
  }
  if (rodzaj_ == Rodzaj::Zakupow) {
    if (rejestr == 0) return false;
    return zasady_.zeroweWZakupach || platform::FieldN(k::BEZODL_P) != 100;
  }
  return rejestr != 0;
}

EwidencjaVat::Rodzaj EwidencjaVat::rodzajTypu(const std::string& typ) {
  return typ == kSprzedazy ? Rodzaj::Sprzedazy
         : typ == kZakupow ? Rodzaj::Zakupow
         : typ == kOSS     ? Rodzaj::Oss
         : typ == kIOSS    ? Rodzaj::Ioss
         : typ == kSME     ? Rodzaj::Sme
         : typ.empty()     ? Rodzaj::Wszystkie
                           : Rodzaj::Inny;
}

EwidencjaVat::ZasadyWalku EwidencjaVat::zasadyWalku() const {
  ZasadyWalku z;
  const platform::Firma* firma = platform::host().oFirma.get();
  const auto& u = platform::host().oUstawieniaFirmy;
  z.zeroweWZakupach = firma && firma->VatOdliczenie0UjmowanyWEwidencjiZakupow;
  z.kasaMK = u && u->pobierz(platform::ustawienia::M_KASRDOK).toLogical();
  z.kasaArt19a = u && u->pobierz(platform::ustawienia::M_KASWDOK).toLogical();
  int dzien = 0;
  dataOd.ymd(z.odRoku, z.odMiesiaca, dzien);
  dataDo.ymd(z.doRoku, z.doMiesiaca, dzien);
  return z;
}

bool EwidencjaVat::ZasadyWalku::wOkresie(int rok, int miesiac) const {
  // Months counted across years: a period over the turn of a year keeps the months of both.
  const int m = rok * 12 + miesiac;
  return m >= odRoku * 12 + odMiesiaca && m <= doRoku * 12 + doMiesiaca;
}

int EwidencjaVat::metodaDnia(const Date& data) {
  const auto it = metodaDnia_.find(data);
  if (it != metodaDnia_.end()) return it->second;
  const int m = metoda(data);
  metodaDnia_.emplace(data, m);
  return m;
}

void EwidencjaVat::przegladajDokumenty(const std::string& tabela) {
  int odRoku = dataOd.year() - 1;
  int doRoku = dataDo.year() + 1;
  odRoku -= ustawienieLiczbowe(platform::ustawienia::VLW);
  doRoku += ustawienieLiczbowe(platform::ustawienia::VLP);
  platform::EnumeratorRekordow e(tabela, 0, katalogDanych);
  e.OdRoku = odRoku;
  e.DoRoku = doRoku;
  // What the rows' rules ask of the build alone, once for the walk.
  rodzaj_ = rodzajTypu(typ);
  zasady_ = zasadyWalku();
  metodaDnia_.clear();
  // Only rows in a VAT register are taken (the SME record has rules of its own). The rows without an
  // identifier are given one by one query before the walk, which then reads no row's identifier.
  if (rodzaj_ != Rodzaj::Sme) e.sql = zapytanieLat(tabela, 0, odRoku, doRoku, "REJESTR<>0");
  podstawy::FunkcjeKsiegowe::uzupelnijBrakujaceUID(tabela, odRoku, doRoku, katalogDanych);
  e.Otworz();
  const bool kasowyRodzaj = !(rodzaj_ == Rodzaj::Oss || rodzaj_ == Rodzaj::Ioss || rodzaj_ == Rodzaj::Sme);
  const bool stronaZakupu = rodzaj_ == Rodzaj::Zakupow || rodzaj_ == Rodzaj::Wszystkie;
  const bool stronaSprzedazy = rodzaj_ == Rodzaj::Sprzedazy || rodzaj_ == Rodzaj::Oss ||
                               rodzaj_ == Rodzaj::Ioss || rodzaj_ == Rodzaj::Wszystkie;
  // The side whose VAT month a copy keeps (ustalMiesiacVAT).
  const OkresVatWiersza::Strona stronaRejestru =
      rodzaj_ == Rodzaj::Sprzedazy ? OkresVatWiersza::Strona::Sprzedaz
      : rodzaj_ == Rodzaj::Zakupow ? OkresVatWiersza::Strona::Zakup
                                   : OkresVatWiersza::Strona::Ogolna;
  int metodaWiersza = 0;
  // What each document's payments up to its 180th day leave for its rows still to come: they fill a
  // document's rows in their order, as the settlements lay them.
  std::map<std::tuple<int, std::string, std::string, Date>, Decimal> zaplaty180Dokumentow;
  while (e.Nastepny()) {
    const int rejestr = liczba(k::REJESTR);
    if (!uwzglednij(rejestr)) continue;
    const Date data = platform::FieldD(k::DATA);
    // The month's method is asked first: the document's own rules only matter in a cash-method month.
    if (kasowyRodzaj && kasowaZawszeDlaDokumentu(zasady_.kasaMK, zasady_.kasaArt19a)) {
      metodaWiersza = 1;
    } else if (!data.isEmpty()) {
      metodaWiersza = kasowyRodzaj && metodaDnia(data) == 1 && zastosujMetodeKasowaDlaDokumentu() ? 1 : 0;
    } else if (!kasowyRodzaj || !zastosujMetodeKasowaDlaDokumentu()) {
      metodaWiersza = 0;
    } else {
      const std::string poczatek = "Dla dokumentu " + tekst(k::NUMER_DOK) + " dla " + tekst(k::NAZWA_SKR) +
                                   " z roku " + std::to_string(e.Rok) +
                                   " nie jest wprowadzona data dokumentu. ";
      const int miesiac = liczba(k::MIES_KS);
      if (miesiac >= 1 && miesiac <= 12) {
        platform::Niepowodzenie(
            poczatek +
            "Wybór metody prowadzenia ewidencji VAT zostanie dokonany na podstawie miesiąca "
            "zaksięgowania.");
        metodaWiersza = metoda(platform::PierwszyDzienMiesiaca(e.Rok, miesiac));
      } else {
        platform::Niepowodzenie(
            poczatek +
            "Program nie może ustalić metody prowadzenia ewidencji VAT dla danej daty i wybierze "
            "metodę tak jak dla poprzedniego dokumentu.");
      }
    }

    if (metodaWiersza == 1) {
      if (rejestr != 1) continue;
      const std::string skrot = platform::FieldC(k::NAZWA_SKR);
      const std::string numer = platform::FieldC(k::NUMER_DOK);
      if (platform::FieldN(k::BRUTTO).isZero() && data >= dataOd && data <= dataDo) {
        zaplata(e.Rok, rejestr, skrot, numer, data, data, 0, false);
      } else if (!data.isEmpty() && data + 180 >= dataOd && data + 180 <= dataDo &&
                 (!dotyczyArt19a() || lNiezaleznieCzyCzynni)) {
        if (nieczynny(skrot) || lNiezaleznieCzyCzynni) {
          const Decimal wartosc = podstawy::FunkcjeRozliczenia::wartoscRozrachunkuWWalucie();
          const ZaplatyDokumentow& zaplaty = zaplaty180(odRoku, doRoku);
          const auto [dokument, pierwszy] = zaplaty180Dokumentow.try_emplace({e.Rok, skrot, numer, data});
          Decimal& pozostale = dokument->second;
          if (pierwszy)
            for (const auto& [dataZaplaty, kwota] : zaplaty.zaplaty(e.Rok, skrot, numer, data))
              if (dataZaplaty <= data + 180) pozostale += kwota;
          // The row's own part of them: a row after the document's first has what the rows before it left.
          const Decimal zaplacono = pozostale.abs() > wartosc.abs() ? wartosc : pozostale;
          pozostale -= zaplacono;
          if (zaplacono.abs() < wartosc.abs()) {
            const std::string waluta = platform::FieldC(k::WALUTA);
            const Decimal reszta =
                podstawy::Kursy::przelicz(wartosc - zaplacono, platform::FieldN(k::KURS), waluta);
            const ZrodloZaplat::Na zrodlo(zaplatyDokumentow_, &zaplaty);
            // The row's shares go on from the payments it took itself (those of złoty: a foreign
            // document's are in its currency).
            zaplata(e.Rok, rejestr, skrot, numer, data, data + 180, reszta, true, nullptr,
                    podstawy::Waluta::krajowa(waluta) && !pierwszy ? std::optional<Decimal>(zaplacono)
                                                                   : std::nullopt);
          }
        }
      }
      continue;
    }
    if (metodaWiersza != 0) continue;

    const OkresVatWiersza okres(data);
    bool wezmie = false;
    if (stronaZakupu)
      wezmie = zasady_.wOkresie(okres.rokVat(e.Rok, OkresVatWiersza::Strona::Zakup),
                                okres.miesiacVAT(OkresVatWiersza::Strona::Zakup));
    if (!wezmie && rodzaj_ == Rodzaj::Sme) {
      const Date zdarzenie = podstawy::FunkcjeKsiegowe::dataZdarzeniaGospodarczego(&e);
      wezmie = !zdarzenie.isEmpty() && zasady_.wOkresie(zdarzenie.year(), zdarzenie.month());
    }
    if (!wezmie && stronaSprzedazy)
      wezmie = zasady_.wOkresie(okres.rokVat(e.Rok, OkresVatWiersza::Strona::Sprzedaz),
                                okres.miesiacVAT(OkresVatWiersza::Strona::Sprzedaz));
    if (!wezmie) continue;
    kluczWiersza_ = Klucz{okres.miesiacVAT(stronaRejestru), rejestr};
    // Told of the source row, which the walk has current: the copy's rule is asked only where it can
    // change the row, and reads nothing back of it otherwise.
    const std::optional<bool> oblicz = maNieodliczonyVat(rejestr) ? std::nullopt : std::optional<bool>(false);
    // Two words of captures: the function keeps them without an allocation.
    kopiuj(nNumer++, oblicz, [this, rok = e.Rok, rejestr] {
      ustalMiesiacVAT(rodzaj_);
      uzupelnijRokKsiegowy(rok);
      uzupelnijNieodliczonyVatRecznie(rejestr);
      uzupelnijGrupeVAT();
    });
  }
  e.Zamknij();
}

void EwidencjaVat::wczytajKontrahentow() {
  if (kontrahenciWczytani_) return;
  kontrahenciWczytani_ = true;
  platform::KontekstZbioru klient;
  if (klient.zapytanie("FROM KLIENT WHERE VATNCZYN={1} OR GRUPA_VAT<>{2}", {true, std::string()})) {
    // A short name's first row decides, as a query of that name would find it.
    std::set<std::string> widziane;
    while (klient.nastepny()) {
      const std::string skrot = platform::RTrim(platform::FieldC(kolumny::KLIENT::NAZWA_SKR));
      if (!widziane.insert(skrot).second) continue;
      if (platform::FieldL(kolumny::KLIENT::VATNCZYN)) nieczynni_.insert(skrot);
      const std::string grupa = platform::AllTrim(platform::FieldC(kolumny::KLIENT::GRUPA_VAT));
      if (!grupa.empty()) grupyVat_.emplace(skrot, grupa);
    }
  }
}

bool EwidencjaVat::nieczynny(const std::string& nazwaSkr) {
  wczytajKontrahentow();
  return nieczynni_.count(platform::RTrim(nazwaSkr)) > 0;
}

const ZaplatyDokumentow& EwidencjaVat::zaplaty180(int odRoku, int doRoku) {
  if (!zaplaty180_) {
    zaplaty180_.emplace();
    zaplaty180_->wczytaj(odRoku, doRoku, "DATA_DOK>={3} AND DATA_DOK<={4}", {dataOd - 180, dataDo - 180});
  }
  return *zaplaty180_;
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(ports::EwidencjaVat::klasa)
        .inherits("EwidencjaKsiegowa")
        .classMethod(ports::EwidencjaVat::otworz, &EwidencjaVat::otworz)
        .classMethod(ports::EwidencjaVat::rokVat, &EwidencjaVat::rokVat)
        .classMethod(ports::EwidencjaVat::miesiacVAT, &EwidencjaVat::miesiacVAT)
        .classMethod("dataVAT", &EwidencjaVat::dataVAT)
        .classMethod("dataZaliczeniaDoVAT", &EwidencjaVat::dataZaliczeniaDoVAT)
        .classMethod("metoda", &EwidencjaVat::metoda)
        .classMethod("metodaJestUzywana", &EwidencjaVat::metodaJestUzywana)
        .classMethod("zastosujMetodeKasowaNaPodstawieRozrachunkowZawszeDlaDokumentu",
                     &EwidencjaVat::zastosujMetodeKasowaNaPodstawieRozrachunkowZawszeDlaDokumentu)
        .classMethod("zastosujMetodeKasowaDlaDokumentu", &EwidencjaVat::zastosujMetodeKasowaDlaDokumentu)};
}  // namespace

}  // namespace ksiegi
