// Moving a contractor's records to a reserved contractor, on both backends: every year and table, the
// copies cleared or completed, all or nothing (cancel, a refused write, a row another user holds), and no
// move onto itself.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Text.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/EKSPORT.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KLIENTP.h"
#include "platform/data/dictionary/SRODKI.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WierszInnejStacji.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/contractors/PrzeniesienieKontrahenta.h"

using platform::AllTrim;
using podstawy::PrzeniesienieKontrahenta;
using Wynik = PrzeniesienieKontrahenta::Wynik;

namespace {

class PrzeniesienieTest : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    platform::testing::FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "ABC"},
                                               {kolumny::KLIENT::NAZWA_PEL, "ABC Sp. z o.o."},
                                               {kolumny::KLIENT::ADRES, "Długa 1"},
                                               {kolumny::KLIENT::KOD, "00-950"},
                                               {kolumny::KLIENT::MIASTO, "Warszawa"},
                                               {kolumny::KLIENT::KRAJ, "PL"},
                                               {kolumny::KLIENT::NIP, "5261040828"}});
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "INCYDENT"}});
    platform::testing::DopiszWiersz(wRoku(2023, "DZIENNIK"), {{kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                                              {kolumny::DZIENNIK::NUMER_DOK, "FV/2023"},
                                                              {kolumny::DZIENNIK::NAZWA_PEL, "ABC dawniej"},
                                                              {kolumny::DZIENNIK::MIASTO, "Radom"}});
    platform::testing::DopiszWiersz(wRoku(2024, "DZIENNIK"), {{kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                                              {kolumny::DZIENNIK::NUMER_DOK, "FV/2024"}});
    platform::testing::DopiszWiersz(wRoku(2024, "DZIENNIK"), {{kolumny::DZIENNIK::NAZWA_SKR, "INNY"},
                                                              {kolumny::DZIENNIK::NUMER_DOK, "FV/INNY"},
                                                              {kolumny::DZIENNIK::NAZWA_PEL, "Inny"}});
    platform::testing::DopiszWiersz(wRoku(2024, "ZAPLATK"), {{kolumny::ZAPLATK::NAZWA_SKR, "ABC"},
                                                             {kolumny::ZAPLATK::NUMER_DOK, "FV/2024"}});
    platform::testing::DopiszWiersz(
        wRoku(2023, "EKSPORT"), {{kolumny::EKSPORT::NAZWA_SKR, "ABC"}, {kolumny::EKSPORT::NUMER_DOK, "E/1"}});
    // The fixed assets name their seller in every year.
    platform::testing::DopiszWiersz(
        wRoku(2023, "SRODKI"), {{kolumny::SRODKI::NAZWA_SKR, "ABC"}, {kolumny::SRODKI::NR_INWEN, "ST/1"}});
    platform::testing::DopiszWiersz(
        wRoku(2024, "SRODKI"), {{kolumny::SRODKI::NAZWA_SKR, "ABC"}, {kolumny::SRODKI::NR_INWEN, "ST/1"}});
    platform::testing::DopiszWiersz(
        wRoku(2024, "SRODKI"), {{kolumny::SRODKI::NAZWA_SKR, "INNY"}, {kolumny::SRODKI::NR_INWEN, "ST/2"}});
    platform::testing::DopiszWiersz("KLIENTP", {{kolumny::KLIENTP::NAZWA_SKRF, "XYZ"},
                                                {kolumny::KLIENTP::NAZWA_SKR, "ABC"},
                                                {kolumny::KLIENTP::NAZWA_PEL, "ABC jako wspólnik"}});
  }

  // "short name|name|town" of every row of the table in that year folder (or the root table), sorted.
  std::vector<std::string> wiersze(std::string_view tabela, int rok = 0, std::string_view miasto = "MIASTO") {
    std::vector<std::string> wynik;
    platform::KontekstZbioru obszar;
    const std::string zbior = rok ? wRoku(rok, tabela) : std::string(tabela);
    EXPECT_GE(platform::OtworzZbior(zbior), 0) << zbior;
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      std::string wiersz = AllTrim(platform::FieldC(kolumny::DZIENNIK::NAZWA_SKR));
      if (platform::IsFieldVar(kolumny::DZIENNIK::NAZWA_PEL))
        wiersz += "|" + AllTrim(platform::FieldC(kolumny::DZIENNIK::NAZWA_PEL));
      if (platform::IsFieldVar(miasto)) wiersz += "|" + AllTrim(platform::FieldC(miasto));
      wynik.push_back(wiersz);
    }
    platform::ZamknijZbior();
    std::sort(wynik.begin(), wynik.end());
    return wynik;
  }

  using Stan = std::vector<std::vector<std::string>>;
  Stan stan() {
    return {wiersze("DZIENNIK", 2023), wiersze("DZIENNIK", 2024),
            wiersze("ZAPLATK", 2024),  wiersze("EKSPORT", 2023, "MIEJSCOWOS"),
            wiersze("KLIENTP"),        wiersze("KLIENT")};
  }
};

}  // namespace

TEST_P(PrzeniesienieTest, ZWyczyszczeniemDanych) {
  const Stan przed = stan();
  int krokow = 0;
  EXPECT_EQ(PrzeniesienieKontrahenta::przenies("ABC", "INCYDENT", true, [&] { return ++krokow > 0; }),
            Wynik::Przeniesiono);
  EXPECT_EQ(krokow, 16);
  EXPECT_EQ(wiersze("DZIENNIK", 2023), std::vector<std::string>{"INCYDENT||"});
  EXPECT_EQ(wiersze("DZIENNIK", 2024), (std::vector<std::string>{"INCYDENT||", "INNY|Inny|"}));
  EXPECT_EQ(wiersze("ZAPLATK", 2024), std::vector<std::string>{"INCYDENT"});
  EXPECT_EQ(wiersze("EKSPORT", 2023, "MIEJSCOWOS"), std::vector<std::string>{"INCYDENT||"});
  EXPECT_EQ(wiersze("SRODKI", 2023), std::vector<std::string>{"INCYDENT"});
  EXPECT_EQ(wiersze("SRODKI", 2024), (std::vector<std::string>{"INCYDENT", "INNY"}));
  EXPECT_EQ(wiersze("KLIENTP"), std::vector<std::string>{"INCYDENT||"});
  EXPECT_EQ(wiersze("KLIENT"), przed[5]);  // the contractor's own row is the caller's business
  EXPECT_EQ(platform::Wybrany(), 0);
}

TEST_P(PrzeniesienieTest, ZUzupelnieniemDanych) {
  EXPECT_EQ(PrzeniesienieKontrahenta::przenies("ABC", "INCYDENT", false, {}), Wynik::Przeniesiono);
  // A filled copy is kept; blank columns take the contractor's former data, on either backend.
  EXPECT_EQ(wiersze("DZIENNIK", 2023), std::vector<std::string>{"INCYDENT|ABC dawniej|Radom"});
  EXPECT_EQ(wiersze("DZIENNIK", 2024),
            (std::vector<std::string>{"INCYDENT|ABC Sp. z o.o.|Warszawa", "INNY|Inny|"}));
  EXPECT_EQ(wiersze("EKSPORT", 2023, "MIEJSCOWOS"),
            std::vector<std::string>{"INCYDENT|ABC Sp. z o.o.|Warszawa"});
  EXPECT_EQ(wiersze("KLIENTP"), std::vector<std::string>{"INCYDENT|ABC jako wspólnik|Warszawa"});
}

TEST_P(PrzeniesienieTest, PrzerwanieNieZostawiaPolowy) {
  const Stan przed = stan();
  int krokow = 0;
  EXPECT_EQ(PrzeniesienieKontrahenta::przenies("ABC", "INCYDENT", true, [&] { return ++krokow < 9; }),
            Wynik::Przerwano);
  EXPECT_EQ(krokow, 9);
  EXPECT_EQ(stan(), przed);
}

TEST_P(PrzeniesienieTest, NicDoPrzeniesienia) {
  const Stan przed = stan();
  EXPECT_EQ(PrzeniesienieKontrahenta::przenies("ABC", "ABC", true, {}), Wynik::TaSamaNazwa);
  EXPECT_EQ(PrzeniesienieKontrahenta::przenies("INNY", "INCYDENT", true, {}), Wynik::BrakKontrahenta);
  EXPECT_EQ(stan(), przed);
}

TEST_P(PrzeniesienieTest, OdrzuconyZapisCofaWszystko) {
  const Stan przed = stan();
  const std::string zaDluga(25, 'N');
  EXPECT_THROW(PrzeniesienieKontrahenta::przenies("ABC", zaDluga, true, {}), platform::DataError);
  EXPECT_EQ(stan(), przed);

  platform::ScriptedDialogs dialogi(
      {{platform::DialogKind::Niepowodzenie, "żaden zapis nie został przeniesiony"}});
  EXPECT_FALSE(podstawy::Kontrahent::zmienNaZastrzezonego("ABC", zaDluga, true, false));
  dialogi.finish();
  EXPECT_EQ(stan(), przed);
  EXPECT_TRUE(podstawy::Kontrahent::zmienNaZastrzezonego("ABC", "INCYDENT", true));
  EXPECT_EQ(wiersze("ZAPLATK", 2024), std::vector<std::string>{"INCYDENT"});
}

// A row another user holds fails the move at once, with nothing moved: the move once waited for it
// without end. The other user lets the row go after two seconds, so that a move that waits ends too.
TEST_P(PrzeniesienieTest, TrzymanyWierszPrzerywaPrzeniesienie) {
  const Stan przed = stan();
  for (const std::string tabela : {"DZIENNIK", "ZAPLATK"}) {
    const std::string zbior = wRoku(2024, tabela);
    platform::testing::WierszInnejStacji drugi([&zbior](platform::KontekstZbioru& obszar) {
      if (!obszar.otworz(zbior)) return false;
      platform::GoTop();  // a row of ABC
      return platform::RecLock();
    });
    ASSERT_TRUE(drugi.waitReady());
    try {
      PrzeniesienieKontrahenta::przenies("ABC", "INCYDENT", true, {});
      ADD_FAILURE() << tabela << ": moved";
    } catch (const platform::DataError& blad) {
      EXPECT_NE(std::string(blad.what())
                    .find("w tabeli " + tabela +
                          ": jeden z zapisów jest w tej chwili edytowany przez "
                          "innego użytkownika"),
                std::string::npos)
          << blad.what();
    }
    drugi.kill();
    EXPECT_EQ(stan(), przed) << tabela;
  }
}

KSIEGI_BOTH_BACKENDS(PrzeniesienieTest);

TEST(PrzeniesienieKontrahenta, ListyTabel) {
  const auto tabele = PrzeniesienieKontrahenta::tabele();
  ASSERT_EQ(tabele.size(), 16u);
  EXPECT_EQ(tabele.front(), "ABON");
  EXPECT_EQ(tabele.back(), "KLIENTP");
  EXPECT_EQ(
      PrzeniesienieKontrahenta::tabeleTylkoNazwaSkr(),
      (std::vector<std::string>{"ABON", "ABONH", "CENNIK", "BANK", "ZAPLATK", "KASA", "KLIENTS", "SRODKI"}));
  EXPECT_EQ(PrzeniesienieKontrahenta::tabeleNieTylkoNazwaSkr(),
            (std::vector<std::string>{"EKSPORT", "DZIENNIK", "WPISY", "OBROTYD", "OBROTYP", "ZAMOWD",
                                      "OFERTAD", "KLIENTP"}));
}
