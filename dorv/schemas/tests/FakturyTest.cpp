// FA(3) and FA(2) invoices written from generated stock documents: each validates against the published
// schema, and read back by the FA(3) reader gives the document's values; on both backends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "FakturaTestowa.h"
#include "OpcjeWpisuZastepcze.h"
#include "dorv/client/Dorv.h"
#include "dorv/schemas/FA_VAT_1.h"
#include "dorv/schemas/FA_VAT_2.h"
#include "dorv/schemas/FA_VAT_3.h"
#include "dorv/schemas/UstawieniaFaktur.h"
#include "dorv/sending/WysylkaDorv.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTAB.h"
#include "platform/data/dictionary/KURS.h"
#include "platform/data/dictionary/OBROTYP.h"
#include "platform/data/dictionary/WALUTA.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/data/dictionary/ZAMOWD.h"
#include "platform/ports/KartotekaTowarowCelowych.h"
#include "platform/services/Firma.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/MiejscaCen.h"
#include "platform/testing/ScriptedDialogs.h"
#include "podstawy/dictionary/FZAPLATY.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/dictionary/ZALICZK.h"
#include "podstawy/dictionary/ZAMOWT.h"
#include "podstawy/rates/Waluta.h"

namespace dorv {
namespace {

using platform::Decimal;
using testy::Dokument;
using testy::Linia;

std::string czytaj(const std::string& sciezka) {
  std::ifstream in(sciezka, std::ios::binary);
  std::ostringstream tekst;
  tekst << in.rdbuf();
  return tekst.str();
}

// A domestic sale of a line at each rate, with a description and a road transport.
Dokument wszystkieStawki() {
  Dokument d;
  d.opis = "Dostawa do magazynu";
  d.transport = "transport drogowy";
  d.linie = {{.nazwa = "Towar 23", .ilosc = "2", .cena = "50", .kod = testy::kodStawki(23), .gtu = 6},
             {.nazwa = "Towar 8", .ilosc = "1", .cena = "50", .kod = testy::kodStawki(8)},
             {.nazwa = "Towar 5", .ilosc = "4", .cena = "5", .kod = testy::kodStawki(5)},
             {.nazwa = "Towar 0", .ilosc = "1", .cena = "10", .kod = 0},
             {.nazwa = "Usługa zw", .ilosc = "1", .cena = "5", .kod = -1},
             {.nazwa = "Usługa np", .ilosc = "1", .cena = "7", .kod = -2}};
  return d;
}

// An invoice of two of Towar A at 100 and 23 %, as the corrections below find it.
Dokument fakturaTowaruA(long long numer) {
  Dokument fa;
  fa.numer = numer;
  fa.linie = {{.nazwa = "Towar A", .ilosc = "2", .cena = "100", .kod = testy::kodStawki(23)}};
  return fa;
}

// A correction of such an invoice of number korygowana: its line becomes the quantity and price given.
Dokument korektaTowaruA(long long numer, long long korygowana, const char* powod, const char* ilosc,
                        const char* cena) {
  Dokument kfa;
  kfa.symbol = "KFA";
  kfa.numer = numer;
  kfa.ksymbol = "FA ";
  kfa.knumer = korygowana;
  kfa.powod = powod;
  kfa.linie = {{.nazwa = "Towar A",
                .ilosc = ilosc,
                .cena = cena,
                .kod = testy::kodStawki(23),
                .nazwaRz = "Towar A",
                .iloscRz = "2",
                .cenaRz = "100",
                .kodRz = testy::kodStawki(23)}};
  return kfa;
}

// The VAT group GRUPA, a customer whose members name it.
void dopiszGrupeVat() {
  namespace K = kolumny::KLIENT;
  platform::testing::DopiszWiersz("KLIENT", {{K::NAZWA_SKR, "GRUPA"},
                                             {K::NAZWA_PEL, "Grupa VAT Alfa"},
                                             {K::NIP, "2222222222"},
                                             {K::ADRES, "Długa 1"},
                                             {K::MIASTO, "Gdańsk"},
                                             {K::KOD, "80-001"}});
}

// A co-buyer of that share on this year's FA of that number.
void dopiszWspolnabywce(long long numer, const char* udzial) {
  namespace P = kolumny::OBROTYP;
  platform::testing::DopiszWiersz("OBROTYP", {{P::ROK, 2024},
                                              {P::SYMBOL, "FA "},
                                              {P::MIESIAC, 3},
                                              {P::NUMER, numer},
                                              {P::ROLA, 4},
                                              {P::UDZIAL, platform::Decimal::parse(udzial)},
                                              {P::NAZWA_PEL, "Współnabywca"},
                                              {P::NIP, "4444444444"},
                                              {P::ADRES, "Krótka 2"},
                                              {P::MIASTO, "Łódź"}});
}

class FakturaFA3Test : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    // No schema in the core folder: the library's own copy is used.
    platform::host().KatalogRdzenia = root();
    ustawieniaFaktur() = UstawieniaFaktur{};
    ustawieniaFaktur().lFakturaDrukujEMailWNaglowku = true;
    ustawieniaFaktur().lFakturaDrukujTelefonWNaglowku = true;
    ustawieniaFaktur().statusPodatnika = "S";
    testy::opcjeImportuTestu() = {};
    testy::firmaIKontrahenci();
    platform::testing::DopiszWiersz("KURS", {{kolumny::KURS::WALUTA, "EUR"},
                                             {kolumny::KURS::DATA, testy::kDzien - 1},
                                             {kolumny::KURS::KURS, Decimal::parse("4.30")}});
  }

  // The stock module's advance-payment goods, which make an invoice with such a line a final one.
  const platform::ClassRegistrar celowe_{
      platform::ClassDef("KartotekaTowarowCelowych")
          .classMethod(platform::ports::KartotekaTowarowCelowych::pobierz, [](const std::string&, bool) {
            return platform::Array{"M1", "ZAL"};
          })};

  // The document's invoice built, checked against the published schema (the errors shown when not).
  template <class Schemat = FA_VAT_3>
  std::unique_ptr<Schemat> faktura(const Dokument& d) {
    testy::dopiszDokument(d);
    auto f = std::make_unique<Schemat>(d.rok, d.symbol, 3, d.numer);
    f->zbuduj();
    std::string komunikat;
    const bool poprawna = f->sprawdz(true, komunikat);
    std::string bledy;
    for (const auto& b : f->oXml->validationErrors()) bledy += platform::Shortened(b, 300) + "\n";
    EXPECT_TRUE(poprawna) << d.symbol << d.numer << ": " << bledy << f->oXml->save();
    if (poprawna) {
      EXPECT_EQ(komunikat, "Struktura pliku XML jest prawidłowa");
    }
    return f;
  }

  // The invoice in FA(2) or FA(3), checked as faktura checks it.
  std::unique_ptr<FA_VAT> wStrukturze(const Dokument& d, bool fa2) {
    if (fa2) return faktura<FA_VAT_2>(d);
    return faktura(d);
  }

  // An FA(1) invoice: no schema is published to check it against.
  static std::unique_ptr<FA_VAT_1> fa1(const Dokument& d) {
    testy::dopiszDokument(d);
    auto f = std::make_unique<FA_VAT_1>(d.rok, d.symbol, 3, d.numer);
    f->zbuduj();
    return f;
  }

  // The invoice's text read as a received one.
  static std::vector<PolaImportu> przeczytaj(const std::string& xml) {
    auto dokument = std::make_shared<platform::XmlDocument>();
    EXPECT_TRUE(dokument->load(xml)) << dokument->error();
    FA_VAT_3 odebrana;
    odebrana.wczytaj(dokument);
    return odebrana.importuj("5265877635-20240305-0123456789AB-CD", testy::kDzien);
  }

  // A change to the header of this year's document of that number, as the user makes it.
  static void zmienNaglowek(long long numer, const std::function<void()>& zmiana) {
    platform::KontekstZbioru naglowek;
    ASSERT_TRUE(naglowek.otworz("OBROTYD", 0, 2024));
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      if (platform::FieldN(kolumny::OBROTYD::NUMER).toLongLong() != numer) continue;
      ASSERT_TRUE(platform::RecLock());
      zmiana();
      platform::RecUnlock();
    }
  }

  // A change to the company's row, as the user makes it.
  static void zmienFirme(const std::function<void()>& zmiana) {
    platform::KontekstZbioru firma;
    ASSERT_TRUE(firma.otworz("FIRMA") && platform::RecLock());
    zmiana();
    platform::RecUnlock();
  }

  // A change to the customer of that short name.
  static void zmienKlienta(const std::string& skrot, const std::function<void()>& zmiana) {
    platform::KontekstZbioru klient;
    ASSERT_TRUE(klient.otworz("KLIENT"));
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      if (platform::AllTrim(platform::FieldC(kolumny::KLIENT::NAZWA_SKR)) != skrot) continue;
      ASSERT_TRUE(platform::RecLock());
      zmiana();
      platform::RecUnlock();
    }
  }

  // The invoice of a document written (and changed) before, in FA(2) or FA(3), valid against its schema.
  static std::unique_ptr<FA_VAT> zbudowana(const Dokument& d, bool fa2) {
    std::unique_ptr<FA_VAT> f;
    if (fa2) {
      f = std::make_unique<FA_VAT_2>(d.rok, d.symbol, 3, d.numer);
    } else {
      f = std::make_unique<FA_VAT_3>(d.rok, d.symbol, 3, d.numer);
    }
    f->zbuduj();
    std::string komunikat;
    EXPECT_TRUE(f->sprawdz(true, komunikat)) << komunikat << f->oXml->save();
    return f;
  }

  // The buyer's identification, by element and value, before its name (which must come last).
  static std::vector<std::pair<std::string, std::string>> identyfikacjaNabywcy(const FA_VAT& f) {
    const auto dane = f.oXml->selectSingleNode("/Faktura/Podmiot2/DaneIdentyfikacyjne");
    if (!dane) {
      ADD_FAILURE() << "no DaneIdentyfikacyjne of the buyer";
      return {};
    }
    std::vector<std::pair<std::string, std::string>> elementy;
    for (const auto& e : dane.getChildList()) elementy.emplace_back(e.getName(), e.getValue());
    EXPECT_EQ(elementy.empty() ? "" : elementy.back().first, "Nazwa");
    if (!elementy.empty()) elementy.pop_back();
    return elementy;
  }

  static std::string kwota(const PolaImportu& d, const char* pole) {
    const platform::Value w = d.wartosc(pole);
    return w.isNumber() ? w.asNumber().toString(2) : "(" + w.toText() + ")";
  }
};

TEST_P(FakturaFA3Test, DomesticInvoiceOfEveryRateValidatesAndReadsBack) {
  const auto f = faktura(wszystkieStawki());
  const auto& x = *f->oXml;
  EXPECT_EQ(x.selectValue("/Faktura/Naglowek/SystemInfo"), "Księgowość 1.0");
  EXPECT_EQ(x.selectValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/NIP"), "5265877635");
  EXPECT_EQ(x.selectValue("/Faktura/Podmiot1/Adres/AdresL1"), "Kwiatowa 1/2");
  EXPECT_EQ(x.selectValue("/Faktura/Podmiot1/StatusInfoPodatnika"), "4");
  // The e-mail shares its element with the first telephone; three elements at most.
  const auto kontakty = x.select("/Faktura/Podmiot1/DaneKontaktowe");
  ASSERT_EQ(kontakty.size(), 3u);
  EXPECT_EQ(kontakty[0].selectValue("Email"), "biuro@firma.pl");
  EXPECT_EQ(kontakty[0].selectValue("Telefon"), "111");
  EXPECT_EQ(kontakty[2].selectValue("Telefon"), "333");
  EXPECT_EQ(x.selectValue("/Faktura/Podmiot2/Adres/AdresL2"), "30-001 Kraków");
  const char* const kwoty[][2] = {{"P_13_1", "100.00"}, {"P_14_1", "23.00"},   {"P_13_2", "50.00"},
                                  {"P_14_2", "4.00"},   {"P_13_3", "20.00"},   {"P_14_3", "1.00"},
                                  {"P_13_4", "0.00"},   {"P_13_6_1", "10.00"}, {"P_13_7", "5.00"},
                                  {"P_15", "220.00"}};
  for (const auto& [element, wartosc] : kwoty)
    EXPECT_EQ(x.selectValue(std::string("/Faktura/Fa/") + element), wartosc) << element;
  EXPECT_FALSE(x.selectSingleNode("/Faktura/Fa/P_14_1W"));
  EXPECT_EQ(x.selectValue("/Faktura/Fa/RodzajFaktury"), "VAT");
  // The annotations every ordinary invoice carries.
  const char* const adnotacje[][2] = {{"P_16", "2"},
                                      {"P_17", "2"},
                                      {"P_18", "2"},
                                      {"P_18A", "2"},
                                      {"Zwolnienie/P_19N", "1"},
                                      {"NoweSrodkiTransportu/P_22N", "1"},
                                      {"P_23", "2"},
                                      {"PMarzy/P_PMarzyN", "1"}};
  for (const auto& [element, wartosc] : adnotacje)
    EXPECT_EQ(x.selectValue(std::string("/Faktura/Fa/Adnotacje/") + element), wartosc) << element;
  EXPECT_EQ(x.select("/Faktura/Fa/Adnotacje/Zwolnienie/*").size(), 1u);
  const auto wiersze = x.select("/Faktura/Fa/FaWiersz");
  ASSERT_EQ(wiersze.size(), 6u);
  const char* const stawki[] = {"23", "8", "5", "0 KR", "zw", "np I"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(wiersze[i].selectValue("P_12"), stawki[i]);
  EXPECT_EQ(wiersze[0].selectValue("GTU"), "GTU_06");
  EXPECT_EQ(wiersze[0].selectValue("P_8B"), "2.0000");
  EXPECT_EQ(x.selectValue("/Faktura/Fa/DodatkowyOpis/Wartosc"), "Dostawa do magazynu");
  EXPECT_EQ(x.selectValue("/Faktura/Fa/Platnosc/FormaPlatnosci"), "6");
  EXPECT_EQ(x.selectValue("/Faktura/Fa/Platnosc/RachunekBankowy/NrRB"), "12102000000000000000000000");
  EXPECT_EQ(x.selectValue("/Faktura/Fa/WarunkiTransakcji/Transport/RodzajTransportu"), "3");
  EXPECT_EQ(x.selectValue("/Faktura/Stopka/Rejestry/PelnaNazwa"),
            "Przedsiębiorstwo Testowe\r\nSpółka z o.o.");

  // Read back as a received invoice of the company: a sale to ALFA of the document's values.
  const auto dokumenty = przeczytaj(x.save());
  ASSERT_EQ(dokumenty.size(), 1u);
  const PolaImportu& p = dokumenty[0];
  EXPECT_EQ(p.wartosc("NIP").toText(), "1111111111");
  EXPECT_EQ(p.wartosc("NAZWA_PEL").toText(), "ALFA Handel Sp. z o.o.");
  EXPECT_EQ(p.wartosc("MIASTO").toText(), "Kraków");
  EXPECT_EQ(p.wartosc("DATA").asDate(), testy::kDzien);
  EXPECT_EQ(p.wartosc("WALUTA").toText(), "PLN");
  EXPECT_TRUE(p.wartosc("KURS").isNil());
  EXPECT_EQ(kwota(p, "NETTO22"), "100.00");
  EXPECT_EQ(kwota(p, "VAT22"), "23.00");
  EXPECT_EQ(kwota(p, "NETTO07"), "50.00");
  EXPECT_EQ(kwota(p, "VAT07"), "4.00");
  EXPECT_EQ(kwota(p, "NETTO03"), "20.00");
  EXPECT_EQ(kwota(p, "NETTO0"), "10.00");
  EXPECT_EQ(kwota(p, "NETTOZWOL"), "5.00");
  EXPECT_EQ(kwota(p, "NETTO_NP"), "7.00");
  EXPECT_EQ(kwota(p, "KWOTA"), "220.00");
  EXPECT_EQ(p.wartosc("GTU_06"), platform::Value(true));
  EXPECT_EQ(p.wartosc("FORMA_P").toText(), "przelew");
  EXPECT_EQ(p.wartosc("TERMIN_P").asDate(), testy::kDzien + 14);
  EXPECT_EQ(p.wartosc("REJESTR"), platform::Value(1));
  EXPECT_EQ(p.wartosc("DORV_REF").toText(), "5265877635-20240305-0123456789AB-CD");

  // Loaded and saved again, the invoice is the same bytes; so is its hash.
  const std::string tekst = *f->zapisz();
  platform::XmlDocument wczytana;
  ASSERT_TRUE(wczytana.load(tekst));
  wczytana.setIndent(true);
  EXPECT_EQ(wczytana.save(), tekst);
  EXPECT_EQ(f->hash(), FA_VAT::obliczHash(tekst));
}

// Before 2011 the rates were 22, 7 and 3 %: each is written by its own percentage and summed in the
// group of the rate that replaced it (23, 8 and 5 %), in both structures; read back to the same slots.
TEST_P(FakturaFA3Test, RatesBefore2011FallInTheGroupsOfTheirSuccessors) {
  const platform::Date dzien = platform::Date::fromYmd(2010, 3, 15);
  long long numer = 300;
  for (const bool fa2 : {false, true}) {
    SCOPED_TRACE(fa2 ? "FA(2)" : "FA(3)");
    Dokument d;
    d.numer = ++numer;
    d.rok = 2010;
    d.data = dzien;
    d.termin = platform::Date();  // the structures take no payment term before July 2016
    d.linie = {{.nazwa = "Towar 22", .ilosc = "2", .cena = "50", .kod = testy::kodStawki(22, dzien)},
               {.nazwa = "Towar 7", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(7, dzien)},
               {.nazwa = "Towar 3", .ilosc = "1", .cena = "200", .kod = testy::kodStawki(3, dzien)}};
    const auto f = wStrukturze(d, fa2);
    const auto& x = *f->oXml;
    const auto wiersze = x.select("/Faktura/Fa/FaWiersz");
    ASSERT_EQ(wiersze.size(), 3u);
    const char* const stawki[] = {"22", "7", "3"};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(wiersze[i].selectValue("P_12"), stawki[i]);
    const char* const kwoty[][2] = {{"P_13_1", "100.00"}, {"P_14_1", "22.00"},  {"P_13_2", "100.00"},
                                    {"P_14_2", "7.00"},   {"P_13_3", "200.00"}, {"P_14_3", "6.00"},
                                    {"P_13_4", "0.00"},   {"P_15", "435.00"}};
    for (const auto& [element, wartosc] : kwoty)
      EXPECT_EQ(x.selectValue(std::string("/Faktura/Fa/") + element), wartosc) << element;
    EXPECT_EQ(x.selectValue("/Faktura/Fa/P_1"), "2010-03-15");
    const auto p = przeczytaj(x.save()).at(0);
    EXPECT_EQ(kwota(p, "NETTO22"), "100.00");
    EXPECT_EQ(kwota(p, "VAT22"), "22.00");
    EXPECT_EQ(kwota(p, "NETTO07"), "100.00");
    EXPECT_EQ(kwota(p, "NETTO03"), "200.00");
    EXPECT_EQ(kwota(p, "VAT03"), "6.00");
    EXPECT_EQ(kwota(p, "KWOTA"), "435.00");
  }
}

// The accounts printed on an invoice: the document's own first, then the company's printed on every
// invoice or on those of the invoice's currency (złoty counting as none), then the split-payment one;
// each number once, however it is spaced, in both structures.
TEST_P(FakturaFA3Test, AccountsAreWrittenOnceEachInTheirOrder) {
  namespace KT = kolumny::KONTAB;
  const auto konto = [](const char* numer, bool zawsze, bool wWalucie, const char* waluta) {
    platform::testing::DopiszWiersz("KONTAB", {{KT::KONTO, numer},
                                               {KT::DRUKZAW, zawsze},
                                               {KT::DRUKWAL, wWalucie},
                                               {KT::WALUTA, waluta},
                                               {KT::BANK, "Bank"},
                                               {KT::SWIFT, "BANKPLPW"}});
  };
  konto("12 1020 0000 0000 0000 0000 0000", true, false, "");
  konto("PL61 1090 1014 0000 0712 1981 2874", true, false, "");
  konto("DE89 3704 0044 0532 0130 00", false, true, "EUR");
  konto("33 1140 2004 0000 3002 0135 5387", false, true, "PLN");
  konto("44 1140 2004 0000 3002 0135 5387", false, false, "");
  long long numer = 400;
  for (const bool fa2 : {false, true}) {
    SCOPED_TRACE(fa2 ? "FA(2)" : "FA(3)");
    struct Przypadek {
      std::string waluta, kontoVat;
      std::vector<std::string> rachunki;
    };
    const Przypadek przypadki[] = {
        {"PLN",
         "  PL61 1090 1014 0000 0712 1981 2874  ",
         {"12102000000000000000000000", "PL61109010140000071219812874", "33114020040000300201355387"}},
        {"EUR",
         "44 1140 2004 0000 3002 0135 5387",
         {"12102000000000000000000000", "PL61109010140000071219812874", "DE89370400440532013000",
          "44114020040000300201355387"}}};
    for (const Przypadek& p : przypadki) {
      SCOPED_TRACE(p.waluta);
      Dokument d;
      d.numer = ++numer;
      d.waluta = p.waluta;
      d.kurs = p.waluta == "EUR" ? "4.30" : "1";
      d.kontoVat = p.kontoVat;
      d.linie = {{.nazwa = "A", .kod = testy::kodStawki(23)}};
      const auto f = wStrukturze(d, fa2);
      const auto rachunki = f->oXml->select("/Faktura/Fa/Platnosc/RachunekBankowy");
      std::vector<std::string> numery;
      numery.reserve(rachunki.size());
      for (const auto& r : rachunki) numery.push_back(r.selectValue("NrRB"));
      EXPECT_EQ(numery, p.rachunki);
      ASSERT_FALSE(rachunki.empty());
      EXPECT_EQ(rachunki[0].selectValue("SWIFT"), "BANKPLPW");
      EXPECT_EQ(rachunki[0].selectValue("NazwaBanku"), "Bank");
    }
  }
}

struct Transakcja {
  int typ;
  std::string kontrahent;
  std::string waluta;
  int kod;              // the rate of the type's sale
  const char* element;  // what the type writes
  const char* wartosc;
};

TEST_P(FakturaFA3Test, EveryTransactionTypeValidates) {
  const int podstawowa = testy::kodStawki(23);
  const Transakcja transakcje[] = {
      {0, "ALFA", "EUR", podstawowa, "/Faktura/Fa/P_14_1W", "98.90"},       // in a foreign currency
      {1, "BETA", "EUR", 0, "/Faktura/Fa/P_13_6_2", "100.00"},              // intra-EU supply
      {3, "GAMMA", "PLN", 0, "/Faktura/Fa/P_13_6_3", "100.00"},             // export
      {2, "ALFA", "PLN", -2, "/Faktura/Fa/P_13_10", "100.00"},              // the buyer accounts for the VAT
      {4, "GAMMA", "PLN", -2, "/Faktura/Fa/P_13_8", "100.00"},              // outside the country
      {6, "BETA", "PLN", -2, "/Faktura/Fa/P_13_9", "100.00"},               // outside the country, art. 100
      {20, "ALFA", "PLN", podstawowa, "/Faktura/Fa/Adnotacje/P_18A", "1"},  // split payment
      {21, "BETA", "EUR", -2, "/Faktura/Fa/P_13_5", "100.00"},              // one-stop shop
      {11, "ALFA", "PLN", 0, "/Faktura/Fa/P_13_6_1", "100.00"},             // domestic at 0 %
  };
  long long numer = 100;
  for (const auto& t : transakcje) {
    SCOPED_TRACE("typ " + std::to_string(t.typ));
    Dokument d;
    d.numer = ++numer;
    d.typ = t.typ;
    d.kontrahent = t.kontrahent;
    d.waluta = t.waluta;
    d.kurs = t.waluta == "EUR" ? "4.30" : "1";
    d.linie = {{.nazwa = "Sprzedaż", .ilosc = "1", .cena = "100", .kod = t.kod}};
    const auto f = faktura(d);
    EXPECT_EQ(f->oXml->selectValue(t.element), t.wartosc);
    const auto p = przeczytaj(f->oXml->save());
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(kwota(p[0], "KWOTA"), f->oXml->selectValue("/Faktura/Fa/P_15"));
    EXPECT_EQ(p[0].wartosc("KURS").isNil(), t.waluta != "EUR");
    // Read back: the document's currency, rate, day and contractor.
    EXPECT_EQ(p[0].wartosc("WALUTA").toText(), t.waluta);
    if (t.waluta == "EUR") {
      EXPECT_EQ(p[0].wartosc("KURS").asNumber().toString(2), "4.30");
    }
    EXPECT_EQ(p[0].wartosc("DATA").asDate(), testy::kDzien);
    EXPECT_EQ(p[0].wartosc("NAZWA_PEL").toText(),
              f->oXml->selectValue("/Faktura/Podmiot2/DaneIdentyfikacyjne/Nazwa"));
  }
}

// A line's rate text by the transaction type: zero rates by where the goods go, not-subject sales by
// why, the buyer accounting for the VAT; in FA(2) as far as its structure tells them apart.
TEST_P(FakturaFA3Test, LineRateTextsByTransactionType) {
  struct Przypadek {
    int typ;
    const char* kontrahent;
    int kod;
    const char* p12;
  };
  const Przypadek przypadki[] = {
      {11, "ALFA", 0, "0 KR"},  {1, "BETA", 0, "0 WDT"},  {3, "GAMMA", 0, "0 EX"}, {0, "ALFA", -2, "np I"},
      {4, "GAMMA", -2, "np I"}, {6, "BETA", -2, "np II"}, {2, "ALFA", -2, "oo"},   {0, "ALFA", -1, "zw"},
  };
  long long numer = 500;
  for (const Przypadek& p : przypadki) {
    for (const bool fa2 : {false, true}) {
      SCOPED_TRACE(std::to_string(p.typ) + " " + p.p12 + (fa2 ? " FA(2)" : " FA(3)"));
      Dokument d;
      d.numer = ++numer;
      d.typ = p.typ;
      d.kontrahent = p.kontrahent;
      d.linie = {{.nazwa = "Towar", .ilosc = "1", .cena = "100", .kod = p.kod}};
      const std::unique_ptr<FA_VAT> f = wStrukturze(d, fa2);
      // FA(2) knows one zero rate and one not-subject text.
      const std::string p12 = p.p12;
      const std::string oczekiwany = !fa2                    ? p12
                                     : p12.starts_with("0 ") ? "0"
                                     : p12.starts_with("np") ? "np"
                                                             : p12;
      EXPECT_EQ(f->oXml->selectValue("/Faktura/Fa/FaWiersz/P_12"), oczekiwany);
    }
  }
}

// A line's goods group is its own, else its goods record's; a zero price writes no unit price but the
// value; a zero quantity is written; a line without a name has no name element.
TEST_P(FakturaFA3Test, LineGroupsPricesAndNames) {
  namespace T = kolumny::TOWAR;
  platform::testing::DopiszWiersz("TOWAR",
                                  {{T::MAGAZYN, "M1"}, {T::INDEX, "PALIWO"}, {T::TOWAR, true}, {T::GTU, 7}});
  const std::string nazwa(200, 'x');
  const std::string opis(100, 'y');
  long long numer = 0;
  for (const bool fa2 : {false, true}) {
    SCOPED_TRACE(fa2 ? "FA(2)" : "FA(3)");
    Dokument d;
    d.numer = ++numer;
    d.linie = {
        {.nazwa = "Paliwo", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(23), .indeks = "PALIWO"},
        {.nazwa = "Paliwo",
         .ilosc = "1",
         .cena = "100",
         .kod = testy::kodStawki(23),
         .gtu = 3,
         .indeks = "PALIWO"},
        {.nazwa = "Gratis", .ilosc = "1", .cena = "0", .kod = testy::kodStawki(23)},
        {.nazwa = "Rezerwa", .ilosc = "0", .cena = "10", .kod = testy::kodStawki(23)},
        {.nazwa = "", .ilosc = "1", .cena = "5", .kod = testy::kodStawki(23)},
        {.nazwa = nazwa, .ilosc = "1", .cena = "1", .kod = testy::kodStawki(23), .opis = opis}};
    const auto f = wStrukturze(d, fa2);
    const auto wiersze = f->oXml->select("/Faktura/Fa/FaWiersz");
    ASSERT_EQ(wiersze.size(), 6u);
    EXPECT_EQ(wiersze[0].selectValue("GTU"), "GTU_07");
    EXPECT_EQ(wiersze[1].selectValue("GTU"), "GTU_03");
    EXPECT_FALSE(wiersze[2].selectSingleNode("P_9A"));
    EXPECT_EQ(wiersze[2].selectValue("P_11"), "0.00");
    EXPECT_EQ(wiersze[3].selectValue("P_8B"), "0.0000");
    EXPECT_FALSE(wiersze[4].selectSingleNode("P_7"));
    EXPECT_EQ(wiersze[4].selectValue("P_11"), "5.00");
    // A name is cut to what the structure holds: 512 characters in FA(3), 256 in FA(2).
    std::string calosc = nazwa;
    calosc += " ";
    calosc += opis;
    EXPECT_EQ(wiersze[5].selectValue("P_7"), fa2 ? calosc.substr(0, 256) : calosc);
  }
}

// The payment form by the beginning of its name (cash only by its exact name), else another form with
// the name; the transport by the phrase it holds, else another kind with the text; every transport a
// cargo of another kind.
TEST_P(FakturaFA3Test, PaymentFormsAndTransportTexts) {
  struct Przypadek {
    const char* zaplata;
    const char* forma;  // FormaPlatnosci; "" for another form, described
    const char* transport;
    const char* rodzaj;  // RodzajTransportu; "" for another kind, described
  };
  const Przypadek przypadki[] = {
      {"gotówka", "1", "transport drogowy", "3"},
      {"Gotówka", "", "Morski", ""},
      {"Przelew 30 dni", "6", "kolejowy", "2"},
      {"KARTA płatnicza", "2", "przesyłka kurierska", "5"},
      {"barter", "", "lotniczy", "4"},
  };
  long long numer = 600;
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.zaplata);
    Dokument d;
    d.numer = ++numer;
    d.zaplata = p.zaplata;
    d.transport = p.transport;
    d.linie = {{.nazwa = "Towar", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(23)}};
    const auto f = faktura(d);
    const auto& x = *f->oXml;
    if (*p.forma != '\0') {
      EXPECT_EQ(x.selectValue("/Faktura/Fa/Platnosc/FormaPlatnosci"), p.forma);
      EXPECT_FALSE(x.selectSingleNode("/Faktura/Fa/Platnosc/PlatnoscInna"));
    } else {
      EXPECT_FALSE(x.selectSingleNode("/Faktura/Fa/Platnosc/FormaPlatnosci"));
      EXPECT_EQ(x.selectValue("/Faktura/Fa/Platnosc/PlatnoscInna"), "1");
      EXPECT_EQ(x.selectValue("/Faktura/Fa/Platnosc/OpisPlatnosci"), p.zaplata);
    }
    const std::string t = "/Faktura/Fa/WarunkiTransakcji/Transport/";
    if (*p.rodzaj != '\0') {
      EXPECT_EQ(x.selectValue(t + "RodzajTransportu"), p.rodzaj);
    } else {
      EXPECT_EQ(x.selectValue(t + "TransportInny"), "1");
      EXPECT_EQ(x.selectValue(t + "OpisInnegoTransportu"), p.transport);
    }
    EXPECT_EQ(x.selectValue(t + "LadunekInny"), "1");
    EXPECT_EQ(x.selectValue(t + "OpisInnegoLadunku"), "Inny");
  }
}

// What was paid of the invoice: all of it (paid on the invoice's day, no term), a part (the part and the
// term), nothing (the term alone); FA(3) and FA(2) alike.
TEST_P(FakturaFA3Test, PaymentStateFollowsWhatWasPaid) {
  // The transfer's term described: FA(3) by its count, unit and event, FA(2) by the form's name.
  namespace Z = kolumny::FZAPLATY;
  platform::testing::DopiszWiersz("FZAPLATY", {{Z::NAZWA, "przelew 14 dni"},
                                               {Z::TERMIN_O, true},
                                               {Z::TERMIN_IL, 14},
                                               {Z::TERMIN_JC, "dni"},
                                               {Z::TERMIN_ZP, "wystawienie faktury"}});
  struct Przypadek {
    const char* cena;
    const char* zaplacono;
    bool calosc;
    const char* czesc;  // "" when no part is written
  };
  const Przypadek przypadki[] = {{"100", "0", false, ""},
                                 {"100", "123.00", true, ""},
                                 {"100", "50.00", false, "50.00"},
                                 {"0", "0", true, ""}};
  long long numer = 800;
  for (const bool fa2 : {false, true})
    for (const Przypadek& p : przypadki) {
      SCOPED_TRACE(std::string(p.cena) + " " + p.zaplacono + (fa2 ? " FA(2)" : " FA(3)"));
      Dokument d;
      d.numer = ++numer;
      d.linie = {{.nazwa = "Towar", .ilosc = "1", .cena = p.cena, .kod = testy::kodStawki(23)}};
      testy::dopiszDokument(d);
      zmienNaglowek(d.numer,
                    [&] { platform::FieldPut(kolumny::OBROTYD::WARTOSC_Z, Decimal::parse(p.zaplacono)); });
      const auto f = zbudowana(d, fa2);
      const auto& x = *f->oXml;
      const std::string platnosc = "/Faktura/Fa/Platnosc/";
      // Nothing due is an amount to pay in FA(3), one to settle in FA(2).
      const bool zero = std::string(p.cena) == "0";
      EXPECT_EQ(x.selectValue("/Faktura/Fa/Rozliczenie/DoZaplaty"), zero ? (fa2 ? "" : "0.00") : "123.00");
      EXPECT_EQ(x.selectValue("/Faktura/Fa/Rozliczenie/DoRozliczenia"), zero && fa2 ? "0.00" : "");
      EXPECT_EQ(x.selectValue(platnosc + "Zaplacono"), p.calosc ? "1" : "");
      EXPECT_EQ(x.selectValue(platnosc + "DataZaplaty"), p.calosc ? "2024-03-05" : "");
      EXPECT_EQ(x.selectValue(platnosc + "ZnacznikZaplatyCzesciowej"), *p.czesc != '\0' ? "1" : "");
      EXPECT_EQ(x.selectValue(platnosc + "ZaplataCzesciowa/KwotaZaplatyCzesciowej"), p.czesc);
      EXPECT_EQ(x.selectValue(platnosc + "TerminPlatnosci/Termin"), p.calosc ? "" : "2024-03-19");
      if (p.calosc) continue;
      if (fa2) {
        EXPECT_EQ(x.selectValue(platnosc + "TerminPlatnosci/TerminOpis"), "przelew 14 dni");
      } else {
        EXPECT_EQ(x.selectValue(platnosc + "TerminPlatnosci/TerminOpis/Ilosc"), "14");
        EXPECT_EQ(x.selectValue(platnosc + "TerminPlatnosci/TerminOpis/Jednostka"), "dni");
        EXPECT_EQ(x.selectValue(platnosc + "TerminPlatnosci/TerminOpis/ZdarzeniePoczatkowe"),
                  "wystawienie faktury");
      }
    }
}

// The delivery date is written only when it is another day than the issue; a sales invoice names no
// goods issue.
TEST_P(FakturaFA3Test, DeliveryDateOnlyWhenItIsAnotherDay) {
  const std::pair<platform::Date, const char*> przypadki[] = {
      {platform::Date(), ""}, {testy::kDzien, ""}, {testy::kDzien - 2, "2024-03-03"}};
  long long numer = 700;
  for (const auto& [dostawa, p6] : przypadki) {
    SCOPED_TRACE(p6);
    Dokument d;
    d.numer = ++numer;
    d.dataDostawy = dostawa;
    d.linie = {{.nazwa = "Towar", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(23)}};
    const auto f = faktura(d);
    EXPECT_EQ(f->oXml->selectValue("/Faktura/Fa/P_6"), p6);
    EXPECT_FALSE(f->oXml->selectSingleNode("/Faktura/Fa/WZ"));
  }
}

TEST_P(FakturaFA3Test, CorrectionWritesEachLineBeforeAndAfter) {
  testy::dopiszDokument(fakturaTowaruA(10));
  Dokument kfa = korektaTowaruA(11, 10, "Zwrot towaru", "-1", "100");
  kfa.opis = "Było: 2 szt.\nWinno być: 1 szt.";
  kfa.linie[0].nazwaRz = "Towar A (przed zmianą nazwy)";
  kfa.linie.push_back({.nazwa = "Towar B", .ilosc = "1", .cena = "30", .kod = testy::kodStawki(8)});
  const auto f = faktura(kfa);
  const auto& x = *f->oXml;
  EXPECT_EQ(x.selectValue("/Faktura/Fa/RodzajFaktury"), "KOR");
  EXPECT_EQ(x.selectValue("/Faktura/Fa/PrzyczynaKorekty"), "Zwrot towaru");
  EXPECT_EQ(x.selectValue("/Faktura/Fa/DaneFaKorygowanej/NrFaKorygowanej"), "FA/10/2024");
  EXPECT_EQ(x.selectValue("/Faktura/Fa/DaneFaKorygowanej/NrKSeFN"), "1");
  EXPECT_FALSE(x.selectSingleNode("/Faktura/Fa/Podmiot2K"));  // the buyer has not changed
  const auto opisy = x.select("/Faktura/Fa/DodatkowyOpis");
  ASSERT_EQ(opisy.size(), 2u);
  EXPECT_EQ(opisy[0].selectValue("Klucz"), "Było");
  EXPECT_EQ(opisy[1].selectValue("Wartosc"), "1 szt.");
  const auto wiersze = x.select("/Faktura/Fa/FaWiersz");
  ASSERT_EQ(wiersze.size(), 3u);
  EXPECT_EQ(wiersze[0].selectValue("NrWierszaFa"), "1");
  EXPECT_EQ(wiersze[0].selectValue("StanPrzed"), "1");
  EXPECT_EQ(wiersze[0].selectValue("P_8B"), "2.0000");
  // Each state under its own name: the line before the correction under the name it had.
  EXPECT_EQ(wiersze[0].selectValue("P_7"), "Towar A (przed zmianą nazwy)");
  EXPECT_EQ(wiersze[1].selectValue("P_7"), "Towar A");
  // The added line's number is used up by the first pass.
  EXPECT_EQ(wiersze[1].selectValue("NrWierszaFa"), "3");
  EXPECT_EQ(wiersze[1].selectValue("P_8B"), "1.0000");
  EXPECT_EQ(wiersze[2].selectValue("NrWierszaFa"), "4");
  EXPECT_FALSE(wiersze[2].selectSingleNode("StanPrzed"));
  EXPECT_EQ(x.selectValue("/Faktura/Fa/P_13_1"), "-100.00");
  EXPECT_EQ(x.selectValue("/Faktura/Fa/P_15"), "-90.60");
  EXPECT_EQ(x.selectValue("/Faktura/Fa/Rozliczenie/DoRozliczenia"), "90.60");

  // A line that had only a goods group before: FA(3) takes it for one the correction added, FA(2)
  // writes it as it stood (its number is used either way).
  kfa.linie.push_back(
      {.nazwa = "Opakowanie", .ilosc = "1", .cena = "2", .kod = testy::kodStawki(23), .gtuRz = 5});
  for (const bool fa2 : {false, true}) {
    SCOPED_TRACE(fa2 ? "FA(2)" : "FA(3)");
    kfa.numer = fa2 ? 13 : 12;
    const auto k = wStrukturze(kfa, fa2);
    const auto wszystkie = k->oXml->select("/Faktura/Fa/FaWiersz");
    std::vector<platform::XmlNode> przed;
    for (const auto& w : wszystkie)
      if (w.selectSingleNode("StanPrzed")) przed.push_back(w);
    ASSERT_EQ(przed.size(), fa2 ? 2u : 1u);
    if (fa2) {
      EXPECT_EQ(przed[1].selectValue("NrWierszaFa"), "3");
      EXPECT_EQ(przed[1].selectValue("GTU"), "GTU_05");
      EXPECT_FALSE(przed[1].selectSingleNode("P_7"));
    }
    EXPECT_EQ(wszystkie.size(), przed.size() + 3);
  }
}

// The seller's contacts: three elements at most, the e-mail (when printed) sharing the first with the
// first number; an empty entry is skipped, so a number after it gets an element of its own.
TEST_P(FakturaFA3Test, SellerContactsInThreeElementsAtMost) {
  struct Przypadek {
    bool email;
    const char* telefon;
    std::vector<std::pair<std::string, std::string>> kontakty;  // e-mail, phone of each element
  };
  const Przypadek przypadki[] = {
      {true, "111, 222;333;444", {{"biuro@firma.pl", "111"}, {"", "222"}, {"", "333"}}},
      {false, "111, 222;333;444", {{"", "111"}, {"", "222"}, {"", "333"}}},
      {true, "; 555", {{"biuro@firma.pl", ""}, {"", "555"}}},
      {false, "111;;222", {{"", "111"}, {"", "222"}}},
      {true, "", {{"biuro@firma.pl", ""}}},
  };
  long long numer = 900;
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(std::string(p.telefon) + (p.email ? " z e-mailem" : ""));
    ustawieniaFaktur().lFakturaDrukujEMailWNaglowku = p.email;
    {
      platform::KontekstZbioru firma;
      ASSERT_TRUE(firma.otworz("FIRMA") && platform::RecLock());
      platform::FieldPut(kolumny::FIRMA::TELEFON, std::string(p.telefon));
      platform::RecUnlock();
    }
    Dokument d;
    d.numer = ++numer;
    d.linie = {{.nazwa = "Towar", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(23)}};
    const auto f = faktura(d);
    std::vector<std::pair<std::string, std::string>> kontakty;
    for (const auto& k : f->oXml->select("/Faktura/Podmiot1/DaneKontaktowe"))
      kontakty.emplace_back(k.selectValue("Email"), k.selectValue("Telefon"));
    EXPECT_EQ(kontakty, p.kontakty);
  }
}

// The buyer's identification follows the tax-number cascade: a Polish NIP, an EU VAT number, another
// country's number, a natural person's PESEL, none; FA(3) and FA(2) alike.
TEST_P(FakturaFA3Test, BuyerIdentifiedByTheTaxNumberCascade) {
  testy::osobyFizyczne();
  struct Przypadek {
    const char* kontrahent;
    std::vector<std::pair<std::string, std::string>> elementy;  // before Nazwa
  };
  const Przypadek przypadki[] = {
      {"ALFA", {{"NIP", "1111111111"}}},
      {"BETA", {{"KodUE", "DE"}, {"NrVatUE", "123456789"}}},
      {"GAMMA", {{"KodKraju", "US"}, {"NrID", "987654321"}}},
      {"OSOBA", {{"KodKraju", "PL"}, {"NrID", "44051401359"}}},
      {"ANONIM", {{"BrakID", "1"}}},
  };
  long long numer = 200;
  for (const Przypadek& p : przypadki) {
    for (const bool fa2 : {false, true}) {
      SCOPED_TRACE(std::string(p.kontrahent) + (fa2 ? " FA(2)" : " FA(3)"));
      Dokument d;
      d.numer = ++numer;
      d.kontrahent = p.kontrahent;
      d.linie = {{.nazwa = "Towar", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(23)}};
      const std::unique_ptr<FA_VAT> f = wStrukturze(d, fa2);
      EXPECT_EQ(identyfikacjaNabywcy(*f), p.elementy);
    }
  }
}

// The exemption's basis by its kind: the act, the directive, another; none writes P_19N. A kind the
// structure has no element for writes P_19 alone, which the check refuses rather than let it go.
TEST_P(FakturaFA3Test, ExemptionAnnotationByTheKindOfItsBasis) {
  struct Przypadek {
    const char* podstawa;
    int rodzaj;
    std::vector<std::string> elementy;  // of Zwolnienie, in order
    bool poprawna;
  };
  const Przypadek przypadki[] = {
      {"art. 43 ust. 1 pkt 37", 0, {"P_19", "P_19A"}, true},
      {"art. 135 ust. 1 lit. g", 1, {"P_19", "P_19B"}, true},
      {"inna podstawa", 2, {"P_19", "P_19C"}, true},
      {"", 0, {"P_19N"}, true},
      {"art. 43", 5, {"P_19"}, false},
  };
  long long numer = 1370;
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(std::string(p.podstawa) + " " + std::to_string(p.rodzaj));
    Dokument d;
    d.numer = ++numer;
    d.linie = {{.nazwa = "Usługa", .ilosc = "1", .cena = "100", .kod = -1}};
    testy::dopiszDokument(d);
    zmienNaglowek(d.numer, [&] {
      platform::FieldPut(kolumny::OBROTYD::PODZWO_F, std::string(p.podstawa));
      platform::FieldPut(kolumny::OBROTYD::PODZWO_T, Decimal(p.rodzaj));
    });
    FA_VAT_3 f(d.rok, d.symbol, 3, d.numer);
    f.zbuduj();
    std::vector<std::string> elementy;
    for (const auto& e : f.oXml->selectSingleNode("/Faktura/Fa/Adnotacje/Zwolnienie").getChildList()) {
      elementy.push_back(e.getName());
      if (e.getName() != "P_19" && e.getName() != "P_19N") {
        EXPECT_EQ(e.getValue(), p.podstawa);
      }
    }
    EXPECT_EQ(elementy, p.elementy);
    std::string komunikat;
    EXPECT_EQ(f.sprawdz(true, komunikat), p.poprawna) << komunikat;
  }
}

// A currency quoted per 100 units: the tax in złoty is the tax in the currency times the rate over 100,
// in FA(3) and FA(2).
TEST_P(FakturaFA3Test, CurrencyQuotedPerHundredUnits) {
  platform::testing::DopiszWiersz(
      "WALUTA", {{kolumny::WALUTA::WALUTA, "HUF"}, {kolumny::WALUTA::PRZELICZ, Decimal(100)}});
  platform::testing::DopiszWiersz("KURS", {{kolumny::KURS::WALUTA, "HUF"},
                                           {kolumny::KURS::DATA, testy::kDzien - 1},
                                           {kolumny::KURS::KURS, Decimal::parse("1.10")}});
  podstawy::Waluta::resetCache();
  long long numer = 1350;
  for (const bool fa2 : {false, true}) {
    SCOPED_TRACE(fa2 ? "FA(2)" : "FA(3)");
    Dokument d;
    d.numer = ++numer;
    d.waluta = "HUF";
    d.kurs = "1.10";
    d.linie = {{.nazwa = "Towar", .ilosc = "1", .cena = "10000", .kod = testy::kodStawki(23)}};
    const std::unique_ptr<FA_VAT> f = wStrukturze(d, fa2);
    EXPECT_EQ(f->oXml->selectValue("/Faktura/Fa/KodWaluty"), "HUF");
    EXPECT_EQ(f->oXml->selectValue("/Faktura/Fa/P_14_1"), "2300.00");
    EXPECT_EQ(f->oXml->selectValue("/Faktura/Fa/P_14_1W"), "25.30");
  }
  podstawy::Waluta::resetCache();
}

// Prefixes typed in lower case are written in capitals, as the structure takes them only: the seller's
// prefix, the buyer's country of the EU, of outside it, and Poland's, which makes the buyer's NIP.
TEST_P(FakturaFA3Test, PrefixesTypedInLowerCaseAreWrittenInCapitals) {
  zmienFirme([] { platform::FieldPut(kolumny::FIRMA::NIP_KOD, std::string("pl")); });
  struct Przypadek {
    int typ;
    const char* kontrahent;
    const char* prefiks;                                        // the buyer's, as typed into the document
    std::vector<std::pair<std::string, std::string>> elementy;  // before Nazwa
  };
  const Przypadek przypadki[] = {
      {1, "BETA", "de", {{"KodUE", "DE"}, {"NrVatUE", "123456789"}}},
      {3, "GAMMA", "us", {{"KodKraju", "US"}, {"NrID", "987654321"}}},
      {0, "ALFA", "pl", {{"NIP", "1111111111"}}},
  };
  long long numer = 1300;
  for (const Przypadek& p : przypadki) {
    for (const bool fa2 : {false, true}) {
      SCOPED_TRACE(std::string(p.kontrahent) + (fa2 ? " FA(2)" : " FA(3)"));
      Dokument d;
      d.numer = ++numer;
      d.typ = p.typ;
      d.kontrahent = p.kontrahent;
      d.linie = {
          {.nazwa = "Towar", .ilosc = "1", .cena = "100", .kod = p.typ == 0 ? testy::kodStawki(23) : 0}};
      testy::dopiszDokument(d);
      zmienNaglowek(d.numer, [&] { platform::FieldPut(kolumny::OBROTYD::NIP_KOD, std::string(p.prefiks)); });
      const auto f = zbudowana(d, fa2);
      EXPECT_EQ(f->oXml->selectValue("/Faktura/Podmiot1/PrefiksPodatnika"), p.typ == 1 ? "PL" : "");
      EXPECT_EQ(identyfikacjaNabywcy(*f), p.elementy);
    }
  }
}

// The kind of a correction by its delivery date: the corrected invoice's (1), its own invoice date's (2),
// another (3).
TEST_P(FakturaFA3Test, CorrectionTypeFollowsTheDeliveryDates) {
  Dokument fa = fakturaTowaruA(30);
  fa.dataDostawy = testy::kDzien - 10;
  testy::dopiszDokument(fa);
  const std::pair<platform::Date, const char*> przypadki[] = {
      {testy::kDzien - 10, "1"}, {testy::kDzien, "2"}, {testy::kDzien - 3, "3"}};
  long long numer = 30;
  for (const auto& [dostawa, typ] : przypadki) {
    SCOPED_TRACE(typ);
    Dokument kfa = korektaTowaruA(++numer, 30, "Rabat", "2", "-10");
    kfa.dataDostawy = dostawa;
    const auto f = faktura(kfa);
    EXPECT_EQ(f->oXml->selectValue("/Faktura/Fa/TypKorekty"), typ);
  }
}

// A correction of an invoice the system holds names it by its number; the seller as the kept invoice
// showed it comes again only when the seller has changed since, with no more than the structure takes
// there (no contacts, no tax status): the correction stays valid, FA(3) and FA(2) alike.
TEST_P(FakturaFA3Test, CorrectionOfARegisteredInvoiceRepeatsAChangedSeller) {
  const std::string numer = "5265877635-20240305-0123456789AB-CD";
  long long kolejny = 40;
  for (const bool fa2 : {false, true}) {
    SCOPED_TRACE(fa2 ? "FA(2)" : "FA(3)");
    zmienFirme([] { platform::FieldPut(kolumny::FIRMA::ULICA, std::string("Kwiatowa")); });
    Dokument fa = fakturaTowaruA(++kolejny);
    fa.dorvRef = numer;
    const std::unique_ptr<FA_VAT> oryginal = wStrukturze(fa, fa2);
    ASSERT_TRUE(oryginal->oXml->selectSingleNode("/Faktura/Podmiot1/DaneKontaktowe"));
    std::filesystem::create_directories(root() + "2024/Dorv");
    std::ofstream(root() + "2024/Dorv/" + numer + ".xml", std::ios::binary) << oryginal->oXml->save();
    auto korekta = [&](bool zmiana) {
      if (zmiana) zmienFirme([] { platform::FieldPut(kolumny::FIRMA::ULICA, std::string("Różana")); });
      return wStrukturze(korektaTowaruA(++kolejny, fa.numer, "Rabat", "2", "-10"), fa2);
    };
    const auto bezZmiany = korekta(false);
    EXPECT_EQ(bezZmiany->oXml->selectValue("/Faktura/Fa/DaneFaKorygowanej/NrKSeF"), "1");
    EXPECT_EQ(bezZmiany->oXml->selectValue("/Faktura/Fa/DaneFaKorygowanej/NrKSeFFaKorygowanej"), numer);
    EXPECT_FALSE(bezZmiany->oXml->selectSingleNode("/Faktura/Fa/Podmiot1K"));
    const auto poZmianie = korekta(true);
    const auto sprzedawca = poZmianie->oXml->selectSingleNode("/Faktura/Fa/Podmiot1K");
    ASSERT_TRUE(sprzedawca);
    EXPECT_EQ(sprzedawca.selectValue("Adres/AdresL1"), "Kwiatowa 1/2");
    EXPECT_EQ(poZmianie->oXml->selectValue("/Faktura/Podmiot1/Adres/AdresL1"), "Różana 1/2");
    std::vector<std::string> elementy;
    for (const auto& e : sprzedawca.getChildList()) elementy.push_back(e.getName());
    EXPECT_EQ(elementy, (std::vector<std::string>{"DaneIdentyfikacyjne", "Adres"}));
  }
}

// A correction to another buyer repeats the buyer of the corrected invoice by its identification and
// address; a correspondence address of that buyer has no place there, and the correction stays valid.
TEST_P(FakturaFA3Test, CorrectionToAnotherBuyerRepeatsTheCorrectedBuyer) {
  zmienKlienta("BETA", [] {
    namespace K = kolumny::KLIENT;
    platform::FieldPut(K::KORESPOND, true);
    platform::FieldPut(K::K_ADRES, std::string("Postfach 7"));
    platform::FieldPut(K::K_MIASTO, std::string("Berlin"));
    platform::FieldPut(K::K_KOD, std::string("10117"));
  });
  long long kolejny = 60;
  for (const bool fa2 : {false, true}) {
    SCOPED_TRACE(fa2 ? "FA(2)" : "FA(3)");
    Dokument fa = fakturaTowaruA(++kolejny);
    fa.kontrahent = "BETA";
    testy::dopiszDokument(fa);
    Dokument kfa = korektaTowaruA(++kolejny, fa.numer, "Zmiana nabywcy", "2", "-10");
    kfa.kontrahent = "ALFA";
    const std::unique_ptr<FA_VAT> f = wStrukturze(kfa, fa2);
    const auto nabywca = f->oXml->selectSingleNode("/Faktura/Fa/Podmiot2K");
    ASSERT_TRUE(nabywca);
    EXPECT_EQ(nabywca.selectValue("DaneIdentyfikacyjne/KodUE"), "DE");
    EXPECT_EQ(nabywca.selectValue("DaneIdentyfikacyjne/NrVatUE"), "123456789");
    EXPECT_EQ(nabywca.selectValue("DaneIdentyfikacyjne/Nazwa"), "BETA GmbH");
    EXPECT_EQ(nabywca.selectValue("Adres/KodKraju"), "DE");
    EXPECT_FALSE(nabywca.selectSingleNode("AdresKoresp"));
    EXPECT_EQ(f->oXml->selectValue("/Faktura/Podmiot2/DaneIdentyfikacyjne/NIP"), "1111111111");
  }
}

TEST_P(FakturaFA3Test, MarginInvoiceWritesOnlyItsTotal) {
  Dokument d;
  d.fakturaT = "Procedura marży - towary używane";
  d.cenyBrutto = true;
  d.linie = {{.nazwa = "Rower używany", .ilosc = "1", .cena = "500", .kod = testy::kodStawki(23)}};
  const auto f = faktura(d);
  const auto& x = *f->oXml;
  EXPECT_EQ(x.selectValue("/Faktura/Fa/P_13_11"), x.selectValue("/Faktura/Fa/P_15"));
  EXPECT_FALSE(x.selectSingleNode("/Faktura/Fa/P_13_1"));
  EXPECT_EQ(x.selectValue("/Faktura/Fa/Adnotacje/PMarzy/P_PMarzy_3_1"), "1");
  EXPECT_FALSE(x.selectSingleNode("/Faktura/Fa/FaWiersz/P_12"));
  EXPECT_EQ(x.selectValue("/Faktura/Fa/FaWiersz/P_11A"), "500.00");
  const auto p = przeczytaj(x.save());
  EXPECT_EQ(p[0].wartosc("MR_UZ"), platform::Value(true));
  EXPECT_EQ(kwota(p[0], "KWOTA"), "500.00");
}

// Regression: with prices kept to four places a gross line's net value was split at four places and
// rounded again: 1.15 at 23 % gave a line of 0.94 under a total of 0.93.
TEST_P(FakturaFA3Test, AGrossLinesNetValueMatchesTheTotalsWhateverThePlacesOfPrices) {
  platform::testing::MiejscaCen miejscaCen;
  struct Przypadek {
    const char* brutto;
    const char* netto;
  };
  const Przypadek przypadki[] = {{"1.15", "0.93"}, {"10.38", "8.44"}};
  long long numer = 0;
  for (int miejsca : {2, 4}) {
    miejscaCen.ustaw(miejsca);
    for (const Przypadek& c : przypadki) {
      SCOPED_TRACE(testing::Message() << miejsca << " places, gross " << c.brutto);
      Dokument d;
      d.numer = ++numer;
      d.cenyBrutto = true;
      d.linie = {{.nazwa = "Towar", .ilosc = "1", .cena = c.brutto, .kod = testy::kodStawki(23)}};
      const auto f = faktura(d);
      const auto& x = *f->oXml;
      EXPECT_EQ(x.selectValue("/Faktura/Fa/P_13_1"), c.netto);
      EXPECT_EQ(x.selectValue("/Faktura/Fa/FaWiersz/P_11"), c.netto);
      EXPECT_EQ(x.selectValue("/Faktura/Fa/FaWiersz/P_11A"), c.brutto);
    }
  }
}

// A unit price is written as the document holds it, at the places of stock prices (two at least): the
// invoice's quantity times price still gives its line value.
TEST_P(FakturaFA3Test, UnitPricesKeepThePlacesOfStockPrices) {
  platform::testing::MiejscaCen miejscaCen;
  struct Przypadek {
    int miejsca;
    bool brutto;
    const char* cena;
    const char* ilosc;
    const char* p9a;
    const char* p9b;  // "" when none is written
    const char* p11;
  };
  const Przypadek przypadki[] = {
      {2, false, "0.13", "1000", "0.13", "", "130.00"},
      {0, false, "5", "3", "5.00", "", "15.00"},
      {3, false, "0.125", "1000", "0.125", "", "125.00"},
      {4, false, "12.3456", "2", "12.3456", "", "24.69"},
      {4, false, "7.5", "2", "7.5000", "", "15.00"},
      {3, true, "1.235", "100", "1.004", "1.235", "100.41"},
  };
  long long numer = 0;
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(testing::Message() << c.miejsca << " places, price " << c.cena);
    miejscaCen.ustaw(c.miejsca);
    Dokument d;
    d.numer = ++numer;
    d.cenyBrutto = c.brutto;
    d.linie = {{.nazwa = "Towar", .ilosc = c.ilosc, .cena = c.cena, .kod = testy::kodStawki(23)}};
    const auto f = faktura(d);
    const auto wiersz = f->oXml->selectSingleNode("/Faktura/Fa/FaWiersz");
    EXPECT_EQ(wiersz.selectValue("P_9A"), c.p9a);
    EXPECT_EQ(wiersz.selectValue("P_9B"), c.p9b);
    EXPECT_EQ(wiersz.selectValue("P_11"), c.p11);
  }
}

TEST_P(FakturaFA3Test, UnknownTransactionTypeRefusesTheInvoiceByItsLabel) {
  Dokument d;
  d.typ = 77;
  d.linie = {{.nazwa = "Towar", .kod = testy::kodStawki(23)}};
  testy::dopiszDokument(d);
  platform::ScriptedDialogs okna({{.kind = platform::DialogKind::Niepowodzenie,
                                   .textPart = "Nieobsługiwany typ transakcji 77 (FA FA/1/2024)"}});
  EXPECT_EQ(WysylkaDorv::stworz(2024, "FA ", 3, 1), nullptr);
  okna.finish();
  platform::ScriptedDialogs brak({{.kind = platform::DialogKind::Niepowodzenie,
                                   .textPart = "Faktura Dorv nie może być utworzona do dokumentu PZ"}});
  EXPECT_EQ(WysylkaDorv::stworz(2024, "PZ ", 3, 1), nullptr);
}

TEST_P(FakturaFA3Test, DocumentHashIsOfTheKeptFileOrOfTheInvoiceBuilt) {
  Dokument d;
  d.linie = {{.nazwa = "Towar", .kod = testy::kodStawki(23)}};
  testy::dopiszDokument(d);
  const std::string hash = FA_VAT::obliczHashFaktury(2024, "FA ", 3, 1, "", true);
  ASSERT_EQ(hash.size(), 44u);
  const std::string plik = Dorv::plikHash(hash, root() + "2024/");
  ASSERT_TRUE(std::filesystem::exists(plik));
  EXPECT_EQ(FA_VAT::obliczHash(czytaj(plik)), hash);
  // An invoice the system holds is hashed as it is kept, and nothing is written.
  std::filesystem::create_directories(root() + "2024/Dorv");
  const std::string numer = "5265877635-20240305-0123456789AB-CD";
  std::ofstream(root() + "2024/Dorv/" + numer + ".xml", std::ios::binary) << "<Faktura/>\r\n";
  EXPECT_EQ(FA_VAT::obliczHashFaktury(2024, "FA ", 3, 1, numer, true), FA_VAT::obliczHash("<Faktura/>\r\n"));
  EXPECT_FALSE(
      std::filesystem::exists(Dorv::plikHash(FA_VAT::obliczHash("<Faktura/>\r\n"), root() + "2024/")));
}

// The form of a registered invoice saves and hashes its kept file as it is and builds nothing; when
// that file is gone it builds the invoice rather than lose it. An invoice never kept is built first.
// Without arguments the hash is of the current header's invoice.
TEST_P(FakturaFA3Test, KeptInvoiceIsSavedAsKeptOrBuiltWhenItsFileIsMissing) {
  const std::string numerDorv = "5265877635-20240305-0123456789AB-CD";
  Dokument d;
  d.numer = 30;
  d.dorvRef = numerDorv;
  d.linie = {{.nazwa = "Towar", .kod = testy::kodStawki(23)}};
  testy::dopiszDokument(d);
  const std::string kept = root() + "2024/Dorv/" + numerDorv + ".xml";
  std::filesystem::create_directories(root() + "2024/Dorv");
  const std::string tresc = "<Faktura>jak w systemie</Faktura>\r\n";
  std::ofstream(kept, std::ios::binary) << tresc;
  FA_VAT_3 f(2024, "FA ", 3, 30);
  EXPECT_EQ(platform::AllTrim(f.cDorvRef), numerDorv);
  const std::string cel = root() + "kopia.xml";
  EXPECT_FALSE(f.zapisz(cel));
  EXPECT_EQ(czytaj(cel), tresc);
  EXPECT_EQ(f.zapisz(), tresc);
  EXPECT_EQ(f.hash(), FA_VAT::obliczHash(tresc));
  EXPECT_FALSE(f.zbudowany());
  std::filesystem::remove(kept);
  const auto zbudowana = f.zapisz(cel);
  ASSERT_TRUE(zbudowana);
  EXPECT_TRUE(f.zbudowany());
  EXPECT_EQ(czytaj(cel), *zbudowana);
  EXPECT_EQ(f.selectValue("/Faktura/Fa/P_2"), "FA/30/2024");

  // No system number; no document at all.
  Dokument nowa;
  nowa.numer = 31;
  nowa.linie = d.linie;
  testy::dopiszDokument(nowa);
  FA_VAT_3 niezarejestrowana(2024, "FA ", 3, 31);
  EXPECT_TRUE(platform::AllTrim(niezarejestrowana.cDorvRef).empty());
  EXPECT_FALSE(niezarejestrowana.zbudowany());
  EXPECT_EQ(niezarejestrowana.hash().size(), 44u);
  EXPECT_TRUE(niezarejestrowana.zbudowany());
  const FA_VAT_3 brak(2024, "FA ", 3, 999);
  EXPECT_TRUE(brak.cDorvRef.empty());
  EXPECT_TRUE(brak.cDorvHash.empty());

  platform::Clock::set([] { return std::chrono::system_clock::time_point(std::chrono::hours(500000)); });
  const std::string wprost = FA_VAT::obliczHashFaktury(2024, "FA ", 3, 31, "");
  {
    platform::KontekstZbioru naglowek;
    ASSERT_TRUE(naglowek.otworz("OBROTYD", 0, 2024));
    for (platform::GoTop(); !platform::Eof(); platform::Skip())
      if (platform::FieldN(kolumny::OBROTYD::NUMER).toLongLong() == 31) break;
    EXPECT_EQ(DorvFormularz::formatujNip(), "1111111111");
    EXPECT_EQ(FA_VAT::obliczHashFaktury(), wprost);
  }
  platform::Clock::reset();
}

TEST_P(FakturaFA3Test, CheckAnswersInWords) {
  FA_VAT_3 bezDokumentu;
  std::string komunikat;
  EXPECT_FALSE(bezDokumentu.sprawdz(true, komunikat));
  EXPECT_EQ(komunikat, "Struktura nie może być sprawdzona");
  bezDokumentu.schema.clear();
  EXPECT_FALSE(bezDokumentu.sprawdz(true, komunikat));
  EXPECT_EQ(komunikat, "Brak zdefiniowanej struktury dokumentu XML dla typu dokumentu o kodzie FA");
  Dokument d;
  d.linie = {{.nazwa = "Towar", .kod = testy::kodStawki(23)}};
  testy::dopiszDokument(d);
  FA_VAT_3 f(2024, "FA ", 3, 1);
  f.zbuduj();
  ustawieniaFaktur().spradzajPoprawnoscDokumentowXml = false;
  EXPECT_TRUE(f.sprawdz(true, komunikat));
  EXPECT_TRUE(platform::StartsWith(komunikat, "Wyłączono sprawdzanie poprawności schematu")) << komunikat;
  // The option only words the answer: an invalid invoice is refused all the same.
  f.oXml->selectSingleNode("/Faktura/Fa/P_1").setValue("2024-13-45");
  EXPECT_FALSE(f.sprawdz(true, komunikat));
  EXPECT_EQ(komunikat, "Struktura pliku XML nie jest prawidłowa");
  f.schema = "FA_VAT(9)_v1-0E.xsd";
  EXPECT_FALSE(f.sprawdz(true, komunikat));
  EXPECT_EQ(komunikat, "Brak pliku \"" + root() +
                           "Dorv/FA_VAT(9)_v1-0E.xsd\" struktury dokumentu XML dla typu "
                           "dokumentu o kodzie FA");
}

TEST_P(FakturaFA3Test, FurtherPartiesAndTheirRolesValidate) {
  dopiszGrupeVat();
  namespace K = kolumny::KLIENT;
  platform::testing::DopiszWiersz("KLIENT", {{K::NAZWA_SKR, "DELTA"},
                                             {K::NAZWA_PEL, "DELTA#Oddział Północ"},
                                             {K::NIP, "3333333333"},
                                             {K::ID_WEW, "2222222222-00007"},
                                             {K::GRUPA_VAT, "GRUPA"},
                                             {K::O_NAZWA, "Magazyn odbiorcy"},
                                             {K::O_ADRES, "Portowa 3"},
                                             {K::O_MIASTO, "Gdynia"},
                                             {K::KORESPOND, true},
                                             {K::K_ADRES, "Skrytka 5"},
                                             {K::K_MIASTO, "Gdynia"},
                                             {K::K_KOD, "81-001"}});
  dopiszWspolnabywce(1, "33.33");
  Dokument d;
  d.kontrahent = "DELTA";
  d.linie = {{.nazwa = "Towar", .kod = testy::kodStawki(23)}};
  const auto f = faktura(d);
  const auto& x = *f->oXml;
  EXPECT_EQ(x.selectValue("/Faktura/Podmiot2/DaneIdentyfikacyjne/Nazwa"), "Grupa VAT Alfa");
  EXPECT_EQ(x.selectValue("/Faktura/Podmiot2/GV"), "1");
  const auto strony = x.select("/Faktura/Podmiot3");
  ASSERT_EQ(strony.size(), 3u);
  EXPECT_EQ(strony[0].selectValue("DaneIdentyfikacyjne/IDWew"), "2222222222-00007");
  EXPECT_EQ(strony[0].selectValue("Rola"), "10");
  EXPECT_EQ(strony[0].selectValue("AdresKoresp/AdresL2"), "81-001 Gdynia");
  EXPECT_EQ(strony[1].selectValue("DaneIdentyfikacyjne/Nazwa"), "Magazyn odbiorcy");
  EXPECT_EQ(strony[1].selectValue("Rola"), "2");
  EXPECT_EQ(strony[2].selectValue("Rola"), "4");
  EXPECT_EQ(strony[2].selectValue("Udzial"), "33.33");

  // The same parties in FA(2), which has no VAT group or local-government marks: valid all the same.
  dopiszWspolnabywce(2, "33.33");
  d.numer = 2;
  const auto fa2 = faktura<FA_VAT_2>(d);
  EXPECT_FALSE(fa2->oXml->selectSingleNode("/Faktura/Podmiot2/GV"));
  EXPECT_FALSE(fa2->oXml->select("/Faktura/Podmiot3").empty());

  // A recipient kept as an additional buyer holds the whole share.
  zmienKlienta("DELTA", [] { platform::FieldPut(kolumny::KLIENT::O_ROLA, 4); });
  d.numer = 3;
  const auto nabywca = faktura(d);
  const auto odbiorca = nabywca->oXml->select("/Faktura/Podmiot3")[1];
  EXPECT_EQ(odbiorca.selectValue("DaneIdentyfikacyjne/Nazwa"), "Magazyn odbiorcy");
  EXPECT_EQ(odbiorca.selectValue("Rola"), "4");
  EXPECT_EQ(odbiorca.selectValue("Udzial"), "100.00");
}

// The issuer writing on the seller's behalf is a further party of role 5: named by its internal number in
// FA(3), which FA(2) has no place for (BrakID there), with its address; both valid.
TEST_P(FakturaFA3Test, IssuerOnTheSellersBehalfIsAFurtherParty) {
  // Its address by its two lines, the second taken as the town; without both FA(3) writes none, FA(2)
  // (whose further party must have one) "Brak".
  struct Przypadek {
    const char *adres1, *adres2, *l1, *l2;
  };
  const Przypadek przypadki[] = {{"Rynek 1", "31-001 Kraków", "Rynek 1", "31-001 Kraków"},
                                 {"", "31-001 Kraków", "Brak", "31-001 Kraków"},
                                 {"", "", "", ""}};
  long long numer = 1450;
  for (const Przypadek& p : przypadki) {
    zmienFirme([&] {
      namespace F = kolumny::FIRMA;
      platform::FieldPut(F::M_WYSTAW, true);
      platform::FieldPut(F::MW_ID_WEW, std::string("5265877635-00002"));
      platform::FieldPut(F::MW_NAZWA, std::string("Oddział Kraków"));
      platform::FieldPut(F::MW_ADRES1, std::string(p.adres1));
      platform::FieldPut(F::MW_ADRES2, std::string(p.adres2));
    });
    for (const bool fa2 : {false, true}) {
      SCOPED_TRACE(std::string(p.adres1) + "|" + p.adres2 + (fa2 ? " FA(2)" : " FA(3)"));
      Dokument d;
      d.numer = ++numer;
      d.linie = {{.nazwa = "Towar", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(23)}};
      const std::unique_ptr<FA_VAT> f = wStrukturze(d, fa2);
      const auto strony = f->oXml->select("/Faktura/Podmiot3");
      ASSERT_EQ(strony.size(), 1u) << f->oXml->save();
      EXPECT_EQ(strony[0].selectValue("DaneIdentyfikacyjne/IDWew"), fa2 ? "" : "5265877635-00002");
      EXPECT_EQ(strony[0].selectValue("DaneIdentyfikacyjne/BrakID"), fa2 ? "1" : "");
      EXPECT_EQ(strony[0].selectValue("DaneIdentyfikacyjne/Nazwa"), "Oddział Kraków");
      const bool bezAdresu = *p.l1 == '\0' && !fa2;
      EXPECT_EQ(strony[0].selectSingleNode("Adres").isNull(), bezAdresu);
      EXPECT_EQ(strony[0].selectValue("Adres/AdresL1"), *p.l1 == '\0' && fa2 ? "Brak" : p.l1);
      EXPECT_EQ(strony[0].selectValue("Adres/AdresL2"), p.l2);
      EXPECT_EQ(strony[0].selectValue("Rola"), "5");
    }
  }
}

// The buyer's marks and the further parties of a customer in a VAT group: with a local-government unit
// as well the group is the buyer and both memberships follow; self-billed, the company is the buyer and
// the group membership still follows.
TEST_P(FakturaFA3Test, VatGroupWithALocalGovernmentUnitOrSelfBilled) {
  dopiszGrupeVat();
  namespace K = kolumny::KLIENT;
  platform::testing::DopiszWiersz("KLIENT", {{K::NAZWA_SKR, "GMINA"},
                                             {K::NAZWA_PEL, "Gmina Sopot"},
                                             {K::NIP, "5555555555"},
                                             {K::ADRES, "Kościuszki 25"},
                                             {K::MIASTO, "Sopot"},
                                             {K::KOD, "81-704"}});
  platform::testing::DopiszWiersz("KLIENT", {{K::NAZWA_SKR, "EPSILON"},
                                             {K::NAZWA_PEL, "ALFA Handel Sp. z o.o."},
                                             {K::NIP, "1111111111"},
                                             {K::GRUPA_VAT, "GRUPA"},
                                             {K::JST, "GMINA"}});
  struct Przypadek {
    bool samofakturowanie;
    const char* nabywca;  // Podmiot2's name
    const char* jst;
    const char* gv;
    std::vector<std::string> role;  // of the further parties, in order
  };
  const Przypadek przypadki[] = {
      {false, "Grupa VAT Alfa", "2", "1", {"10", "8"}},
      {true, "Przedsiębiorstwo Testowe", "2", "2", {"10", "8"}},
  };
  long long numer = 1400;
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.samofakturowanie ? "self-billed" : "sold");
    Dokument d;
    d.numer = ++numer;
    d.kontrahent = "EPSILON";
    d.samofakturowanie = p.samofakturowanie;
    d.linie = {{.nazwa = "Towar", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(23)}};
    const auto f = faktura(d);
    const auto& x = *f->oXml;
    EXPECT_NE(x.selectValue("/Faktura/Podmiot2/DaneIdentyfikacyjne/Nazwa").find(p.nabywca), std::string::npos)
        << x.save();
    EXPECT_EQ(x.selectValue("/Faktura/Podmiot2/JST"), p.jst);
    EXPECT_EQ(x.selectValue("/Faktura/Podmiot2/GV"), p.gv);
    std::vector<std::string> role;
    for (const auto& strona : x.select("/Faktura/Podmiot3")) role.push_back(strona.selectValue("Rola"));
    EXPECT_EQ(role, p.role);
  }
}

TEST_P(FakturaFA3Test, FinalInvoiceNamesTheAdvanceInvoiceOfItsOwnYear) {
  // An advance invoice of the same number a year before, sent under another number.
  Dokument dawna;
  dawna.symbol = "FZ ";
  dawna.rok = 2023;
  dawna.numer = 5;
  dawna.faktura = "FZ/5/2024";
  dawna.dorvRef = "5265877635-20230301-AAAAAAAAAAAA-AA";
  dawna.linie = {{.nazwa = "Zaliczka", .kod = testy::kodStawki(23)}};
  testy::dopiszDokument(dawna);
  Dokument fz;
  fz.symbol = "FZ ";
  fz.numer = 5;
  fz.dorvRef = "5265877635-20240301-BBBBBBBBBBBB-BB";
  fz.linie = {{.nazwa = "Zaliczka na dostawę", .ilosc = "1", .cena = "50", .kod = testy::kodStawki(23)}};
  EXPECT_EQ(faktura(fz)->oXml->selectValue("/Faktura/Fa/RodzajFaktury"), "ZAL");
  Dokument fa;
  fa.numer = 6;
  fa.linie = {{.nazwa = "Dostawa", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(23)},
              {.nazwa = "Faktura zaliczkowa FZ/5/2024 z dnia 01.03.2024",
               .ilosc = "1",
               .cena = "-50",
               .kod = testy::kodStawki(23),
               .indeks = "ZAL"},
              // A line naming no advance invoice's number names none (an empty number is invalid).
              {.nazwa = "Faktura zaliczkowa  z dnia 01.03.2024",
               .ilosc = "1",
               .cena = "0",
               .kod = testy::kodStawki(23)}};
  const auto f = faktura(fa);
  EXPECT_EQ(f->oXml->selectValue("/Faktura/Fa/RodzajFaktury"), "ROZ");
  EXPECT_EQ(f->oXml->select("/Faktura/Fa/FakturaZaliczkowa").size(), 1u);
  EXPECT_EQ(f->oXml->selectValue("/Faktura/Fa/FakturaZaliczkowa/NrKSeFFaZaliczkowej"),
            "5265877635-20240301-BBBBBBBBBBBB-BB");
  // The same final invoice in FA(2).
  fa.numer = 7;
  const auto fa2 = faktura<FA_VAT_2>(fa);
  EXPECT_EQ(fa2->oXml->selectValue("/Faktura/Fa/RodzajFaktury"), "ROZ");
  EXPECT_EQ(fa2->oXml->select("/Faktura/Fa/FakturaZaliczkowa").size(), 1u);
  EXPECT_EQ(fa2->oXml->selectValue("/Faktura/Fa/FakturaZaliczkowa/NrKSeFFaZaliczkowej"),
            "5265877635-20240301-BBBBBBBBBBBB-BB");
}

// The invoice kind by the document: a correction of an advance invoice, of a final invoice, a goods
// issue and its correction (both naming the goods issue's own number).
TEST_P(FakturaFA3Test, InvoiceKindOfCorrectionsAndGoodsIssues) {
  const int podstawowa = testy::kodStawki(23);
  auto korekta = [&](const char* symbol, long long numer, const char* ksymbol, long long knumer,
                     std::vector<Linia> linie) {
    Dokument k;
    k.symbol = symbol;
    k.numer = numer;
    k.ksymbol = ksymbol;
    k.knumer = knumer;
    k.powod = "Rabat";
    k.linie = std::move(linie);
    return k;
  };
  const Linia zaliczka{.nazwa = "Zaliczka", .ilosc = "1", .cena = "50", .kod = podstawowa};
  const Linia rozliczenie{.nazwa = "Faktura zaliczkowa FZ/10/2024",
                          .ilosc = "1",
                          .cena = "-50",
                          .kod = podstawowa,
                          .indeks = "ZAL"};
  const Linia dostawa{.nazwa = "Dostawa", .ilosc = "1", .cena = "100", .kod = podstawowa};
  auto przed = [](Linia l) {
    l.nazwaRz = l.nazwa;
    l.iloscRz = l.ilosc;
    l.cenaRz = l.cena;
    l.kodRz = l.kod;
    l.ilosc = "0";
    return l;
  };
  Dokument fz;
  fz.symbol = "FZ ";
  fz.numer = 10;
  fz.linie = {zaliczka};
  testy::dopiszDokument(fz);
  Dokument fa;
  fa.numer = 12;
  fa.linie = {dostawa, rozliczenie};
  testy::dopiszDokument(fa);
  Dokument wz;
  wz.symbol = "WZ ";
  wz.numer = 14;
  wz.linie = {dostawa};
  EXPECT_EQ(faktura(wz)->oXml->selectValue("/Faktura/Fa/RodzajFaktury"), "VAT");
  Linia mniej = przed(dostawa);
  mniej.ilosc = "-1";
  const std::pair<Dokument, const char*> przypadki[] = {
      {korekta("KFZ", 11, "FZ ", 10, {przed(zaliczka)}), "KOR_ZAL"},
      {korekta("KFA", 13, "FA ", 12, {mniej, przed(rozliczenie)}), "KOR_ROZ"},
      {korekta("KWZ", 15, "WZ ", 14, {mniej}), "KOR"},
  };
  for (const auto& [d, rodzaj] : przypadki) {
    SCOPED_TRACE(d.symbol);
    const auto f = faktura(d);
    EXPECT_EQ(f->oXml->selectValue("/Faktura/Fa/RodzajFaktury"), rodzaj);
    EXPECT_EQ(f->oXml->selectSingleNode("/Faktura/Fa/WZ").isNull(), d.symbol != "KWZ");
  }
}

TEST_P(FakturaFA3Test, FooterIsCutToTheStructuresLengthAndAnEmptyTermWritesNoTerm) {
  std::filesystem::create_directories(platform::host().KatalogDanych);
  std::ofstream(platform::host().KatalogDanych + "StopkaFaktury.txt")
      << "  " << std::string(3600, 'x') << "  ";
  Dokument d;
  d.zaplata = "Gotówka";
  d.linie = {{.nazwa = "Towar", .kod = testy::kodStawki(23)}};
  testy::dopiszDokument(d);
  {
    platform::KontekstZbioru naglowek;
    ASSERT_TRUE(naglowek.otworz("OBROTYD"));
    platform::GoTop();
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut(kolumny::OBROTYD::TERMIN, platform::Date());
    platform::RecUnlock();
  }
  FA_VAT_3 f(2024, "FA ", 3, 1);
  f.zbuduj();
  std::string komunikat;
  EXPECT_TRUE(f.sprawdz(true, komunikat)) << platform::Join(f.oXml->validationErrors(), "\n");
  EXPECT_EQ(f.oXml->selectValue("/Faktura/Stopka/Informacje/StopkaFaktury").size(), 3500u);
  EXPECT_FALSE(f.oXml->selectSingleNode("/Faktura/Fa/Platnosc/TerminPlatnosci"));
  // Cash is "gotówka" exactly; another spelling is described.
  EXPECT_EQ(f.oXml->selectValue("/Faktura/Fa/Platnosc/OpisPlatnosci"), "Gotówka");
}

// An advance invoice names the order it is paid for and that order's lines; both structures validate.
TEST_P(FakturaFA3Test, AdvanceInvoiceNamesItsOrderAndItsLines) {
  namespace Z = kolumny::ZAMOWD;
  namespace ZT = kolumny::ZAMOWT;
  namespace T = kolumny::TOWAR;
  platform::testing::DopiszWiersz("ZAMOWD", {{Z::ROK, 2024},
                                             {Z::SYMBOL, "ZA "},
                                             {Z::MIESIAC, 2},
                                             {Z::NUMER, 7},
                                             {Z::DATA_DOK, platform::Date::fromYmd(2024, 2, 20)},
                                             {Z::NAZWA_SKR, "ALFA"}});
  platform::testing::DopiszWiersz(
      "TOWAR", {{T::MAGAZYN, "M1"}, {T::INDEX, "ROWER"}, {T::TOWAR, true}, {T::GTU, 1}, {T::ZAL_15, true}});
  const auto wiersz = [](const char* indeks, const char* nazwa, const char* ilosc, const char* cena) {
    return platform::testing::Pola{{ZT::ROK, 2024},
                                   {ZT::SYMBOL, "ZA "},
                                   {ZT::MIESIAC, 2},
                                   {ZT::NUMER, 7},
                                   {ZT::MAGAZYN, "M1"},
                                   {ZT::INDEX, indeks},
                                   {ZT::NAZWA, nazwa},
                                   {ZT::JM, "szt."},
                                   {ZT::ILOSC, Decimal::parse(ilosc)},
                                   {ZT::CENA, Decimal::parse(cena)},
                                   {ZT::STAWKAVAT, testy::kodStawki(23)}};
  };
  platform::testing::DopiszWiersz("ZAMOWT", wiersz("ROWER", "Rower", "2", "1000"));
  platform::testing::DopiszWiersz("ZAMOWT", wiersz("", "Montaż", "0", "100"));
  namespace L = kolumny::ZALICZK;
  const auto powiaz = [](long long fz, long long zamowienie) {
    platform::testing::DopiszWiersz("ZALICZK", {{L::FZ_ROK, 2024},
                                                {L::FZ_SYMBOL, "FZ "},
                                                {L::FZ_MIESIAC, 3},
                                                {L::FZ_NUMER, fz},
                                                {L::ROK, 2024},
                                                {L::SYMBOL, "ZA "},
                                                {L::MIESIAC, 2},
                                                {L::NUMER, zamowienie}});
  };
  powiaz(20, 7);
  powiaz(21, 8);  // an order whose header is gone
  for (const bool fa2 : {false, true}) {
    SCOPED_TRACE(fa2 ? "FA(2)" : "FA(3)");
    Dokument fz;
    fz.symbol = "FZ ";
    fz.numer = fa2 ? 30 : 20;
    fz.linie = {{.nazwa = "Zaliczka na rower", .ilosc = "1", .cena = "500", .kod = testy::kodStawki(23)}};
    if (fa2) {
      platform::testing::DopiszWiersz("ZALICZK", {{L::FZ_ROK, 2024},
                                                  {L::FZ_SYMBOL, "FZ "},
                                                  {L::FZ_MIESIAC, 3},
                                                  {L::FZ_NUMER, 30},
                                                  {L::ROK, 2024},
                                                  {L::SYMBOL, "ZA "},
                                                  {L::MIESIAC, 2},
                                                  {L::NUMER, 7}});
    }
    const auto f = fa2 ? std::unique_ptr<FakturaDokumentu>(faktura<FA_VAT_2>(fz))
                       : std::unique_ptr<FakturaDokumentu>(faktura(fz));
    const auto& x = *f->oXml;
    EXPECT_EQ(x.selectValue("/Faktura/Fa/RodzajFaktury"), "ZAL");
    EXPECT_EQ(x.selectValue("/Faktura/Fa/WarunkiTransakcji/Zamowienia/DataZamowienia"), "2024-02-20");
    EXPECT_FALSE(x.selectValue("/Faktura/Fa/WarunkiTransakcji/Zamowienia/NrZamowienia").empty());
    EXPECT_EQ(x.selectValue("/Faktura/Fa/Zamowienie/WartoscZamowienia"), "2460.00");
    const auto linie = x.select("/Faktura/Fa/Zamowienie/ZamowienieWiersz");
    ASSERT_EQ(linie.size(), 2u);
    EXPECT_EQ(linie[0].selectValue("NrWierszaZam"), "1");
    EXPECT_EQ(linie[0].selectValue("P_8BZ"), "2.0000");
    EXPECT_EQ(linie[0].selectValue("P_9AZ"), "1000.00");
    EXPECT_EQ(linie[0].selectValue("P_12Z"), "23");
    EXPECT_EQ(linie[0].selectValue("P_12Z_Zal_15"), "1");
    EXPECT_EQ(linie[0].selectValue("GTUZ"), "GTU_01");
    EXPECT_FALSE(linie[1].selectSingleNode("P_8BZ"));  // a quantity of 0
    EXPECT_FALSE(linie[1].selectSingleNode("GTUZ"));
    EXPECT_FALSE(linie[1].selectSingleNode("P_12Z_Zal_15"));
  }
  // A link to an order whose header and lines are gone: no order date nor number, and no order element,
  // which the structure does not allow without a line.
  Dokument bez;
  bez.symbol = "FZ ";
  bez.numer = 21;
  bez.linie = {{.nazwa = "Zaliczka", .ilosc = "1", .cena = "50", .kod = testy::kodStawki(23)}};
  const auto f = faktura(bez);
  EXPECT_FALSE(f->oXml->selectSingleNode("/Faktura/Fa/WarunkiTransakcji/Zamowienia"));
  EXPECT_FALSE(f->oXml->selectSingleNode("/Faktura/Fa/Zamowienie"));
  // An invoice that is not an advance one names no order, whatever ZALICZK holds.
  Dokument zwykla;
  zwykla.numer = 20;
  zwykla.linie = bez.linie;
  EXPECT_FALSE(faktura(zwykla)->oXml->selectSingleNode("/Faktura/Fa/Zamowienie"));
}

TEST_P(FakturaFA3Test, Fa2InvoicesValidateAgainstTheirSchema) {
  long long numer = 200;
  for (const int typ : {0, 1, 2, 3, 6, 20}) {
    SCOPED_TRACE("typ " + std::to_string(typ));
    Dokument d;
    d.numer = ++numer;
    d.typ = typ;
    d.kontrahent = typ == 1 || typ == 6 ? "BETA" : typ == 3 ? "GAMMA" : "ALFA";
    // A sale where the buyer accounts for the VAT, or outside the country, carries no rate of ours.
    const bool bezStawki = typ == 2 || typ == 6;
    d.linie = {{.nazwa = "Towar 23",
                .ilosc = "2",
                .cena = "50",
                .kod = bezStawki ? -2 : testy::kodStawki(23),
                .gtu = 6},
               {.nazwa = "Towar 0", .ilosc = "1", .cena = "10", .kod = 0},
               {.nazwa = "Usługa zw", .ilosc = "1", .cena = "5", .kod = -1},
               {.nazwa = "Usługa np", .ilosc = "1", .cena = "7", .kod = -2}};
    const auto f = faktura<FA_VAT_2>(d);
    EXPECT_EQ(f->oXml->select("/Faktura/Fa/FaWiersz")[3].selectValue("P_12"), typ == 2 ? "oo" : "np");
    EXPECT_EQ(f->oXml->selectValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy"), "FA (2)");
    const auto p = przeczytaj(f->oXml->save());
    EXPECT_EQ(kwota(p[0], "KWOTA"), f->oXml->selectValue("/Faktura/Fa/P_15"));
  }
}

// FA(2) of the kinds FA(3) is written for: every transaction type, a foreign currency, a correction of
// quantity, price and rate with an added line, a margin invoice, further parties; each valid against
// FA(2)'s schema and read back to its total.
TEST_P(FakturaFA3Test, Fa2OfEveryKindValidatesAndReadsBack) {
  const int podstawowa = testy::kodStawki(23);
  dopiszWspolnabywce(301, "50");
  std::vector<Dokument> dokumenty;
  auto sprzedaz = [&](int typ, const char* kontrahent, const char* waluta, int kod) {
    Dokument d;
    d.numer = 301 + static_cast<long long>(dokumenty.size());
    d.typ = typ;
    d.kontrahent = kontrahent;
    d.waluta = waluta;
    d.kurs = std::string(waluta) == "EUR" ? "4.30" : "1";
    d.linie = {{.nazwa = "Sprzedaż", .ilosc = "3", .cena = "33.33", .kod = kod},
               {.nazwa = "Usługa", .ilosc = "1", .cena = "10", .kod = kod}};
    dokumenty.push_back(d);
  };
  sprzedaz(0, "ALFA", "EUR", podstawowa);
  sprzedaz(1, "BETA", "EUR", 0);
  sprzedaz(3, "GAMMA", "PLN", 0);
  sprzedaz(2, "ALFA", "PLN", -2);
  sprzedaz(4, "GAMMA", "PLN", -2);
  sprzedaz(6, "BETA", "PLN", -2);
  sprzedaz(20, "ALFA", "PLN", podstawowa);
  sprzedaz(11, "ALFA", "PLN", 0);
  Dokument marza;
  marza.numer = 301 + static_cast<long long>(dokumenty.size());
  marza.fakturaT = "Procedura marży - towary używane";
  marza.cenyBrutto = true;
  marza.linie = {{.nazwa = "Rower używany", .ilosc = "1", .cena = "500", .kod = podstawowa}};
  dokumenty.push_back(marza);
  for (const Dokument& d : dokumenty) {
    SCOPED_TRACE(std::to_string(d.numer) + " typ " + std::to_string(d.typ));
    const auto f = faktura<FA_VAT_2>(d);
    const auto p = przeczytaj(f->oXml->save());
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(kwota(p[0], "KWOTA"), f->oXml->selectValue("/Faktura/Fa/P_15"));
    if (d.numer == 301) {
      EXPECT_EQ(f->oXml->selectValue("/Faktura/Podmiot3/Udzial"), "50.00");
    }
  }

  Dokument fa;
  fa.numer = 400;
  fa.linie = {{.nazwa = "Towar A", .ilosc = "2", .cena = "100", .kod = podstawowa},
              {.nazwa = "Towar B", .ilosc = "1", .cena = "50", .kod = testy::kodStawki(8)}};
  testy::dopiszDokument(fa);
  Dokument kfa;
  kfa.symbol = "KFA";
  kfa.numer = 401;
  kfa.ksymbol = "FA ";
  kfa.knumer = 400;
  kfa.powod = "Zwrot, rabat i zmiana stawki";
  kfa.linie = {{.nazwa = "Towar A",
                .ilosc = "1",
                .cena = "90",
                .kod = podstawowa,
                .nazwaRz = "Towar A",
                .iloscRz = "2",
                .cenaRz = "100",
                .kodRz = podstawowa},
               {.nazwa = "Towar B",
                .ilosc = "1",
                .cena = "50",
                .kod = testy::kodStawki(5),
                .nazwaRz = "Towar B",
                .iloscRz = "1",
                .cenaRz = "50",
                .kodRz = testy::kodStawki(8)},
               {.nazwa = "Towar C", .ilosc = "1", .cena = "20", .kod = podstawowa}};
  const auto korekta = faktura<FA_VAT_2>(kfa);
  EXPECT_EQ(korekta->oXml->selectValue("/Faktura/Fa/RodzajFaktury"), "KOR");
  EXPECT_EQ(korekta->oXml->select("/Faktura/Fa/FaWiersz/StanPrzed").size(), 2u);
  const auto p = przeczytaj(korekta->oXml->save());
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(kwota(p[0], "KWOTA"), korekta->oXml->selectValue("/Faktura/Fa/P_15"));
}

// The structure's schema is not published: the invoice of every rate is compared with a file written
// by hand from the structure's description.
TEST_P(FakturaFA3Test, Fa1InvoiceIsTheHandWrittenFile) {
  platform::Clock::set(
      [] { return std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} + std::chrono::hours{10}; });
  const auto f = fa1(wszystkieStawki());  // its description has no place in FA(1)
  platform::Clock::reset();
  platform::XmlDocument wzor;
  ASSERT_TRUE(wzor.load(czytaj(std::string(KSIEGI_TESTDATA) + "/fa1-krajowa.xml"))) << wzor.error();
  wzor.setIndent(true);
  EXPECT_EQ(*f->zapisz(), wzor.save());
}

struct PrzypadekFa1 {
  const char* opis;
  std::function<void(Dokument&)> dokument;
  std::vector<std::pair<const char*, const char*>> elementy;  // path, value; "-" none
};

TEST_P(FakturaFA3Test, Fa1WritesWhatItsStructureKnew) {
  const int podstawowa = testy::kodStawki(23);
  namespace K = kolumny::KLIENT;
  platform::testing::DopiszWiersz("KLIENT", {{K::NAZWA_SKR, "DELTA"},
                                             {K::NAZWA_PEL, "DELTA"},
                                             {K::O_NAZWA, "Magazyn#Centralny"},
                                             {K::O_ADRES, "Długa 5/3"},
                                             {K::O_MIASTO, "Łódź"},
                                             {K::O_KOD, "90-001"}});
  const std::vector<PrzypadekFa1> przypadki = {
      {"marża: grupy stawek, bez ceny i wartości netto, wiersze nie sumowane",
       [&](Dokument& d) {
         d.fakturaT = "Procedura marży dla biur podróży";
         d.linie = {{.nazwa = "Wycieczka", .ilosc = "1", .cena = "500", .kod = podstawowa}};
       },
       {{"/Faktura/Fa/P_13_11", "-"},
        {"/Faktura/Fa/P_13_6", "0.00"},
        {"/Faktura/Fa/Adnotacje/P_PMarzy", "1"},
        {"/Faktura/Fa/Adnotacje/P_PMarzy_2", "1"},
        {"/Faktura/Fa/FaWiersze/FaWiersz/P_12", "23"},
        {"/Faktura/Fa/FaWiersze/FaWiersz/P_9A", "-"},
        {"/Faktura/Fa/FaWiersze/FaWiersz/P_11", "-"},
        {"/Faktura/Fa/FaWiersze/WartoscWierszyFaktury1", "0.00"}}},
      {"dostawa wewnątrzwspólnotowa: prefiksy i procedura 2",
       [](Dokument& d) {
         d.typ = 1;
         d.kontrahent = "BETA";
         d.linie = {{.nazwa = "Towar", .kod = 0}};
       },
       {{"/Faktura/Podmiot1/PrefiksPodatnika", "PL"},
        {"/Faktura/Podmiot2/PrefiksNabywcy", "DE"},
        {"/Faktura/Podmiot2/DaneIdentyfikacyjne/NIP", "123456789"},
        {"/Faktura/Podmiot2/Adres/AdresPol/KodKraju", "DE"},
        {"/Faktura/Podmiot2/Adres/AdresPol/Ulica", "Hauptstraße"},
        {"/Faktura/Podmiot2/Adres/AdresPol/NrDomu", "1"},
        {"/Faktura/Fa/P_13_6", "100.00"},
        {"/Faktura/Fa/FaWiersze/FaWiersz/P_12_Procedura", "2"}}},
      {"eksport: procedura 3",
       [](Dokument& d) {
         d.typ = 3;
         d.kontrahent = "GAMMA";
         d.linie = {{.nazwa = "Towar", .kod = 0}};
       },
       {{"/Faktura/Fa/FaWiersze/FaWiersz/P_12_Procedura", "3"}}},
      {"poza krajem: P_13_5 i procedura 4",
       [](Dokument& d) {
         d.typ = 4;
         d.kontrahent = "GAMMA";
         d.linie = {{.nazwa = "Usługa", .kod = -2}};
       },
       {{"/Faktura/Fa/P_13_5", "100.00"}, {"/Faktura/Fa/FaWiersze/FaWiersz/P_12_Procedura", "4"}}},
      {"poza krajem, art. 100: procedura 5 przy każdej stawce",
       [&](Dokument& d) {
         d.typ = 6;
         d.kontrahent = "BETA";
         d.linie = {{.nazwa = "Usługa", .kod = podstawowa}};
       },
       {{"/Faktura/Fa/FaWiersze/FaWiersz/P_12_Procedura", "5"}}},
      {"sprzedaż OSS nie daje P_13_5",
       [](Dokument& d) {
         d.typ = 21;
         d.kontrahent = "BETA";
         d.linie = {{.nazwa = "Towar", .kod = -2}};
       },
       {{"/Faktura/Fa/P_13_5", "-"}}},
      {"ceny brutto: suma wartości brutto",
       [&](Dokument& d) {
         d.cenyBrutto = true;
         d.linie = {{.nazwa = "A", .ilosc = "1", .cena = "123", .kod = podstawowa},
                    {.nazwa = "B", .ilosc = "2", .cena = "10.80", .kod = testy::kodStawki(8)},
                    {.nazwa = "C", .ilosc = "0", .cena = "5", .kod = podstawowa}};
       },
       {{"/Faktura/Fa/FaWiersze/LiczbaWierszyFaktury", "3"},
        {"/Faktura/Fa/FaWiersze/WartoscWierszyFaktury2", "144.60"},
        {"/Faktura/Fa/FaWiersze/WartoscWierszyFaktury1", "-"},
        {"/Faktura/Fa/FaWiersze/FaWiersz[3]/P_8B", "-"}}},
      {"forma płatności wielką literą nie jest rozpoznana",
       [&](Dokument& d) {
         d.zaplata = "Przelew 14 dni";
         d.linie = {{.nazwa = "A", .kod = podstawowa}};
       },
       {{"/Faktura/Fa/Platnosc/FormaPlatnosci", "-"},
        {"/Faktura/Fa/Platnosc/PlatnoscInna", "1"},
        {"/Faktura/Fa/Platnosc/OpisPlatnosci", "Przelew 14 dni"}}},
      {"transport kolejowy i inny",
       [&](Dokument& d) {
         d.transport = "kolejowy";
         d.linie = {{.nazwa = "A", .kod = podstawowa}};
       },
       {{"/Faktura/Fa/Transport/RodzajTransportu", "2"}}},
      {"transport bez znanego słowa",
       [&](Dokument& d) {
         d.transport = "rowerem";
         d.linie = {{.nazwa = "A", .kod = podstawowa}};
       },
       {{"/Faktura/Fa/Transport/TransportInny", "1"},
        {"/Faktura/Fa/Transport/OpisInnegoTransportu", "rowerem"}}},
      {"odbiorca z '#' w nazwie i adresem z lokalem",
       [&](Dokument& d) {
         d.kontrahent = "DELTA";
         d.linie = {{.nazwa = "A", .kod = podstawowa}};
       },
       {{"/Faktura/Podmiot3/DaneIdentyfikacyjne/NazwaPelna", "Magazyn\r\nCentralny"},
        {"/Faktura/Podmiot3/Adres/AdresPol/KodKraju", "-"},
        {"/Faktura/Podmiot3/Adres/AdresPol/Ulica", "Długa"},
        {"/Faktura/Podmiot3/Adres/AdresPol/NrDomu", "5"},
        {"/Faktura/Podmiot3/Adres/AdresPol/NrLokalu", "3"},
        {"/Faktura/Podmiot3/Adres/AdresPol/Miejscowosc", "Łódź"},
        {"/Faktura/Podmiot3/Rola", "2"}}},
      {"faktura końcowa: numer zaliczki z nazwy wiersza, wiersz także w pozycjach",
       [&](Dokument& d) {
         d.linie = {{.nazwa = "Dostawa", .ilosc = "1", .cena = "100", .kod = podstawowa},
                    {.nazwa = "Faktura zaliczkowa FZ/5/2024 z dnia 01.03.2024",
                     .ilosc = "1",
                     .cena = "-50",
                     .kod = podstawowa,
                     .indeks = "ZAL"},
                    {.nazwa = "Faktura zaliczkowa", .ilosc = "1", .cena = "0", .kod = podstawowa}};
       },
       {{"/Faktura/Fa/RodzajFaktury", "ROZ"},
        {"/Faktura/Fa/NrFaZaliczkowej", "FZ/5/2024 z dnia 01.03.2024"},
        {"/Faktura/Fa/FakturaZaliczkowa", "-"},
        {"/Faktura/Fa/FaWiersze/LiczbaWierszyFaktury", "3"}}},
  };
  long long numer = 300;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    Dokument d;
    d.numer = ++numer;
    p.dokument(d);
    const auto f = fa1(d);
    for (const auto& [sciezka, wartosc] : p.elementy) {
      if (std::string_view(wartosc) == "-")
        EXPECT_FALSE(f->oXml->selectSingleNode(sciezka)) << sciezka;
      else
        EXPECT_EQ(f->oXml->selectValue(sciezka), wartosc) << sciezka;
    }
    EXPECT_EQ(f->oXml->select("/Faktura/Fa/NrFaZaliczkowej").size(),
              std::string_view(p.opis).starts_with("faktura końcowa") ? 1u : 0u);
  }
}

// A natural-person seller is named after the owner, never after a cooperating person; without an
// owner's row the company's name stays (an empty name is refused by both schemas), its "#" a line
// break as everywhere the writers put the company's name.
TEST_P(FakturaFA3Test, NaturalPersonSellerIsNamedAfterTheOwner) {
  namespace W = kolumny::WSPOLNIK;
  platform::testing::DopiszWiersz(
      "WSPOLNIK", {{W::IMIE, "Ewa"}, {W::NAZWISKO, "Współpracująca"}, {W::KOD_T_UB, "051100"}});
  long long numer = 0;
  for (const bool wlasciciel : {false, true}) {
    if (wlasciciel)
      platform::testing::DopiszWiersz(
          "WSPOLNIK", {{W::IMIE, " Jan "}, {W::NAZWISKO, "Właściciel"}, {W::KOD_T_UB, "057000"}});
    for (const bool fa2 : {false, true}) {
      SCOPED_TRACE(std::string(fa2 ? "FA(2)" : "FA(3)") + (wlasciciel ? " z właścicielem" : ""));
      Dokument d;
      d.numer = ++numer;
      d.osobaFizyczna = true;
      d.linie = {{.nazwa = "A", .kod = testy::kodStawki(23)}};
      const auto f = wStrukturze(d, fa2);
      EXPECT_EQ(f->oXml->selectValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/Nazwa"),
                wlasciciel ? "Jan Właściciel" : "Przedsiębiorstwo Testowe\r\nSpółka z o.o.");
    }
  }
}

TEST_P(FakturaFA3Test, Fa1SellerAsItsOwnerAndTheDocumentsAccounts) {
  namespace W = kolumny::WSPOLNIK;
  platform::testing::DopiszWiersz(
      "WSPOLNIK", {{W::IMIE, "Ewa"}, {W::NAZWISKO, "Współpracująca"}, {W::KOD_T_UB, "051100"}});
  platform::testing::DopiszWiersz("WSPOLNIK",
                                  {{W::IMIE, "Jan"}, {W::NAZWISKO, "Właściciel"}, {W::KOD_T_UB, "057000"}});
  zmienFirme([] {
    namespace F = kolumny::FIRMA;
    platform::FieldPut(F::NRDOMU, std::string());
    platform::FieldPut(F::NRLOKALU, std::string());
    platform::FieldPut(F::EORI, std::string("  PL5265877635"));
  });
  namespace KT = kolumny::KONTAB;
  platform::testing::DopiszWiersz("KONTAB",
                                  {{KT::KONTO, "DE89 3704 0044 0532 0130 00"}, {KT::SWIFT, "COBADEFFXXX"}});
  Dokument d;
  d.osobaFizyczna = true;
  d.kontoVat = "12 1020 0000 0000 0000 0000 0000";
  d.linie = {{.nazwa = "A", .kod = testy::kodStawki(23)}};
  const auto f = fa1(d);
  const auto& x = *f->oXml;
  EXPECT_EQ(x.selectValue("/Faktura/Podmiot1/NrEORI"), "PL5265877635");
  EXPECT_EQ(x.selectValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/ImiePierwsze"), "Jan");
  EXPECT_EQ(x.selectValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/Nazwisko"), "Właściciel");
  EXPECT_FALSE(x.selectSingleNode("/Faktura/Podmiot1/DaneIdentyfikacyjne/PelnaNazwa"));
  EXPECT_EQ(x.select("/Faktura/Podmiot1/Adres/AdresPol/*").size(), 4u);  // no house nor flat number
  // The document's account and its split-payment account, the same one twice.
  auto rachunki = x.select("/Faktura/Fa/Platnosc/RachunekBankowy");
  ASSERT_EQ(rachunki.size(), 2u);
  EXPECT_EQ(rachunki[1].selectValue("NrRBPL"), "12102000000000000000000000");
  EXPECT_FALSE(rachunki[1].selectSingleNode("SWIFT"));

  // A foreign account is written with the SWIFT code of the bank table, an empty one when unknown.
  Dokument obce;
  obce.numer = 2;
  obce.kontoVat = "GB29 NWBK 6016 1331 9268 19";
  obce.linie = d.linie;
  testy::dopiszDokument(obce);
  {
    platform::KontekstZbioru naglowek;
    ASSERT_TRUE(naglowek.zapytanie("FROM OBROTYD WHERE ROK={1} AND NUMER={2}", {2024, 2}) &&
                platform::RecLock());
    platform::FieldPut(kolumny::OBROTYD::KONTO, std::string("DE89 3704 0044 0532 0130 00"));
    platform::RecUnlock();
  }
  FA_VAT_1 f2(2024, "FA ", 3, 2);
  f2.zbuduj();
  rachunki = f2.oXml->select("/Faktura/Fa/Platnosc/RachunekBankowy");
  ASSERT_EQ(rachunki.size(), 2u);
  EXPECT_EQ(rachunki[0].selectValue("NrRBPL"), "DE89370400440532013000");
  EXPECT_EQ(rachunki[0].selectValue("SWIFT"), "COBADEFFXXX");
  EXPECT_EQ(rachunki[1].selectValue("NrRBPL"), "GB29NWBK60161331926819");
  ASSERT_TRUE(rachunki[1].selectSingleNode("SWIFT"));
  EXPECT_EQ(rachunki[1].selectValue("SWIFT"), "");
}

TEST_P(FakturaFA3Test, Fa1CorrectionListsEachLineOnceAndTheCorrectedInvoiceByNumber) {
  Dokument fa = fakturaTowaruA(10);
  fa.dorvRef = "5265877635-20240305-0123456789AB-CD";
  testy::dopiszDokument(fa);
  const auto f = fa1(korektaTowaruA(11, 10, "Zwrot towaru", "-1", "100"));
  const auto& x = *f->oXml;
  EXPECT_EQ(x.selectValue("/Faktura/Fa/RodzajFaktury"), "KOR");
  EXPECT_EQ(x.selectValue("/Faktura/Fa/PrzyczynaKorekty"), "Zwrot towaru");
  EXPECT_EQ(x.selectValue("/Faktura/Fa/DaneFaKorygowanej/NrFaKorygowanej"), "FA/10/2024");
  EXPECT_EQ(x.select("/Faktura/Fa/DaneFaKorygowanej/*").size(), 2u);
  const auto wiersze = x.select("/Faktura/Fa/FaWiersze/FaWiersz");
  ASSERT_EQ(wiersze.size(), 1u);
  EXPECT_FALSE(wiersze[0].selectSingleNode("StanPrzed"));
  EXPECT_EQ(wiersze[0].selectValue("P_8B"), "-1.0000");
  EXPECT_FALSE(x.selectSingleNode("/Faktura/Fa/DodatkowyOpis"));
}

// Without its document an invoice is the header alone, in the structure's identity; with it the
// currency is named as the structures name it (the home currency by any spelling is PLN, the euro
// sign EUR) and the seller's status only by one of its four capital letters.
TEST_P(FakturaFA3Test, HeaderCurrencyAndTaxpayerStatus) {
  for (const bool fa2 : {false, true}) {
    SCOPED_TRACE(fa2 ? "FA(2)" : "FA(3)");
    std::unique_ptr<FA_VAT> f;
    if (fa2) {
      f = std::make_unique<FA_VAT_2>(2024, "FA ", 3, 999);
    } else {
      f = std::make_unique<FA_VAT_3>(2024, "FA ", 3, 999);
    }
    f->zbuduj();
    const auto& x = *f->oXml;
    EXPECT_EQ(x.select("/Faktura/*").size(), 1u);
    const auto kod = x.selectSingleNode("/Faktura/Naglowek/KodFormularza");
    EXPECT_EQ(kod.getValue(), "FA");
    EXPECT_EQ(kod.getAtribute("kodSystemowy"), fa2 ? "FA (2)" : "FA (3)");
    EXPECT_EQ(kod.getAtribute("wersjaSchemy"), "1-0E");
    EXPECT_EQ(x.selectValue("/Faktura/Naglowek/WariantFormularza"), fa2 ? "2" : "3");
    EXPECT_EQ(x.selectValue("/Faktura/Naglowek/SystemInfo"), "Księgowość 1.0");
    EXPECT_EQ(x.selectSingleNode("/Faktura").getNamespace(), f->nameSpace);
  }
  const std::pair<const char*, const char*> waluty[] = {{"", "PLN"}, {"€", "EUR"}, {"USD", "USD"}};
  long long numer = 1500;
  for (const auto& [waluta, kod] : waluty)
    for (const bool fa2 : {false, true}) {
      SCOPED_TRACE(std::string(waluta) + (fa2 ? " FA(2)" : " FA(3)"));
      Dokument d;
      d.numer = ++numer;
      d.waluta = waluta;
      d.kurs = *kod == 'P' ? "1" : "4.00";
      d.linie = {{.nazwa = "Towar", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(23)}};
      const auto f = wStrukturze(d, fa2);
      EXPECT_EQ(f->oXml->selectValue("/Faktura/Fa/KodWaluty"), kod);
      EXPECT_EQ(f->oXml->selectValue("/Faktura/Fa/P_14_1W"), *kod == 'P' ? "" : "92.00");
    }
  const std::pair<const char*, const char*> statusy[] = {{"L", "1"}, {"R", "2"}, {"U", "3"}, {"S", "4"},
                                                         {"s", ""},  {"", ""},   {"X", ""}};
  for (const auto& [status, kod] : statusy) {
    SCOPED_TRACE(status);
    ustawieniaFaktur().statusPodatnika = status;
    Dokument d;
    d.numer = ++numer;
    d.linie = {{.nazwa = "Towar", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(23)}};
    EXPECT_EQ(faktura(d)->oXml->selectValue("/Faktura/Podmiot1/StatusInfoPodatnika"), kod);
  }
}

// An invoice and its correction read the header and the lines as often at 40 lines as at 4, and each
// goods item once per invoice: nothing is asked of the engine per line.
TEST_P(FakturaFA3Test, DocumentIsReadAsOftenWhateverItsLines) {
  namespace T = kolumny::TOWAR;
  for (const char* indeks : {"T0", "T1"})
    platform::testing::DopiszWiersz("TOWAR", {{T::MAGAZYN, "M1"}, {T::INDEX, indeks}, {T::TOWAR, true}});
  using platform::data::StatementKind;
  struct Odczyty {
    long long naglowki, linie, towary;
  };
  std::vector<Odczyty> odczyty;
  for (const int linie : {4, 40}) {
    Dokument fa;
    fa.numer = linie;
    Dokument kfa;
    kfa.symbol = "KFA";
    kfa.numer = linie + 1;
    kfa.ksymbol = "FA ";
    kfa.knumer = linie;
    for (int i = 0; i < linie; ++i) {
      const std::string indeks = i % 2 == 0 ? "T0" : "T1";
      fa.linie.push_back(
          {.nazwa = "Towar", .ilosc = "2", .cena = "10", .kod = testy::kodStawki(23), .indeks = indeks});
      kfa.linie.push_back({.nazwa = "Towar",
                           .ilosc = "-1",
                           .cena = "10",
                           .kod = testy::kodStawki(23),
                           .indeks = indeks,
                           .nazwaRz = "Towar",
                           .iloscRz = "2",
                           .cenaRz = "10",
                           .kodRz = testy::kodStawki(23)});
    }
    testy::dopiszDokument(fa);
    testy::dopiszDokument(kfa);
    const auto przed = platform::data::CountedStatements();
    for (const Dokument* d : {&fa, &kfa}) {
      FA_VAT_3 f(2024, d->symbol, 3, d->numer);
      f.zbuduj();
      std::string komunikat;
      EXPECT_TRUE(f.sprawdz(true, komunikat)) << komunikat;
      EXPECT_EQ(f.select("/Faktura/Fa/FaWiersz").size(), static_cast<size_t>(d == &fa ? linie : 2 * linie));
    }
    const auto po = platform::data::CountedStatements().since(przed);
    odczyty.push_back({po.sent("OBROTYD", StatementKind::Select), po.sent("OBROTYT", StatementKind::Select),
                       po.sent("TOWAR", StatementKind::Select)});
  }
  EXPECT_EQ(odczyty[1].naglowki, odczyty[0].naglowki);
  EXPECT_EQ(odczyty[1].linie, odczyty[0].linie);
  // The pair's reads as they stand: each header query of a stage (the corrected invoice's among them)
  // and the lines read by the sums, the advance names and the row passes.
  EXPECT_LE(odczyty[1].naglowki, 8);
  EXPECT_LE(odczyty[1].linie, 9);
  for (const Odczyty& o : odczyty) EXPECT_LE(o.towary, 2 * 2);  // two goods, two invoices
}

TEST_P(FakturaFA3Test, Fa1WithoutItsDocumentIsTheHeaderAlone) {
  FA_VAT_1 f(2024, "FA ", 3, 999);
  f.zbuduj();
  EXPECT_TRUE(f.oXml->selectSingleNode("/Faktura/Naglowek"));
  EXPECT_EQ(f.oXml->select("/Faktura/*").size(), 1u);
  EXPECT_EQ(f.oXml->selectValue("/Faktura/Naglowek/WariantFormularza"), "1");
}

KSIEGI_BOTH_BACKENDS(FakturaFA3Test);

}  // namespace
}  // namespace dorv
