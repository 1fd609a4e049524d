// The JPK rule tables against the published field lists: per register and transaction type, which
// fields of the records each document column feeds and which parts of the file the document enters,
// by the file of each year and, within a file, by the receipt date where the structure changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ksiegi/entry/vat/IstotnoscJpk.h"
#include "ksiegi/entry/vat/PozycjaStawkiVAT.h"
#include "ksiegi/entry/vat/PozycjaStawkiVATBezOdliczen.h"
#include "platform/core/PlikiRdzenia.h"
#include "platform/data/DataDictionary.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/Window.h"

namespace ksiegi {
namespace {

namespace K = kolumny::DZIENNIK;

using platform::Date;

// The field codes of a column's reasons ("K_19: ..." gives "K_19"), in order.
std::vector<std::string> Pola(const IstotnoscJpk::Odpowiedz& o, const std::string& kolumna) {
  // A column without a row gives an empty list, just like a row without reasons. A reason without
  // a colon is kept whole, because find then returns npos.
  std::vector<std::string> pola;
  if (const auto* w = o.wiersz(kolumna)) {
    for (const std::string& p : w->powody) pola.push_back(p.substr(0, p.find(':')));
  }
  return pola;
}

// The tests point the host at different core folders and years, so what IstotnoscJpk remembers is
// dropped before and after each test; otherwise rules loaded by one test could answer in the next.
class IstotnoscJpkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No test here creates this folder, so the rules come from the files built into the library
    // unless a test sets a folder of its own.
    platform::host().KatalogRdzenia =
        (std::filesystem::temp_directory_path() / "istotnosc-jpk-brak").string() + "/";
    IstotnoscJpk::zapomnij();
  }
  void TearDown() override { IstotnoscJpk::zapomnij(); }
  platform::HostScope host_;
};

// The years sit at the edges of each file's span: 2020 and 2021 share one file, 2022 and 2025 the
// next, and 2026 and 2030 the last.
TEST_F(IstotnoscJpkTest, TheFileFollowsTheYear) {
  struct {
    int rok;
    const char* plik;
  } lata[] = {{2017, "Jpk/JPK_VAT_3.text"}, {2019, "Jpk/JPK_VAT_3.text"}, {2020, "Jpk/JPK_V7M_1.text"},
              {2021, "Jpk/JPK_V7M_1.text"}, {2022, "Jpk/JPK_V7M_2.text"}, {2025, "Jpk/JPK_V7M_2.text"},
              {2026, "Jpk/JPK_V7M_3.text"}, {2030, "Jpk/JPK_V7M_3.text"}};
  for (const auto& r : lata) {
    EXPECT_EQ(IstotnoscJpk::plik(r.rok), r.plik);
    EXPECT_NE(IstotnoscJpk::macierz(r.rok), nullptr) << r.rok;  // the files the library carries all load
  }
}

// Registers: 1 sales, 3 a purchase of fixed assets, 6 another purchase. Types: 0 domestic, 1 WDT or
// WNT, 2 the buyer taxed (art. 17 ust. 1 pkt 5), 3 export or import of goods, 4 and 6 outside the
// country, 5 WNT of a means of transport, 7 import of services, 9 the buyer taxed (pkt 7 or 8), 10 WNT
// of motor fuels, 12 stocktaking, 13 cash-register refund, 14 and 15 input-VAT corrections, 16 import
// under art. 33a, 17 and 18 art. 89b corrections, 19 import of services under art. 28b, 20 split
// payment, 21 OSS.
struct Przypadek {
  // rok picks the rule file and data the structure within it, so two rows of the same year can
  // expect different fields. An empty pola means that the column feeds no field.
  int rok;
  Date data;
  int rejestr, typ;
  const char* kolumna;
  std::vector<std::string> pola;
};

// Both dates lie well away from the days on which the structure changes (1 October 2020 and 1
// February 2026).
const Date k2024 = Date::fromYmd(2024, 5, 10);
const Date k2019 = Date::fromYmd(2019, 5, 10);

// Lists are compared as vectors, so the order of the fields counts as well as their presence. A
// mismatch is reported with its row and the loop goes on.
TEST_F(IstotnoscJpkTest, ColumnsFeedTheFieldsOfThePublishedLists) {
  // Read a row as year, receipt date, register, type, column, fields. For example, {2024, k2024,
  // 6, 5, "VAT22", ...} is a purchase of type 5 whose VAT feeds one field on the purchase side,
  // K_43, and two others, K_24 and K_38.
  const Przypadek przypadki[] = {
      // JPK_V7M(2): sales.
      {2024, k2024, 1, 0, "NETTO22", {"K_19"}},
      {2024, k2024, 1, 0, "VAT22", {"K_20"}},
      {2024, k2024, 1, 20, "NETTO07", {"K_17"}},
      {2024, k2024, 1, 0, "VAT03", {"K_16"}},
      {2024, k2024, 1, 0, "NETTO0", {"K_13"}},
      {2024, k2024, 1, 0, "NETTOZWOL", {"K_10"}},
      {2024, k2024, 1, 0, "NETTO81", {"K_19"}},
      {2024, k2024, 1, 0, "NETTO12", {}},
      {2024, k2024, 1, 0, "BEZODL", {}},
      {2024, k2024, 1, 1, "NETTO0", {"K_21"}},
      {2024, k2024, 1, 1, "NETTO22", {}},
      {2024, k2024, 1, 3, "NETTO0", {"K_22"}},
      {2024, k2024, 1, 4, "NETTO_NP", {"K_11"}},
      {2024, k2024, 1, 6, "NETTO_NP", {"K_11", "K_12"}},
      {2024, k2024, 1, 9, "NETTO_NP", {"K_31"}},
      {2024, k2024, 1, 12, "VAT22", {"K_36"}},
      {2024, k2024, 1, 13, "VAT07", {"K_37"}},
      // JPK_V7M(2): purchases, with the sales side of the types the buyer settles.
      {2024, k2024, 6, 0, "NETTO22", {"K_42"}},
      {2024, k2024, 6, 0, "VAT12", {"K_43"}},
      {2024, k2024, 3, 0, "NETTO07", {"K_40"}},
      {2024, k2024, 3, 3, "VAT22", {"K_41"}},
      {2024, k2024, 6, 0, "NETTO0", {}},
      {2024, k2024, 6, 0, "NETTOZWOL", {}},
      {2024, k2024, 6, 1, "NETTO22", {"K_23", "K_42"}},
      {2024, k2024, 3, 1, "VAT07", {"K_24", "K_41"}},
      {2024, k2024, 6, 5, "VAT22", {"K_24", "K_38", "K_43"}},
      {2024, k2024, 6, 10, "VAT22", {"K_24", "K_39", "K_43"}},
      {2024, k2024, 6, 16, "NETTO22", {"K_25", "K_42"}},
      {2024, k2024, 6, 7, "VAT22", {"K_28", "K_43"}},
      {2024, k2024, 6, 19, "NETTO22", {"K_29", "K_42"}},
      {2024, k2024, 6, 2, "VAT22", {"K_33", "K_43"}},
      {2024, k2024, 6, 9, "NETTO22", {"K_34", "K_42"}},
      {2024, k2024, 3, 14, "VAT22", {"K_44"}},
      {2024, k2024, 6, 15, "VAT22", {"K_45"}},
      {2024, k2024, 6, 17, "VAT22", {"K_46"}},
      {2024, k2024, 6, 18, "VAT07", {"K_47"}},
      {2024, k2024, 6, 21, "NETTO22", {}},
      // JPK_VAT(3).
      {2019, k2019, 1, 0, "NETTO22", {"K_19"}},
      {2019, k2019, 1, 9, "NETTO_NP", {"K_37"}},
      {2019, k2019, 1, 12, "VAT22", {"K_33"}},
      {2019, k2019, 1, 13, "VAT22", {"K_34"}},
      {2019, k2019, 6, 0, "NETTO22", {"K_45"}},
      {2019, k2019, 3, 0, "VAT22", {"K_44"}},
      {2019, k2019, 6, 2, "NETTO22", {"K_31", "K_45"}},
      {2019, k2019, 6, 9, "VAT22", {"K_39", "K_46"}},
      {2019, k2019, 6, 5, "VAT22", {"K_24", "K_35", "K_46"}},
      {2019, k2019, 6, 10, "VAT22", {"K_24", "K_36", "K_46"}},
      {2019, k2019, 3, 14, "VAT22", {"K_47"}},
      {2019, k2019, 6, 18, "VAT22", {"K_50"}},
      // 2020: JPK_VAT(3) until September, JPK_V7M(1) from October, by the receipt date.
      {2020, Date::fromYmd(2020, 9, 30), 6, 0, "NETTO22", {"K_45"}},
      {2020, Date::fromYmd(2020, 10, 1), 6, 0, "NETTO22", {"K_42"}},
      {2020, Date::fromYmd(2020, 9, 30), 1, 9, "NETTO_NP", {"K_37"}},
      {2020, Date::fromYmd(2020, 10, 1), 1, 9, "NETTO_NP", {"K_31"}},
      {2021, Date::fromYmd(2021, 3, 1), 6, 18, "VAT22", {"K_47"}},
      // 2026: JPK_V7M(2) until January, JPK_V7M(3) from February, with the same fields.
      {2026, Date::fromYmd(2026, 1, 31), 6, 0, "VAT22", {"K_43"}},
      {2026, Date::fromYmd(2026, 2, 1), 6, 1, "VAT22", {"K_24", "K_43"}},
  };
  for (const auto& p : przypadki) {
    // zapytaj takes the type before the register, the reverse of the table's order. Both are int,
    // so a swap would compile without complaint.
    auto o = IstotnoscJpk::zapytaj(p.typ, p.rejestr, p.data, p.rok);
    // Stops the test here, since the next check dereferences the answer.
    ASSERT_TRUE(o) << p.rok;
    EXPECT_EQ(Pola(*o, p.kolumna), p.pola)
        << p.rok << " " << p.data << " rejestr " << p.rejestr << " typ " << p.typ << " " << p.kolumna;
  }
}

// Rows with both parts false still expect an answer: a document that enters neither part is a
// different result from having no matrix.
TEST_F(IstotnoscJpkTest, TheDocumentEntersThePartsOfTheFile) {
  struct {
    int rok, rejestr, typ;
    bool sprzedaz, zakup;
  } przypadki[] = {
      {2024, 1, 0, true, false},   {2024, 1, 20, true, false}, {2024, 6, 0, false, true},
      {2024, 3, 3, false, true},   {2024, 6, 1, true, true},   {2024, 3, 5, true, true},
      {2024, 6, 19, true, true},   {2024, 6, 14, false, true}, {2024, 1, 21, false, false},
      {2024, 1, 23, false, false}, {2024, 0, 0, false, false}, {2024, 6, 4, false, false},
      {2019, 1, 0, true, false},   {2019, 6, 10, true, true},  {2019, 6, 0, false, true},
  };
  for (const auto& p : przypadki) {
    auto o = IstotnoscJpk::zapytaj(p.typ, p.rejestr, Date::fromYmd(p.rok, 4, 1), p.rok);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->sprzedaz, p.sprzedaz) << p.rok << " " << p.rejestr << " " << p.typ;
    EXPECT_EQ(o->zakup, p.zakup) << p.rok << " " << p.rejestr << " " << p.typ;
  }
}

// The table test cuts reasons at the colon; this one compares the whole text, once for a 2024 sale
// and once for a 2019 purchase. Each list must hold exactly one reason.
TEST_F(IstotnoscJpkTest, AReasonIsTheFieldWithItsPublishedDescription) {
  auto o = IstotnoscJpk::zapytaj(0, 1, k2024, 2024);
  ASSERT_TRUE(o && o->wiersz("NETTO22"));
  EXPECT_EQ(o->wiersz("NETTO22")->powody,
            std::vector<std::string>{
                "K_19: Wysokość podstawy opodatkowania z tytułu dostawy towarów oraz świadczenia "
                "usług na terytorium kraju, opodatkowanych stawką 22% albo 23%"});
  auto stary = IstotnoscJpk::zapytaj(0, 6, k2019, 2019);
  EXPECT_EQ(
      stary->wiersz("VAT22")->powody,
      std::vector<std::string>{"K_46: Kwota podatku naliczonego – Nabycie towarów i usług pozostałych"});
}

// The rule files name document columns at run time: every input column and every amount a rule asks
// for is a column of the document tables and of the VAT register's work table, and the editor hands
// the inputs under the names the files expect.
TEST_F(IstotnoscJpkTest, EveryColumnTheRuleFilesNameIsInTheDictionary) {
  // Names are sorted on both sides because their order in the file does not matter. The values
  // passed to wejscie are arbitrary; just the names are used.
  std::vector<std::string> wejscie;
  for (const auto& [nazwa, wartosc] : IstotnoscJpk::wejscie(0, 1, k2024)) wejscie.push_back(nazwa);
  std::sort(wejscie.begin(), wejscie.end());
  // One year for each of the four rule files.
  for (int rok : {2019, 2021, 2024, 2026}) {
    const std::string plik = IstotnoscJpk::plik(rok);
    SCOPED_TRACE(plik);
    const auto tekst = platform::WbudowanyPlikRdzenia(plik);
    ASSERT_TRUE(tekst);
    std::vector<std::string> wejscia;
    std::set<std::string> kolumny;
    std::istringstream linie{std::string(*tekst)};
    // Splits each line on white space. An INPUT line gives all its further words; a REQUIRE line
    // gives its second word, so REQUIRE NETTO22 followed by a text adds NETTO22. JPK_SPRZ and
    // JPK_ZAK are skipped because they name parts of the file, not columns.
    for (std::string linia; std::getline(linie, linia);) {
      std::istringstream slowa(linia);
      std::string slowo;
      slowa >> slowo;
      if (slowo == "INPUT") {
        for (std::string nazwa; slowa >> nazwa;) wejscia.push_back(nazwa);
      } else if (slowo == "REQUIRE" && slowa >> slowo && slowo != "JPK_SPRZ" && slowo != "JPK_ZAK") {
        kolumny.insert(slowo);
      }
    }
    std::sort(wejscia.begin(), wejscia.end());
    // Equal vectors also mean equal counts, so an input named twice in a file would fail here.
    EXPECT_EQ(wejscia, wejscie);
    // Guards the loop below from passing on an almost empty set if the parsing stopped matching.
    // It must come before the inputs are added, or they would raise the count.
    EXPECT_GT(kolumny.size(), 10U);
    kolumny.insert(wejscia.begin(), wejscia.end());
    for (const char* tabela : {"WPISY", "DZIENNIK", "EWIDVAT"}) {
      const platform::TableDef* t = platform::DataDictionary::instance().table(tabela);
      ASSERT_NE(t, nullptr) << tabela;
      for (const std::string& nazwa : kolumny) EXPECT_NE(t->column(nazwa), nullptr) << tabela << "." << nazwa;
    }
  }
}

// This overload takes no year, so the host's accounting year has to be set before each call. The
// same register and type then give K_45 under 2019 and K_42 under 2024.
TEST_F(IstotnoscJpkTest, TheMatrixFollowsTheAccountingYearInForce) {
  platform::host().RokKsiegowy = 2019;
  auto w2019 = IstotnoscJpk::zapytaj({{"TYP_FAKT", 0}, {"REJESTR", 6}, {"DATA_OTRZ", k2019}});
  platform::host().RokKsiegowy = 2024;
  auto w2024 = IstotnoscJpk::zapytaj({{"TYP_FAKT", 0}, {"REJESTR", 6}, {"DATA_OTRZ", k2024}});
  ASSERT_TRUE(w2019 && w2024);
  EXPECT_EQ(Pola(*w2019, "NETTO22"), std::vector<std::string>{"K_45"});
  EXPECT_EQ(Pola(*w2024, "NETTO22"), std::vector<std::string>{"K_42"});
}

// Covers both outcomes for a file in the core folder: one that loads replaces the built-in rules,
// and one that does not load gives no answer instead of falling back to them.
TEST_F(IstotnoscJpkTest, TheCoreFoldersFileIsReadAndOneThatDoesNotLoadGivesNoAnswer) {
  const auto rdzen = std::filesystem::temp_directory_path() / "istotnosc-jpk-rdzen";
  std::filesystem::create_directories(rdzen / "Jpk");
  platform::host().KatalogRdzenia = rdzen.string() + "/";
  // The rule has no condition and requires the sales part alone. The stream is a temporary, so the
  // file is closed at the end of the statement, before anything reads it.
  std::ofstream(rdzen / "Jpk" / "JPK_V7M_2.text") << "INPUT REJESTR\nRULE 1\n  REQUIRE JPK_SPRZ \"s\"\n";
  std::ofstream(rdzen / "Jpk" / "JPK_V7M_3.text") << "to nie są reguły\n";
  auto wlasny = IstotnoscJpk::zapytaj(0, 1, k2024, 2024);
  ASSERT_TRUE(wlasny);
  EXPECT_TRUE(wlasny->sprzedaz);
  // The built-in file has a NETTO22 row for this same document, so its absence shows that the
  // folder's file was used.
  EXPECT_EQ(wlasny->wiersz("NETTO22"), nullptr);
  EXPECT_FALSE(IstotnoscJpk::zapytaj(0, 1, Date::fromYmd(2026, 3, 1), 2026));
  EXPECT_EQ(IstotnoscJpk::macierz(2026), nullptr);
  std::filesystem::remove_all(rdzen);
}

// Works on an answer built by hand, so no rule file takes part.
TEST_F(IstotnoscJpkTest, APositionShowsTheReasonsOfItsOwnColumns) {
  IstotnoscJpk::Odpowiedz o;
  // NETTO22 appears twice to show that the first row wins and the later one is left out.
  o.wiersze = {{"JPK_SPRZ", {"s"}},
               {"NETTO22", {"K_19", "drugi"}},
               {"VAT07", {"K_18"}},
               {"NETTO07", {"K_17"}},
               {"NETTO22", {"pominięty"}}};
  // VAT22 has no row here, so the VAT text is empty and the gross text equals the net text,
  // without a joining plus sign. Several reasons of one column are joined by line breaks.
  auto tylkoNetto = IstotnoscJpk::pozycja(o, "NETTO22", "VAT22");
  EXPECT_EQ(tylkoNetto.netto, "K_19\r\ndrugi");
  EXPECT_FALSE(tylkoNetto.vat);
  EXPECT_EQ(tylkoNetto.brutto, "K_19\r\ndrugi");
  auto oba = IstotnoscJpk::pozycja(o, "NETTO07", "VAT07");
  EXPECT_EQ(oba.brutto, "K_17\r\n + \r\nK_18");
  // An empty column name matches no row, and the gross text is then the VAT's alone.
  auto tylkoVat = IstotnoscJpk::pozycja(o, "", "VAT07");
  EXPECT_FALSE(tylkoVat.netto);
  EXPECT_EQ(tylkoVat.brutto, "K_18");
  auto zadna = IstotnoscJpk::pozycja(o, "NETTO03", "VAT03");
  EXPECT_FALSE(zadna.netto || zadna.vat || zadna.brutto);
}

// The field's lines: 23%, 8%, exempt (no VAT input), not subject (-2) and without deduction.
struct Linie {
  Linie() {
    // A null netto leaves the line on the column of its own code. The control is added to the
    // drawing area, so the pointers kept below are good for as long as the window lives.
    auto stawka = [&](int kod, const platform::Column* netto = nullptr,
                      bool vat = true) -> PozycjaStawkiVAT& {
      PozycjaStawkiVAT::Ustawienia u;
      u.nVAT = kod;
      u.dData = k2024;
      u.cFieldNetto = netto;
      u.lFieldVat = vat;
      u.cOpis = "Stawka";
      return area.add<PozycjaStawkiVAT>(platform::Point{0, 0}, u);
    };
    s22 = &stawka(22);
    s7 = &stawka(7);
    // Codes -1 and -2 are not among the rate slots that have columns of their own, so the net
    // column is given explicitly.
    zw = &stawka(-1, &K::NETTOZWOL, false);
    np = &stawka(-2, &K::NETTO_NP, false);
    bez = &area.add<PozycjaStawkiVATBezOdliczen>(platform::Point{0, 0});
    wszystkie = {s22, s7, zw, np, bez};
  }
  platform::Window window{nullptr, {500, 300}, "VAT"};
  // Must stay declared after window: members are initialised in declaration order and this
  // reference is taken from it.
  platform::DrawingArea& area = window.drawingArea();
  PozycjaStawkiVAT *s22, *s7, *zw, *np;
  PozycjaStawkiVATBezOdliczen* bez;
  std::vector<PozycjaPolaStawek*> wszystkie;
};

// Uses the same three names that the rule files declare as their inputs.
platform::DECISIONMATRIX::Dane Dane(int typ, int rejestr, Date data) {
  return {{"TYP_FAKT", typ}, {"REJESTR", rejestr}, {"DATA_OTRZ", data}};
}

// Colour values expected on an input that the file needs and on one that it does not. An input
// that was never coloured answers nil instead.
const platform::Value kWyrozniony(1), kPrzygaszony(8);

// Marks the same lines twice, first for a domestic sale and then for a purchase of type 1, so it
// also shows that a later call replaces the marks of an earlier one.
TEST_F(IstotnoscJpkTest, TheLinesShowWhatTheFileNeedsOfThem) {
  Linie l;
  auto w = IstotnoscJpk::podswietlIstotnePola(l.wszystkie, Dane(0, 1, k2024), 0, 2024);
  EXPECT_TRUE(w.wynik && w.lSprzedaz && !w.lZakup);
  EXPECT_EQ(l.s22->oNetto->kolorTekstu(), kWyrozniony);
  EXPECT_EQ(l.s22->oNetto->helpLink().substr(0, 5), "K_19:");
  // The gross input has no column of its own; its help joins the net and VAT texts in the same
  // form as pozycja gives.
  EXPECT_EQ(l.s22->oBrutto->helpLink(), l.s22->oNetto->helpLink() + "\r\n + \r\n" + l.s22->oVAT->helpLink());
  EXPECT_EQ(l.zw->oNetto->helpLink().substr(0, 5), "K_10:");
  EXPECT_TRUE(l.np->oNetto->kolorTekstu().isNil());  // not subject: never coloured
  EXPECT_TRUE(l.bez->oNetto->kolorTekstu().isNil());

  // A purchase of goods within the EU: both parts; the VAT feeds the sales and the purchase field.
  w = IstotnoscJpk::podswietlIstotnePola(l.wszystkie, Dane(1, 6, k2024), 1, 2024);
  EXPECT_TRUE(w.wynik && w.lSprzedaz && w.lZakup);
  // The VAT of this type has two reasons, K_24 first and K_43 on a later line of the same help
  // text.
  EXPECT_EQ(l.s7->oVAT->helpLink().substr(0, 5), "K_24:");
  EXPECT_NE(l.s7->oVAT->helpLink().find("\r\nK_43:"), std::string::npos);
  // The exempt line was highlighted by the first call; now it is dimmed and its help text is
  // emptied.
  EXPECT_EQ(l.zw->oNetto->kolorTekstu(), kPrzygaszony);
  EXPECT_EQ(l.zw->oNetto->helpLink(), "");
  // A line made without a VAT input has no gross input either, so code that marks lines must allow
  // for null here.
  EXPECT_EQ(l.zw->oBrutto, nullptr);
}

// For register 1 and type 21 the 2024 rules put the document in neither part, so lSprzedaz being
// true shows that the answer did not come from them.
TEST_F(IstotnoscJpkTest, AnOssDocumentHighlightsEverythingWithoutAskingTheMatrix) {
  Linie l;
  auto w = IstotnoscJpk::podswietlIstotnePola(l.wszystkie, Dane(21, 1, k2024), 21, 2024);
  EXPECT_TRUE(w.wynik && w.lSprzedaz && !w.lZakup);
  // Includes the not-subject line, which stays uncoloured for an ordinary sale. Help texts are
  // empty because there are no reasons to show.
  for (PozycjaStawkiVAT* p : {l.s22, l.s7, l.zw, l.np}) {
    EXPECT_EQ(p->oNetto->kolorTekstu(), kWyrozniony);
    EXPECT_EQ(p->oNetto->helpLink(), "");
  }
}

// The file in the folder does not load, which must not shut the document out: both parts answer
// true, and wynik is false to tell this from a real answer.
TEST_F(IstotnoscJpkTest, WithoutAMatrixTheDocumentCountsInBothPartsAndNothingChanges) {
  const auto rdzen = std::filesystem::temp_directory_path() / "istotnosc-jpk-zly";
  std::filesystem::create_directories(rdzen / "Jpk");
  platform::host().KatalogRdzenia = rdzen.string() + "/";
  std::ofstream(rdzen / "Jpk" / "JPK_V7M_2.text") << "RULE\n";
  Linie l;
  auto w = IstotnoscJpk::podswietlIstotnePola(l.wszystkie, Dane(0, 1, k2024), 0, 2024);
  EXPECT_FALSE(w.wynik);
  EXPECT_TRUE(w.lSprzedaz && w.lZakup);
  // With the built-in rules the same sale colours this input, so nil proves that the lines were
  // left alone.
  EXPECT_TRUE(l.s22->oNetto->kolorTekstu().isNil());
  std::filesystem::remove_all(rdzen);
}

}  // namespace
}  // namespace ksiegi
