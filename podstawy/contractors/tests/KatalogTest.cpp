// Whole contractor rows on both backends: address blocks, finding a contractor, the VAT group, the
// related parties of a stock document, the country table, accounts read from the current row.
#include <gtest/gtest.h>

#include "platform/core/Text.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KLIENTP.h"
#include "platform/data/dictionary/OBROTYP.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/TestUser.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/contractors/MikroRachunek.h"

using platform::AllTrim;
using podstawy::Kontrahent;

namespace {

class KatalogTest : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    platform::testing::FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "ABC"},
                                               {kolumny::KLIENT::NAZWA_PEL, "ABC Sp. z o.o."},
                                               {kolumny::KLIENT::NIP, "5261040828"},
                                               {kolumny::KLIENT::EMAIL, "biuro@abc.pl"},
                                               {kolumny::KLIENT::ILN, "5900000000001"},
                                               {kolumny::KLIENT::GRUPA_VAT, "GV1"}});
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "KRESKI"},
                                               {kolumny::KLIENT::NAZWA_PEL, "Kreski"},
                                               {kolumny::KLIENT::NIP, "526-104-08-27"}});
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "DEX"},
                                               {kolumny::KLIENT::NAZWA_PEL, "Dex GmbH"},
                                               {kolumny::KLIENT::NIP_KOD, "DE"},
                                               {kolumny::KLIENT::NIP, "123456789"}});
  }
};

}  // namespace

TEST_P(KatalogTest, OdczytajBlokAdresu) {
  platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "KOR"},
                                             {kolumny::KLIENT::NAZWA_PEL, " Główna "},
                                             {kolumny::KLIENT::ADRES, "Długa 1"},
                                             {kolumny::KLIENT::KRAJ, "DE"},
                                             {kolumny::KLIENT::K_NAZWA, "Korespondencja"},
                                             {kolumny::KLIENT::K_ADRES, "Krótka 2"},
                                             {kolumny::KLIENT::K_KRAJ, "CZ"},
                                             {kolumny::KLIENT::K_KOD, "30-001"},
                                             {kolumny::KLIENT::K_MIASTO, "Kraków"},
                                             {kolumny::KLIENT::O_NAZWA, "Inny"},
                                             {kolumny::KLIENT::KORESPOND, true},
                                             {kolumny::KLIENT::DANE_ADR, " "}});
  platform::KontekstZbioru zapytanie;
  ASSERT_TRUE(zapytanie.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {"KOR"}));
  auto adres = Kontrahent::odczytaj();
  EXPECT_EQ(adres.nazwa, "Korespondencja");
  EXPECT_EQ(adres.adres, "Krótka 2");
  EXPECT_EQ(adres.kraj, "");  // the correspondence block chosen by KORESPOND has no country
  EXPECT_EQ(adres.miejscowosc, "Kraków");
  ASSERT_TRUE(platform::RecLock());
  platform::FieldPut(kolumny::KLIENT::KORESPOND, false);
  platform::RecUnlock();
  adres = Kontrahent::odczytaj();
  EXPECT_EQ(adres.nazwa, "Główna");
  EXPECT_EQ(adres.kraj, "DE");
  ASSERT_TRUE(platform::RecLock());
  platform::FieldPut(kolumny::KLIENT::DANE_ADR, "O");
  platform::RecUnlock();
  EXPECT_EQ(Kontrahent::odczytaj().nazwa, "Inny");
  zapytanie.zamknij();
}

TEST_P(KatalogTest, Znajdz) {
  struct Przypadek {
    const char* nip;
    const char* nazwa;
    const char* email;
    const char* iln;
    const char* skrot;
  };
  const Przypadek przypadki[] = {
      {"", "", "", "5900000000001", "ABC"},
      {"5261040828", "", "", "5909999999999", "ABC"},  // an unknown ILN, a known NIP
      {"PL5261040828", "", "", "", "ABC"},             // the country code cut off
      {"526-104-08-28", "", "", "", "ABC"},            // dashes: only the scan finds it
      {"5261040827", "", "", "", "KRESKI"},            // stored with dashes
      {"DE123456789", "", "", "", "DEX"},
      {"", "", "biuro@abc.pl", "", "ABC"},
      {"", "Dex GmbH", "", "", "DEX"},
      {"", "dex gmbh", "", "", ""},  // letter case counts
      {"", "", "", "", ""},
  };
  std::vector<std::string> okna;
  platform::TestUser uzytkownik;
  uzytkownik.atOpening = [&](platform::Window& w) {
    if (auto* czekaj = dynamic_cast<platform::OknoOczekiwania*>(&w)) okna.push_back(czekaj->opis());
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(AllTrim(Kontrahent::znajdz(p.nip, p.nazwa, p.email, p.iln)), p.skrot) << p.nip << p.nazwa;
    EXPECT_EQ(platform::Wybrany(), 0);
  }
  EXPECT_EQ(okna, std::vector<std::string>(std::size(przypadki), "Trwa wyszukiwanie kontrahenta"));
}

TEST_P(KatalogTest, GrupaVatZPamieci) {
  EXPECT_EQ(AllTrim(Kontrahent::grupaVAT(std::string("ABC"))), "GV1");
  EXPECT_EQ(Kontrahent::grupaVAT(std::string("NIKT")), std::string(25, ' '));
  platform::KontekstZbioru zapytanie2;
  ASSERT_TRUE(zapytanie2.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {"ABC"}));
  ASSERT_TRUE(platform::RecLock());
  platform::FieldPut(kolumny::KLIENT::GRUPA_VAT, "GV2");
  platform::RecUnlock();
  zapytanie2.zamknij();
  EXPECT_EQ(AllTrim(Kontrahent::grupaVAT(std::string("ABC"))), "GV1");  // cached
  Kontrahent::grupaVAT(std::string("ABC"), true);
  EXPECT_EQ(AllTrim(Kontrahent::grupaVAT(std::string("ABC"))), "GV2");
  Kontrahent::grupaVAT(std::string("ABC"), true);
}

TEST_P(KatalogTest, PodmiotyDokumentuMagazynowegoBezPowtorzen) {
  platform::testing::DopiszWiersz("KLIENTP", {{kolumny::KLIENTP::NAZWA_SKRF, "ABC"},
                                              {kolumny::KLIENTP::NAZWA_SKR, "P1"},
                                              {kolumny::KLIENTP::ROLA, 1},
                                              {kolumny::KLIENTP::UDZIAL, platform::Decimal(50)},
                                              {kolumny::KLIENTP::NAZWA_PEL, "Wspólnik Jeden"},
                                              {kolumny::KLIENTP::NIP, "111"},
                                              {kolumny::KLIENTP::ID_WEW, "X"}});
  platform::testing::DopiszWiersz("KLIENTP", {{kolumny::KLIENTP::NAZWA_SKRF, "ABC"},
                                              {kolumny::KLIENTP::NAZWA_SKR, "P2"},
                                              {kolumny::KLIENTP::ROLA, 2},
                                              {kolumny::KLIENTP::NAZWA_PEL, "Wspólnik Dwa"}});
  platform::testing::DopiszWiersz("KLIENTP", {{kolumny::KLIENTP::NAZWA_SKRF, "DEX"},
                                              {kolumny::KLIENTP::NAZWA_SKR, "P3"},
                                              {kolumny::KLIENTP::ROLA, 1},
                                              {kolumny::KLIENTP::NAZWA_PEL, "Obcy"}});
  auto podmiotyDokumentu = [] {
    std::vector<std::string> nazwy;
    platform::KontekstZbioru zapytanie3;
    if (zapytanie3.zapytanie("FROM OBROTYP WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                             {2024, "FV", 5, 7})) {
      while (zapytanie3.nastepny()) {  // its first call keeps the first row
        nazwy.push_back(std::to_string(platform::FieldGet(kolumny::OBROTYP::ROLA).toInt()) + ":" +
                        AllTrim(platform::FieldC(kolumny::KLIENT::NAZWA_PEL)));
      }
      zapytanie3.zamknij();
    }
    std::sort(nazwy.begin(), nazwy.end());
    return nazwy;
  };
  const std::vector<std::string> oczekiwane = {"1:Wspólnik Jeden", "2:Wspólnik Dwa"};
  ASSERT_TRUE(Kontrahent::wstawPodmiotyDoDokumentuMagazynowego(std::string("ABC"), 2024, "FV", 5, 7));
  EXPECT_EQ(podmiotyDokumentu(), oczekiwane);
  ASSERT_TRUE(Kontrahent::wstawPodmiotyDoDokumentuMagazynowego(std::string("ABC"), 2024, "FV", 5, 7));
  EXPECT_EQ(podmiotyDokumentu(), oczekiwane);
  EXPECT_EQ(platform::Wybrany(), 0);
}

TEST_P(KatalogTest, TabelaKrajow) {
  auto zapisane = podstawy::KodKraju::aKraj();
  podstawy::KodKraju::aKraj().clear();
  EXPECT_EQ(podstawy::KodKraju::kod("Germany"), "  ");  // an empty table loads no records
  ASSERT_TRUE(podstawy::KrajRekord::wypelnijTabele());
  // A filled table is left alone; the host reaches the filling by name.
  ASSERT_EQ(platform::ClassRegistry::callClassMethod("KrajRekord", "wypelnijTabele"), platform::Value(true));
  EXPECT_EQ(podstawy::KodKraju::kod("Germany"), "DE");
  EXPECT_EQ(podstawy::KodKraju::kod("usa"), "US");
  EXPECT_EQ(podstawy::KodKraju::NormalizujNazweKraju("germany"), "Niemcy");
  EXPECT_EQ(podstawy::KodKraju::Alpha3Nazwa("FRA"), "Francja");
  EXPECT_TRUE(podstawy::KodKraju::toPolska("POL"));
  EXPECT_TRUE(podstawy::KodKraju::uniaEuropejska("Greece"));
  EXPECT_EQ(podstawy::KodKraju::parsujKraj("Rue 5, France")[1], "Francja");
  EXPECT_EQ(podstawy::KodKraju::aKraj().size(), 249u);  // filled once
  EXPECT_EQ(platform::Wybrany(), 0);
  podstawy::KodKraju::aKraj() = zapisane;
}

TEST_P(KatalogTest, RachunekZBiezacegoWiersza) {
  ASSERT_GE(platform::OtworzZbior("KLIENT"), 0);
  platform::UstawPorzadek(1);
  ASSERT_TRUE(platform::Seek({"ABC"}));
  // A table without MIKRO_R keeps no typed number: the one built from the row's NIP applies.
  EXPECT_EQ(podstawy::MikroRachunek::pobierz(), podstawy::MikroRachunek::generuj("5261040828"));
  EXPECT_EQ(podstawy::MikroRachunek::pobierz(std::string("11 2222")), "11 2222");
  platform::ZamknijZbior();
}

KSIEGI_BOTH_BACKENDS(KatalogTest);
