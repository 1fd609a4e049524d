// The vehicle costs on both backends: the register's rows against golden rows (the vehicle's documents
// only, months not days, the numbering per table, the non-deductible VAT by KUP), the settlement's
// rows by year, share and limit, its posting in the real entry editor with and without a proof, and the
// vehicle a year uses kept whole (not deleted, not renumbered).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PoleWpisu.h"
#include "ksiegi/vehicles/EdycjaPojazdu.h"
#include "ksiegi/vehicles/EwidencjaKosztowPojazdow.h"
#include "ksiegi/vehicles/PlanKosztowPojazdow.h"
#include "ksiegi/vehicles/PolePojazdu.h"
#include "ksiegi/vehicles/RozliczKosztyPojazdow.h"
#include "ksiegi/vehicles/dictionary/POJAZD.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZ.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZEW.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Opcje.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
using platform::testing::n;
namespace d = kolumny::DZIENNIK;

constexpr const char* kAuto = "KR 12345";

class KosztyPojazdowTest : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    platform::host().opcje = std::make_shared<platform::Opcje>();
    DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, kKontrahentKosztowPojazdow},
                            {kolumny::KLIENT::NAZWA_PEL, "Księgowanie kosztów pojazdów"}});
    DopiszWiersz("POJAZD", {{kolumny::POJAZD::NUMER_REJ, kAuto},
                            {kolumny::POJAZD::NAZWA, "Skoda Octavia"},
                            {kolumny::POJAZD::RODZAJ, 2},
                            {kolumny::POJAZD::BEZKUP_P, 25}});
  }
  void TearDown() override {
    platform::GOkno().closeAll();
    platform::host().RokKsiegowy = 2024;
    FirmaTestowa::TearDown();
  }
  // A cost document booked on that day, of that gross amount, in the tax book's column 13.
  static void koszt(const char* tabela, const char* numer, const char* numerRej, int miesiac, int dzien,
                    const char* brutto, int rok = 2024, platform::testing::Pola inne = {}) {
    platform::testing::Pola p{{d::NUMER_DOK, std::string(numer)},
                              {d::NUMER_REJ, std::string(numerRej)},
                              {d::MIES_KS, miesiac},
                              {d::DZIEN, dzien},
                              {d::DATA, Date::fromYmd(rok, miesiac, dzien)},
                              {d::BRUTTO, n(brutto)},
                              {d::KSIEGA, 13}};
    for (auto& x : inne) p.push_back(std::move(x));
    DopiszWiersz(tabela, p, rok);
  }
  // The register's rows as "NR NUMER_DOK", in the order built; the work area closed.
  static std::vector<std::string> rejestr(int obszar) {
    std::vector<std::string> w;
    EXPECT_GT(obszar, 0);
    if (obszar <= 0) return w;
    platform::Wybierz(obszar);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
      w.push_back(std::to_string(platform::FieldN(kolumny::PKPIR::NR).toLongLong()) + " " +
                  platform::AllTrim(platform::FieldC(kolumny::PKPIR::NUMER_DOK)));
    platform::ZamknijZbior();
    return w;
  }
  static std::string pole(EdycjaWpisu& e, PoleWpisu::Numer p) {
    return platform::AllTrim(e.Pole[p]->PobierzDana().toText());
  }
};

TEST_P(KosztyPojazdowTest, TheRegisterTakesTheVehiclesDocumentsOfTheMonthsNumberedPerTable) {
  koszt("DZIENNIK", "PAL/1", kAuto, 3, 31, "100.00");
  koszt("DZIENNIK", "BIURO", "", 3, 5, "50.00");
  koszt("DZIENNIK", "PAL/2", "WX 1", 4, 2, "80.00");
  koszt("DZIENNIK", "MAJ", kAuto, 5, 1, "10.00");
  koszt("DZIENNIK", "LUTY", kAuto, 2, 28, "10.00");
  koszt("DZIENNIK", "EW7", kAuto, 3, 15, "10.00", 2024, {{d::NR_EWID, 7}});
  koszt("WPISY", "W/1", kAuto, 4, 30, "20.00");
  // 15 March to 10 April: whole months, days not looked at; the documents being entered from 1 again.
  EXPECT_EQ(rejestr(EwidencjaKosztowPojazdow::otworz(Date::fromYmd(2024, 3, 15), Date::fromYmd(2024, 4, 10),
                                                     std::nullopt, true)),
            (std::vector<std::string>{"1 EW7", "2 PAL/1", "3 PAL/2", "1 W/1"}));
  EXPECT_EQ(rejestr(EwidencjaKosztowPojazdow::otworz(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31), 0,
                                                     false)),
            (std::vector<std::string>{"1 PAL/1"}))
      << "sub-register 0: the documents without one";
  EXPECT_EQ(rejestr(EwidencjaKosztowPojazdow::otworz(Date::fromYmd(2024, 11, 1), Date::fromYmd(2025, 1, 31))),
            (std::vector<std::string>{}))
      << "no month is both from November and to January";
}

TEST_P(KosztyPojazdowTest, TheNonDeductibleVatIsWorkedOutUnlessItIsNoCost) {
  const platform::testing::Pola vat{{d::REJESTR, 5},
                                    {d::NETTO22, n("100.00")},
                                    {d::VAT22, n("23.00")},
                                    {d::BEZODL_P, n("50")},
                                    {d::MIES_VAT, 3}};
  auto zKup = vat;
  zKup.push_back({d::KUP, true});
  koszt("DZIENNIK", "KOSZT", kAuto, 3, 2, "123.00", 2024, vat);
  koszt("DZIENNIK", "NIE KOSZT", kAuto, 3, 3, "123.00", 2024, zKup);
  const int obszar = EwidencjaKosztowPojazdow::otworz(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31));
  ASSERT_GT(obszar, 0);
  std::map<std::string, std::string> bezodl;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
    bezodl[platform::AllTrim(platform::FieldC(kolumny::PKPIR::NUMER_DOK))] =
        platform::FieldN(kolumny::PKPIR::NETTO22).toString(2) + " " +
        platform::FieldN(kolumny::PKPIR::VAT22).toString(2) + " " +
        platform::FieldN(kolumny::PKPIR::VAT_NIEODL).toString(2);
  platform::ZamknijZbior();
  EXPECT_EQ(bezodl["KOSZT"], "100.00 11.50 0.00") << "half the VAT deducted";
  EXPECT_EQ(bezodl["NIE KOSZT"], "100.00 23.00 0.00") << "KUP: the amounts stay as entered";
}

struct PrzypadekUdzialu {
  const char* nazwa;
  int rok;
  const char* udzial;  // "" the default
  bool wszystkie;
  std::vector<std::string> marzec;  // the row of March, its amounts
  std::string listopad;             // the deductible cost of November
};

TEST_P(KosztyPojazdowTest, TheSettlementsRowsFollowTheYearTheShareAndTheMonthShown) {
  koszt("DZIENNIK", "PAL/1", kAuto, 3, 10, "1000.00");
  koszt("DZIENNIK", "PAL/2", " KR 12345 ", 11, 10, "200.00");
  koszt("DZIENNIK", "INNY", "kr 12345", 3, 10, "999.00");
  const std::vector<PrzypadekUdzialu> przypadki{
      {"share 75 %", 2024, "0.75", false, {"1000.00", "1000.00", "750.00"}, "0.00"},
      {"no share given", 2024, "", true, {"1000.00", "1000.00", "1000.00"}, "200.00"},
      {"all months at 20 %", 2024, "0.2", true, {"1000.00", "1000.00", "200.00"}, "40.00"},
  };
  RozliczKosztyPojazdow r(kAuto);
  EXPECT_EQ(r.udzialKosztow(), n("0.75"));
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const auto w = r.Przygotuj(p.wszystkie, *p.udzial ? std::optional<Decimal>(n(p.udzial)) : std::nullopt);
    ASSERT_EQ(w.size(), 12U);
    EXPECT_EQ(w[2].miesiac, "Marzec");
    std::vector<std::string> marzec;
    for (const Decimal& k : w[2].kwoty) marzec.push_back(k.toString(2));
    EXPECT_EQ(marzec, p.marzec);
    EXPECT_EQ(w[10].kwoty.back().toString(2), p.listopad) << "blanks around the number match";
    EXPECT_EQ(w[11].kwoty[1].toString(2), p.wszystkie ? "1200.00" : "0.00") << "the year's costs to December";
  }
}

TEST_P(KosztyPojazdowTest, BeforeTwentyNineteenTheCostsAreLimitedByTheLogsTrips) {
  utworzRok(2018);
  platform::host().RokKsiegowy = 2018;
  koszt("DZIENNIK", "STY", kAuto, 1, 10, "150.00", 2018);
  koszt("DZIENNIK", "LUT", kAuto, 2, 10, "20.00", 2018);
  DopiszWiersz("PRZEJAZEW", {{kolumny::PRZEJAZEW::NR_EW, "1"}, {kolumny::PRZEJAZEW::NUMER_REJ, kAuto}}, 2018);
  DopiszWiersz("PRZEJAZEW",
               {{kolumny::PRZEJAZEW::NR_EW, "2"},
                {kolumny::PRZEJAZEW::NUMER_REJ, kAuto},
                {kolumny::PRZEJAZEW::RODZAJ, 1}},
               2018);
  namespace p = kolumny::PRZEJAZ;
  DopiszWiersz("PRZEJAZ",
               {{p::NR_EW, "1"}, {p::DATA_PRZ, Date::fromYmd(2018, 1, 5)}, {p::WARTOSC, n("60.00")}}, 2018);
  DopiszWiersz("PRZEJAZ",
               {{p::NR_EW, "1"}, {p::DATA_PRZ, Date::fromYmd(2018, 1, 9)}, {p::WARTOSC, n("40.00")}}, 2018);
  DopiszWiersz("PRZEJAZ",
               {{p::NR_EW, "1"}, {p::DATA_PRZ, Date::fromYmd(2018, 2, 9)}, {p::WARTOSC, n("100.00")}}, 2018);
  DopiszWiersz("PRZEJAZ", {{p::NR_EW, "1"}, {p::WARTOSC, n("500.00")}}, 2018);
  DopiszWiersz("PRZEJAZ",
               {{p::NR_EW, "2"}, {p::DATA_PRZ, Date::fromYmd(2018, 2, 9)}, {p::WARTOSC, n("9.00")}}, 2018);
  const auto kwoty = [](const RozliczKosztyPojazdow::Wiersz& w) {
    std::vector<std::string> out;
    for (const Decimal& k : w.kwoty) out.push_back(k.toString(2));
    return out;
  };
  for (const char* log : {"1", ""}) {
    SCOPED_TRACE(*log ? "opened for the log" : "opened from the cost list: the vehicle's general logs");
    const auto w = RozliczKosztyPojazdow(kAuto, log).Przygotuj(true);
    ASSERT_EQ(w[0].kwoty.size(), 5U);
    EXPECT_EQ(kwoty(w[0]), (std::vector<std::string>{"100.00", "150.00", "100.00", "150.00", "100.00"}));
    EXPECT_EQ(kwoty(w[1]), (std::vector<std::string>{"100.00", "20.00", "200.00", "170.00", "70.00"}));
    EXPECT_EQ(RozliczKosztyPojazdow::doZaksiegowania(w[1]), n("70.00"));
  }
}

TEST_P(KosztyPojazdowTest, APostingFillsTheEditorAndTheSavedDocumentIsTheMonthsAmount) {
  platform::host().MiesiacKsiegowy = 5;
  struct Przypadek {
    bool dw;
    std::vector<ScriptedDialogs::Step> pytania;
  };
  const ScriptedDialogs::Step ksiegowac{DialogKind::Pytanie, "Czy chcesz od razu zaksięgować dokument?",
                                        false};
  const ScriptedDialogs::Step drukowac{DialogKind::Pytanie, "Czy chcesz teraz wydrukować dowód wewnętrzny?",
                                       false};
  for (const Przypadek& c : {Przypadek{false, {ksiegowac}}, Przypadek{true, {drukowac, ksiegowac}}}) {
    const bool dw = c.dw;
    SCOPED_TRACE(dw ? "with a proof" : "without a proof");
    RozliczKosztyPojazdow r(kAuto);
    EdycjaWpisu* e = r.ksieguj(n("123.456"), dw, 3);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->title(), "Księgowanie kosztów pojazdu");
    EXPECT_EQ(pole(*e, PoleWpisu::Kontrahent), kKontrahentKosztowPojazdow);
    EXPECT_EQ(pole(*e, PoleWpisu::Opis), "Rozliczenie pojazdu Skoda Octavia KR 12345");
    EXPECT_EQ(pole(*e, PoleWpisu::NumerDokumentu),
              dw ? "DW 1/05/2024" : "Ewidencja kosztów pojazdów marzec 2024");
    e->Pole.get<platform::Field>(PoleWpisu::Konto).enter("201");
    {
      ScriptedDialogs dialogi(c.pytania);
      dialogi.strict();
      ASSERT_TRUE(e->Ok());
    }
  }
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM WPISY WHERE ROK={1}", {2024}));
  std::vector<std::string> zapisane;
  while (q.nastepny()) {
    zapisane.push_back(platform::AllTrim(platform::FieldC(kolumny::WPISY::NUMER_DOK)) + " " +
                       platform::FieldN(kolumny::WPISY::BRUTTO).toString(2) + " " +
                       platform::FieldD(kolumny::WPISY::DATA).toIso());
  }
  EXPECT_EQ(zapisane.size(), 2U);
  EXPECT_EQ(zapisane.front(), "Ewidencja kosztów pojazdów marzec 2024 123.46 2024-05-31");
  EXPECT_EQ(zapisane.back(), "DW 1/05/2024 123.46 2024-05-31");
  EXPECT_TRUE(platform::XqlExists("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3} AND STAN={4}",
                                  {2024, 5, 1, 1}))
      << "the proof written with the document, posted";
}

TEST_P(KosztyPojazdowTest, BeforeTwentyNineteenThePostingIsTheMileageStatementANegativeAmountKeptSigned) {
  utworzRok(2018);
  platform::host().RokKsiegowy = 2018;
  RozliczKosztyPojazdow r(kAuto);
  EdycjaWpisu* e = r.ksieguj(n("-10.005"), false, 3);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->title(), "Księgowanie przejazdów");
  EXPECT_EQ(pole(*e, PoleWpisu::NumerDokumentu), "Zestawienie przebiegu marzec 2018");
  EXPECT_EQ(e->Pole[PoleWpisu::Razem]->PobierzDana().toNumber().toString(2), "-10.01");
  e->Anuluj();
}

TEST_P(KosztyPojazdowTest, APostingIsRefusedForALumpSumMonthOrAZeroAmount) {
  RozliczKosztyPojazdow r(kAuto);
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "Wybierz miesiąc który ma niezerową stawkę przypisu"}});
    dialogi.strict();
    EXPECT_EQ(r.ksieguj(Decimal(), false, 3), nullptr);
  }
  firma().ryczalt = true;
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "Nie można zaksięgować tej pozycji prowadząc Ewidencję Przychodów"}});
    dialogi.strict();
    EXPECT_EQ(r.ksieguj(n("10"), false, 3), nullptr);
  }
}

TEST_P(KosztyPojazdowTest, TheCostListShowsTheChosenVehiclesDocumentsOfTheMonth) {
  DopiszWiersz("POJAZD", {{kolumny::POJAZD::NUMER_REJ, "WX 1"}, {kolumny::POJAZD::NAZWA, "Fiat"}});
  koszt("DZIENNIK", "PAL/1", " KR 12345 ", 3, 10, "100.00");
  koszt("DZIENNIK", "PAL/2", "kr 12345", 3, 11, "100.00");
  koszt("DZIENNIK", "PAL/3", "WX 1", 3, 12, "100.00");
  koszt("DZIENNIK", "PAL/4", kAuto, 4, 12, "100.00");
  auto l = std::make_shared<PlanKosztowPojazdow>();
  ASSERT_TRUE(l->init(nullptr));
  platform::GOkno().adopt(l);
  const auto numery = [&l] {
    std::vector<std::string> w;
    platform::KontekstZbioru wybrany;
    platform::Wybierz(l->WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
      w.push_back(platform::AllTrim(platform::FieldC(kolumny::PKPIR::NUMER_DOK)));
    return w;
  };
  EXPECT_EQ(l->title(), "Ewidencja kosztów pojazdów [Skoda Octavia KR 12345 marzec]");
  EXPECT_EQ(numery(), (std::vector<std::string>{"PAL/1"}))
      << "blanks around the number match, letter case does not";
  l->Filtruj(4);
  EXPECT_EQ(numery(), (std::vector<std::string>{"PAL/4"}));
  l->pojazd->UstawDana(Value("WX 1"));
  l->setInputFocus();
  EXPECT_EQ(l->title(), "Ewidencja kosztów pojazdów [Fiat WX 1 kwiecień]");
  EXPECT_EQ(numery(), (std::vector<std::string>{}));
  l->Filtruj(3);
  EXPECT_EQ(numery(), (std::vector<std::string>{"PAL/3"}));
}

TEST_P(KosztyPojazdowTest, WithoutAVehicleTheCostListOpensTheVehicleEditor) {
  {
    platform::KontekstZbioru t;
    ASSERT_TRUE(t.otworz("POJAZD"));
    platform::GoTop();
    ASSERT_TRUE(platform::UsunRekord());
  }
  EXPECT_FALSE(PolePojazdu::istniejePojazd());
  auto l = std::make_shared<PlanKosztowPojazdow>();
  EXPECT_FALSE(l->init(nullptr));
  ASSERT_NE(l->nowyPojazd, nullptr);
  EXPECT_EQ(l->nowyPojazd->title(), "Nowy pojazd");
}

TEST_P(KosztyPojazdowTest, AVehicleTheYearUsesIsNotDeletedFromItsField) {
  auto l = std::make_shared<PlanKosztowPojazdow>();
  ASSERT_TRUE(l->init(nullptr));
  const auto usun = [&l] {
    l->pojazd->otworzListe();
    platform::Window* lista = platform::GOkno().active();
    ASSERT_NE(lista, nullptr);
    lista->button("Usuń").press();
    if (!lista->isDestroyed()) lista->destroy();
  };
  const struct {
    const char* tabela;
    const platform::Column& numerRej;
    const char* powod;
  } uzycia[] = {{"PRZEJAZEW", kolumny::PRZEJAZEW::NUMER_REJ, "ma ewidencję przebiegu w roku 2024"},
                {"PRZEJAZ", kolumny::PRZEJAZ::NUMER_REJ, "ma zapisane przejazdy w roku 2024"},
                {"DZIENNIK", d::NUMER_REJ, "ma zaksięgowane dokumenty w roku 2024"},
                {"WPISY", kolumny::WPISY::NUMER_REJ, "ma wprowadzane dokumenty w roku 2024"}};
  for (const auto& u : uzycia) {
    DopiszWiersz(u.tabela, {{u.numerRej, kAuto}});
    {
      ScriptedDialogs dialogi(
          {{DialogKind::Niepowodzenie,
            std::string("Nie można usunąć pojazdu KR 12345, ponieważ ") + u.powod + "."}});
      dialogi.strict();
      usun();
    }
    EXPECT_TRUE(platform::XqlExists("FROM POJAZD WHERE NUMER_REJ={1}", {kAuto})) << u.tabela;
    platform::KontekstZbioru q;
    ASSERT_TRUE(
        q.zapytanie(std::string("FROM ") + u.tabela + " WHERE ROK={1} AND NUMER_REJ={2}", {2024, kAuto}));
    ASSERT_TRUE(platform::RecLock());
    ASSERT_TRUE(platform::UsunRekord());
  }
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć pojazd KR 12345?", false}});
    dialogi.strict();
    usun();
  }
  EXPECT_TRUE(platform::XqlExists("FROM POJAZD WHERE NUMER_REJ={1}", {kAuto}));
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć pojazd KR 12345?", true}});
    dialogi.strict();
    usun();
  }
  EXPECT_FALSE(platform::XqlExists("FROM POJAZD WHERE NUMER_REJ={1}", {kAuto}));
  EXPECT_TRUE(l->isDestroyed()) << "the last vehicle deleted, the cost list closes itself";
}

// A vehicle's number names it in the year's documents and logs: renamed, they would belong to no vehicle
// and its cost list and settlement would come out empty. The number of a vehicle in use stays; its other
// fields, and the number of one nothing uses, may change.
TEST_P(KosztyPojazdowTest, AVehicleTheYearUsesKeepsItsNumber) {
  const auto zmien = [](const char* numer, const char* nazwa) {
    platform::KontekstZbioru t;
    EXPECT_TRUE(t.otworz("POJAZD"));
    platform::GoTop();
    auto e = std::make_shared<EdycjaPojazdu>("Edycja pojazdu", t.obszar(), platform::RecNo());
    e->Pole.get<platform::Field>(EdycjaPojazdu::kNumer).enter(numer);
    e->Pole.get<platform::Field>(EdycjaPojazdu::kNazwa).enter(nazwa);
    return e->Ok();
  };
  const auto pojazd = [] {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM POJAZD WHERE NUMER_REJ<>''", {})) return std::string();
    return platform::AllTrim(platform::FieldC(kolumny::POJAZD::NUMER_REJ)) + " " +
           platform::AllTrim(platform::FieldC(kolumny::POJAZD::NAZWA));
  };
  koszt("DZIENNIK", "PAL/1", kAuto, 3, 10, "100.00");
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie,
                              "Nie można zmienić numeru rejestracyjnego pojazdu KR 12345, ponieważ ma "
                              "zaksięgowane dokumenty w roku 2024"}});
    dialogi.strict();
    EXPECT_FALSE(zmien("KR 54321", "Skoda Superb"));
  }
  EXPECT_EQ(pojazd(), "KR 12345 Skoda Octavia");
  ASSERT_TRUE(zmien(kAuto, "Skoda Superb"));
  EXPECT_EQ(pojazd(), "KR 12345 Skoda Superb");
  EXPECT_EQ(RozliczKosztyPojazdow(kAuto).Przygotuj(true)[2].kwoty[0], n("100.00"));

  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_REJ={2}", {2024, kAuto}));
  ASSERT_TRUE(platform::RecLock());
  ASSERT_TRUE(platform::UsunRekord());
  q.zamknij();
  ASSERT_TRUE(zmien("KR 54321", "Skoda Superb"));
  EXPECT_EQ(pojazd(), "KR 54321 Skoda Superb");
}

KSIEGI_BOTH_BACKENDS(KosztyPojazdowTest);

}  // namespace
}  // namespace ksiegi::testy
