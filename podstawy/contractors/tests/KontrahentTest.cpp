// Contractor lookups on both backends: the document's own copy against the catalogue, the company
// setting that sends blank copies to the catalogue, the reserved contractors, the held contractor and
// the data block.
#include <gtest/gtest.h>

#include "platform/core/Text.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/expr/Expression.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/FirmaTestowa.h"
#include "podstawy/contractors/Kontrahent.h"

using podstawy::Kontrahent;

namespace {

class KontrahentTest : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    platform::testing::FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "ABC"},
                                               {kolumny::KLIENT::NAZWA_PEL, "ABC#Spółka"},
                                               {kolumny::KLIENT::ADRES, "Długa 1"},
                                               {kolumny::KLIENT::KOD, "00-950"},
                                               {kolumny::KLIENT::MIASTO, "Warszawa"},
                                               {kolumny::KLIENT::KRAJ, "PL"},
                                               {kolumny::KLIENT::NIP, "5261040828"},
                                               {kolumny::KLIENT::ILN, "5900000000001"},
                                               {kolumny::KLIENT::TP, true},
                                               {kolumny::KLIENT::ID_WEW, "W-1"}});
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "DEX"},
                                               {kolumny::KLIENT::NAZWA_PEL, "Dex GmbH"},
                                               {kolumny::KLIENT::ADRES, "Lange Str. 5"},
                                               {kolumny::KLIENT::MIASTO, "Berlin"},
                                               {kolumny::KLIENT::KRAJ, "DE"},
                                               {kolumny::KLIENT::NIP_KOD, "DE"},
                                               {kolumny::KLIENT::NIP, "123456789"}});
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "PUSTY"},
                                               {kolumny::KLIENT::KRAJ, "CZ"},
                                               {kolumny::KLIENT::DLN, ""},
                                               {kolumny::KLIENT::ILN, "5900000000002"}});
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "INCYDENT"},
                                               {kolumny::KLIENT::NAZWA_PEL, "Kontrahent incydentalny"},
                                               {kolumny::KLIENT::NIP, "111"}});
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "BRAK"},
                                               {kolumny::KLIENT::KRAJ, "PL"},
                                               {kolumny::KLIENT::NIP, "0000000000"},
                                               {kolumny::KLIENT::ID_WEW, "B"}});
    // A journal row of ABC made when the contractor had another name.
    platform::testing::DopiszWiersz("DZIENNIK", {{kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                                 {kolumny::DZIENNIK::NUMER_DOK, "FV/1"},
                                                 {kolumny::DZIENNIK::NAZWA_PEL, "ABC#dawniej"},
                                                 {kolumny::DZIENNIK::ADRES, "Krótka 2"},
                                                 {kolumny::DZIENNIK::KOD, "30-001"},
                                                 {kolumny::DZIENNIK::MIASTO, "Kraków"},
                                                 {kolumny::DZIENNIK::NIP, "5261040828"}});
    platform::testing::DopiszWiersz(
        "DZIENNIK", {{kolumny::DZIENNIK::NAZWA_SKR, "ABC"}, {kolumny::DZIENNIK::NUMER_DOK, "FV/2"}});
    platform::host().cKontrahentIncydentalny = "INCYDENT";
    platform::host().cKontrahentBrak = "BRAK";
    ASSERT_GE(platform::OtworzZbior("DZIENNIK"), 0);
    dziennik_ = platform::Wybrany();
  }
  void TearDown() override {
    Kontrahent::zakoncz();
    if (dziennik_) {
      platform::Wybierz(dziennik_);
      platform::ZamknijZbior();
    }
    platform::testing::FirmaTestowa::TearDown();
  }
  // Stands on the journal row of that document number.
  void naDokumencie(std::string_view numer) {
    platform::Wybierz(dziennik_);
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      if (platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK)) == numer) return;
    }
    FAIL() << "no document " << numer;
  }
  std::string skrotWiersza() { return platform::FieldC(kolumny::DZIENNIK::NAZWA_SKR); }
  int dziennik_ = 0;
};

}  // namespace

TEST_P(KontrahentTest, WlasnaKopiaDokumentuAlboKatalog) {
  naDokumencie("FV/1");
  EXPECT_EQ(Kontrahent::nazwa(), "ABC dawniej");
  EXPECT_EQ(Kontrahent::nazwa(skrotWiersza()), "ABC dawniej");
  EXPECT_EQ(Kontrahent::nazwa({}, true), "ABC Spółka");
  EXPECT_EQ(Kontrahent::nazwa(skrotWiersza(), false, true), "ABC#dawniej");
  EXPECT_EQ(Kontrahent::ulica(), "Krótka 2");
  EXPECT_EQ(Kontrahent::kodIMiejscowosc(), "30-001 Kraków");
  // Passed trimmed, the short name does not match the padded column: the catalogue answers.
  EXPECT_EQ(Kontrahent::nazwa(std::string("ABC")), "ABC Spółka");
  EXPECT_EQ(Kontrahent::adres(std::string("ABC")), "Długa 1 00-950 Warszawa");
  EXPECT_EQ(Kontrahent::adres(std::string("DEX")), "Lange Str. 5 Berlin DE");
  EXPECT_EQ(Kontrahent::nip(std::string("DEX")), "DE 123456789");
  EXPECT_EQ(Kontrahent::nip(std::string("ABC")), "5261040828");
  EXPECT_EQ(Kontrahent::nipKod(std::string("DEX")), "DE");
  EXPECT_EQ(Kontrahent::kodIMiejscowosc(std::string("DEX")), "Berlin");
  EXPECT_EQ(Kontrahent::iln(std::string("ABC")), "5900000000001");
  EXPECT_EQ(Kontrahent::dln(std::string("PUSTY")), "5900000000002");
  EXPECT_TRUE(Kontrahent::powiazany(std::string("ABC")));
  EXPECT_FALSE(Kontrahent::powiazany(std::string("NIKT")));
  EXPECT_EQ(Kontrahent::identyfikatorWewnetrzny(std::string("ABC")), "W-1");
  // The caller's area is selected again after a catalogue lookup.
  EXPECT_EQ(platform::Wybrany(), dziennik_);
}

TEST_P(KontrahentTest, KolumnyListWidokowPrzezNazweKlasy) {
  naDokumencie("FV/1");
  EXPECT_EQ(platform::EvaluateText("Kontrahent():nazwa(FIELD->NAZWA_SKR)"), platform::Value("ABC dawniej"));
  EXPECT_EQ(platform::EvaluateText(
                "Kontrahent():ulica(FIELD->NAZWA_SKR)+Kontrahent():kodIMiejscowosc(FIELD->NAZWA_SKR)"),
            platform::Value("Krótka 230-001 Kraków"));
  EXPECT_EQ(platform::EvaluateText("Kontrahent():nip('DEX')"), platform::Value("DE 123456789"));
  EXPECT_EQ(platform::Wybrany(), dziennik_);
}

TEST_P(KontrahentTest, PustaKopiaZKataloguWedlugUstawienia) {
  naDokumencie("FV/2");
  EXPECT_EQ(Kontrahent::nazwa(), "ABC");  // the row's own, blank copy: the short name
  EXPECT_EQ(Kontrahent::nazwaPelna(), "");
  platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::PNIDAKJN, true);
  EXPECT_EQ(Kontrahent::nazwa(), "ABC Spółka");
  EXPECT_EQ(Kontrahent::nazwaIAdres().value_or("?"), "ABC Spółka Długa 1 00-950 Warszawa");
}

TEST_P(KontrahentTest, KontrahentZastrzezonyINieznany) {
  EXPECT_EQ(Kontrahent::nazwa(std::string("BRAK")), "");
  EXPECT_EQ(Kontrahent::nazwa(std::string(" BRAK ")), "");
  EXPECT_EQ(Kontrahent::kraj(std::string("BRAK")), "PL");
  EXPECT_EQ(Kontrahent::nip(std::string("BRAK")), "0000000000");
  EXPECT_EQ(Kontrahent::nazwa(std::string("PUSTY"), true), "PUSTY");
  EXPECT_EQ(Kontrahent::nazwaPelna(std::string("PUSTY"), true), "");
  EXPECT_EQ(Kontrahent::nazwaIAdres(std::string("NIKT "), true), "NIKT ");
  EXPECT_EQ(Kontrahent::nazwaIAdres(std::string("NIKT"), true), "NIKT");
  EXPECT_EQ(Kontrahent::NIPnazwaIAdres(std::string("NIKT"), true), "NIKT");
  EXPECT_EQ(Kontrahent::nazwaMozliwieKrotka(std::string("ABC")), "ABC");
  EXPECT_EQ(Kontrahent::nazwaMozliwieKrotka(std::string("INCYDENT")), "Kontrahent incydentalny");
  EXPECT_TRUE(Kontrahent::czyIncydentalny("  INCYDENT "));
  EXPECT_FALSE(Kontrahent::czyAnonimowy(""));
  platform::host().cKontrahentIncydentalny.clear();
  EXPECT_FALSE(Kontrahent::czyIncydentalny(""));
  EXPECT_FALSE(Kontrahent::czyIncydentalny("INCYDENT"));
}

TEST_P(KontrahentTest, TrzymanyKontrahent) {
  naDokumencie("FV/1");
  Kontrahent::wczytaj("DEX");
  EXPECT_EQ(Kontrahent::nazwa({}, true), "Dex GmbH");
  EXPECT_EQ(platform::Wybrany(), dziennik_);
  EXPECT_EQ(Kontrahent::miejscowosc({}, true), "Berlin");  // the held query, selected again
  EXPECT_EQ(platform::Wybrany(), dziennik_);
  {
    // A lookup called with another area selected leaves that area selected, not the first caller's.
    platform::KontekstZbioru inny;
    ASSERT_TRUE(inny.otworz("KLIENT"));
    EXPECT_EQ(Kontrahent::kraj({}, true), "DE");
    EXPECT_EQ(platform::Wybrany(), inny.obszar());
  }
  EXPECT_EQ(platform::Wybrany(), dziennik_);
  // A lookup of another contractor ends the hold: then the current row names the contractor.
  EXPECT_EQ(Kontrahent::nazwa(std::string("ABC"), true), "ABC Spółka");
  EXPECT_EQ(Kontrahent::nazwa(), "ABC dawniej");
  Kontrahent::zakoncz();
  EXPECT_EQ(platform::Wybrany(), dziennik_);

  // Ending a hold while the caller's own query is open leaves that query open.
  Kontrahent::wczytaj("DEX");
  EXPECT_EQ(Kontrahent::kraj({}, true), "DE");
  platform::KontekstZbioru kontekst;
  ASSERT_TRUE(kontekst.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {"ABC"}));
  const int zapytanie = platform::Wybrany();
  Kontrahent::zakoncz();
  platform::Wybierz(zapytanie);
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NAZWA_SKR)), "ABC");
  kontekst.zamknij();
  EXPECT_EQ(platform::Wybrany(), dziennik_);
}

TEST_P(KontrahentTest, BlokDanychIWstawienieDanych) {
  naDokumencie("FV/1");
  const auto blok = Kontrahent::kopiuj();
  ASSERT_EQ(blok.size(), 8u);
  EXPECT_EQ(platform::AllTrim(blok[0]), "ABC#dawniej");
  EXPECT_EQ(blok[7], "");  // the journal has no internal identifier
  EXPECT_EQ(Kontrahent::pusteDane().size(), 6u);

  // An ordinary contractor: name, address and country refreshed, the tax numbers left as they are.
  ASSERT_TRUE(platform::RecLock());
  platform::FieldPut(kolumny::DZIENNIK::NIP, "999");
  Kontrahent::wstawDane();
  platform::RecUnlock();
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NAZWA_PEL)), "ABC#Spółka");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::ADRES)), "Długa 1");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::KRAJ)), "PL");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NIP)), "999");
  EXPECT_EQ(platform::Wybrany(), dziennik_);

  // The incidental contractor brings its tax numbers too.
  ASSERT_TRUE(platform::RecLock());
  Kontrahent::wstawDane(std::string("INCYDENT"));
  platform::RecUnlock();
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NIP)), "111");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::MIASTO)), "");

  ASSERT_TRUE(platform::RecLock());
  Kontrahent::wklej(blok);
  platform::RecUnlock();
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NAZWA_PEL)), "ABC#dawniej");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NIP)), "5261040828");
}

KSIEGI_BOTH_BACKENDS(KontrahentTest);

TEST(Kontrahent, UsunHashe) {
  EXPECT_EQ(Kontrahent::usunHashe("Firma#Nowak"), "Firma Nowak");
  EXPECT_EQ(Kontrahent::usunHashe("#Firma Nowak#"), "Firma Nowak");
  EXPECT_EQ(Kontrahent::usunHashe("A &#38; B"), "A &#38; B");
  EXPECT_EQ(Kontrahent::usunHashe("Nr &hash;1"), "Nr #1");
  EXPECT_EQ(Kontrahent::usunHashe("   "), "   ");
}
