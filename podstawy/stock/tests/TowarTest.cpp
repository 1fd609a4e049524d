// Goods: units of measure in names, prices per main unit, lookups, synchronisation with the online
// catalogue and the goods search window (the stock module's catalogue window is a stand-in here).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/KartotekaTowarow.h"
#include "platform/ports/KartotekaTowarowInternetowychZmien.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/Button.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Przegladarka.h"
#include "podstawy/dictionary/MAGAZYN.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/stock/FunkcjeMagazynu.h"
#include "podstawy/stock/Towar.h"
#include "podstawy/stock/WyszukajTowar.h"
#include "podstawy/stock/tests/OknaMagazynu.h"

namespace podstawy {
namespace {

using platform::testing::Pola;

using platform::Decimal;
using platform::DialogKind;
using platform::Value;
using platform::Window;

using platform::testing::n;
// Builds the result the unit functions give: an array of a decimal amount and a unit text. The
// amount is parsed from text, so 2.5 or 0.66 is exact and passes through no binary fraction.
Value para(const char* liczba, const char* tekst) { return Value(platform::Array{n(liczba), tekst}); }

TEST(Towar, QuantitiesAndUnitsInNames) {
  // The names cover the parsing rules. The first quantity with a unit wins, so "2 KG I 400 G"
  // gives 2 KG, and the 050CS of a product name is passed over. A lower-case x multiplies, 4x85g
  // being 4 x 85 = 340 G, while a capital X gives no result. A decimal comma is read as a point,
  // and the unit comes back in capitals.
  const struct {
    const char* nazwa;
    // Nil means that no quantity was recognised: no number, a number without a unit, or a unit
    // that is not known, such as mm.
    Value wynik;
  } przypadki[] = {
      {"KARATE ZEON 050CS 100 ML SUMIN", para("100", "ML")},
      {"KARATE ZEON 050CS 2,5 ML SUMIN", para("2.5", "ML")},
      {"KARATE ZEON 050SC 5 ml SUMIN", para("5", "ML")},
      {"KARBID GRANULOWANY 0,5 kg", para("0.5", "KG")},
      {"KARMA DLA KOTA BASIL KONS. 400 g DRUB", para("400", "G")},
      {"KARMA DLA KOTA TROPI 100g SASZETKA", para("100", "G")},
      {"KARMA DLA KOTA WHISKAS SAS. DELICE 4x85g", para("340", "G")},
      {"KARMA DLA PSA BASIL WOYOWINA 1240g", para("1240", "G")},
      {"KLEJ SOLARZ TUBA 0,1 L", para("0.1", "L")},
      {"100g jabłka", para("100", "G")},
      {"WORKI 2 KG I 400 G", para("2", "KG")},
      {"KLOCKI 3 SZTUKI", para("3", "SZTUKI")},
      {"TAŚMA 5ml", para("5", "ML")},
      {"TAŚMA 5cm", para("5", "CM")},
      {"KABEL 5m", para("5", "M")},
      {"KABEL 5mm", Value()},
      {"PUSZKI 4X85G", Value()},
      {"PUSZKI 4x85G", para("340", "G")},
      {"WODA MINERALNA 6x1,5 L", para("9", "L")},
      {"SOK 2x0,33 L", para("0.66", "L")},
      {"BEZ ILOŚCI", Value()},
      {"OSTATNIE 100", Value()},
      {"", Value()},
  };
  for (const auto& p : przypadki) {
    // The name goes into the failure message, since the rows of the table share one expectation.
    SCOPED_TRACE(p.nazwa);
    EXPECT_EQ(Towar::znajdzJednostekMiary(p.nazwa), p.wynik);
  }
  // 100.00 for 100 ML is 1.00 for a millilitre, and 1000 ML make a litre, which gives 1000 per l.
  // The unit SZT. says nothing about size, so the quantity comes from the name.
  EXPECT_EQ(Towar::cenaZaJednostkeGlowna(n("100"), "SZT.", "KARATE ZEON 050CS 100 ML SUMIN"),
            para("1000", "l"));
  EXPECT_EQ(Towar::cenaZaJednostkeGlowna(n("2.5"), "SZT.", "KARATE ZEON 050CS 2,5 ML SUMIN"),
            para("1000", "l"));
  // The pack holds 6 x 1.5 = 9 litres, and 18 / 9 = 2 per litre.
  EXPECT_EQ(Towar::cenaZaJednostkeGlowna(n("18"), "SZT.", "WODA MINERALNA 6x1,5 L"), para("2", "l"))
      << "a decimal comma in a pack of bottles";
  // Here the unit of sale is a measure itself, so the name is not needed and X may stand in its
  // place. Spaces around the unit are ignored.
  EXPECT_EQ(Towar::cenaZaJednostkeGlowna(n("7"), " kg ", "X"), para("7", "kg"));
  // The price is for one gram, so it is multiplied by 1000: 0.02 x 1000 = 20 per kg. For the
  // centimetre in the next check the factor is 100, and 0.5 becomes 50 per m.
  EXPECT_EQ(Towar::cenaZaJednostkeGlowna(n("0.02"), "G", "X"), para("20", "kg"));
  EXPECT_EQ(Towar::cenaZaJednostkeGlowna(n("0.5"), "CM", "X"), para("50", "m"));
  // 3 SZTUKI is a quantity for znajdzJednostekMiary, but pieces have no main unit to convert to,
  // so there is no price.
  EXPECT_TRUE(Towar::cenaZaJednostkeGlowna(n("5"), "SZT.", "KLOCKI 3 SZTUKI").isNil());
  EXPECT_TRUE(Towar::cenaZaJednostkeGlowna(n("5"), "SZT.", "BEZ ILOŚCI").isNil());
  EXPECT_TRUE(Towar::cenaZaJednostkeGlowna(n("5"), "SZT.", "WORKI 0 KG").isNil()) << "no division by 0";
}

// Registered at namespace scope, so the goods window exists by name for every case of this program
// and no case has to set it up. The search opens it by the port's class name.
const platform::ClassRegistrar kKartoteka{platform::ClassDef(platform::ports::KartotekaTowarow::klasa)
                                              .creates(platform::ports::KartotekaTowarow::nowy, [] {
                                                // A new list over TOWAR is made on each call, so one
                                                // search does not inherit the window or the position
                                                // of an earlier one.
                                                return std::make_shared<testy::ListaTestowa>(
                                                    "KartotekaTowarow", "Kartoteka towarów", "TOWAR",
                                                    kolumny::TOWAR::NAZWA, "Nazwa");
                                              })};

// Adds the company settings to the window fixture. The cases write goods, run a lookup or a
// search, and read the outcome from the host context and from the row shown in the window.
class TowarTest : public testy::OknaMagazynuTest {
 protected:
  // The base class goes first because it decides whether the case is skipped. The settings object
  // is new for each case, so a switch turned on in one does not reach the next.
  void SetUp() override {
    OknaMagazynuTest::SetUp();
    if (!IsSkipped()) platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  }
  // The returned number identifies the row, and the search cases compare it with pokazany().
  static long long dopisz(const char* tabela, const Pola& pola) {
    return platform::testing::DopiszWiersz(tabela, pola);
  }
};

TEST_P(TowarTest, LookupsAndSynchronisation) {
  // Stock 10 with 3 reserved leaves 7 to send. Only the stock and the second price are marked for
  // synchronisation, so the plain price must not be sent even when the company allows it.
  dopisz("TOWAR", {{kolumny::TOWAR::MAGAZYN, "M1"},
                   {kolumny::TOWAR::INDEX, "A"},
                   {kolumny::TOWAR::NAZWA, " Śruba "},
                   {kolumny::TOWAR::EAN13, "5901234123457"},
                   {kolumny::TOWAR::STAN, 10},
                   {kolumny::TOWAR::REZERWA, 3},
                   {kolumny::TOWAR::CENA, 100},
                   {kolumny::TOWAR::CENA2, 90},
                   {kolumny::TOWAR::STAWKAVAT, 22},
                   {kolumny::TOWAR::SYNC_STAN, true},
                   {kolumny::TOWAR::SYNC_CENA2, true}});
  // The second goods differ in both warehouse and index, so a lookup that took the wrong key would
  // show at once.
  dopisz(
      "TOWAR",
      {{kolumny::TOWAR::MAGAZYN, "M2"}, {kolumny::TOWAR::INDEX, "B"}, {kolumny::TOWAR::NAZWA, "Nakrętka"}});
  EXPECT_EQ(FunkcjeMagazynu::nazwaTowaru("M1", "A"), "Śruba");
  EXPECT_EQ(FunkcjeMagazynu::nazwaTowaru("M1", "X"), "");
  // Lookups return the key as stored, padded to the width of the columns: 3 characters for the
  // warehouse and 30 for the index.
  const Value m1a(platform::Array{"M1 ", platform::Fill("A", 30)});
  EXPECT_EQ(Towar::znajdz("5901234123457", "B"), m1a) << "the EAN code wins";
  // An empty EAN code is no search key, and the index is used instead. With neither given the
  // result is nil.
  EXPECT_EQ(Towar::znajdz("", "A"), m1a);
  EXPECT_TRUE(Towar::znajdz().isNil());
  // The registered methods hold a reference to this list, so it is declared before the registrar
  // and is destroyed after it.
  std::vector<std::string> wyslane;
  // The methods only note what they are given, in the order of the calls. The note for the second
  // price includes the VAT rate passed with it; the note for the plain price leaves that argument
  // out.
  const platform::ClassRegistrar kartoteka{
      platform::ClassDef(platform::ports::KartotekaTowarowInternetowychZmien::klasa)
          .classMethod(platform::ports::KartotekaTowarowInternetowychZmien::zmienStanAutomatycznie,
                       [&](const std::string&, const std::string&, const std::string&, bool, Decimal stan) {
                         wyslane.push_back("stan " + stan.toString());
                       })
          .classMethod(platform::ports::KartotekaTowarowInternetowychZmien::zmienCeneAutomatycznie,
                       [&](const std::string&, const std::string&, const std::string&, bool, Decimal c,
                           Decimal) { wyslane.push_back("cena " + c.toString()); })
          .classMethod(platform::ports::KartotekaTowarowInternetowychZmien::zmienCene2Automatycznie,
                       [&](const std::string&, const std::string&, const std::string&, bool, Decimal c,
                           Decimal s) { wyslane.push_back("cena2 " + c.toString() + " " + s.toString()); })};
  platform::KontekstZbioru obszar;
  // The synchronising methods take no arguments and work on the current row, so the goods must be
  // selected before they are called.
  ASSERT_TRUE(obszar.zapytanie("FROM TOWAR WHERE MAGAZYN={1}", {"M1 "}));
  // The order here, stock, price, second price, is the order expected in wyslane.
  auto wszystko = [] {
    Towar::synchronizujStan();
    Towar::synchronizujCene();
    Towar::synchronizujCene2();
  };
  wszystko();
  EXPECT_TRUE(wyslane.empty()) << "the company synchronises nothing";
  // The marks on the goods are not enough: until the company's switches are on, nothing goes out.
  platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::KTISST, true);
  platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::KTISCN, true);
  wszystko();
  // The stock sent is 10 - 3 = 7. The second price is 90.00 x 1.23 = 110.7, while the rate is
  // passed on as its code 22.
  EXPECT_EQ(wyslane, (std::vector<std::string>{"stan 7", "cena2 110.7 22"})) << "net 90.00 sent gross";
  wyslane.clear();
  // Catalogue prices are now taken as gross already, so 90 goes out unchanged.
  platform::host().CenyBrutto = true;
  Towar::synchronizujCene2();
  EXPECT_EQ(wyslane, (std::vector<std::string>{"cena2 90 22"}));
}

TEST_P(TowarTest, SearchWindowShowsTheGoodsAndMakesItsWarehouseCurrent) {
  // The name is stored with spaces around it and is expected without them once this warehouse
  // becomes the current one.
  dopisz("MAGAZYN", {{kolumny::MAGAZYN::MAGAZYN, "M2"},
                     {kolumny::MAGAZYN::OPIS, " Hurtownia "},
                     {kolumny::MAGAZYN::TYP, 2}});
  const long long b = dopisz(
      "TOWAR",
      {{kolumny::TOWAR::MAGAZYN, "M2"}, {kolumny::TOWAR::INDEX, "B"}, {kolumny::TOWAR::NAZWA, "Nakrętka"}});
  // A line of a document that names the goods.
  dopisz("OBROTYT", {{kolumny::OBROTYT::ROK, 2024},
                     {kolumny::OBROTYT::SYMBOL, "FA "},
                     {kolumny::OBROTYT::MAGAZYN, "M2"},
                     {kolumny::OBROTYT::INDEX, "B"}});
  // No goods carry index X, so a search from this line must fail.
  dopisz("OBROTYT", {{kolumny::OBROTYT::ROK, 2024},
                     {kolumny::OBROTYT::SYMBOL, "FA "},
                     {kolumny::OBROTYT::MAGAZYN, "M2"},
                     {kolumny::OBROTYT::INDEX, "X"}});
  // The search has to change this to M2, so it starts from another warehouse; otherwise the check
  // could pass without any change being made.
  platform::host().cDomyslnyMagazyn = "M1";
  platform::KontekstZbioru linie;
  // The order by index fixes which line comes first: B, which exists, and then X, which does not.
  ASSERT_TRUE(linie.zapytanie("FROM OBROTYT WHERE ROK={1} ORDER BY INDEX", {2024}));
  {
    platform::ScriptedDialogs dialogi;
    dialogi.strict();
    // Called by name and without arguments, so the warehouse and the index come from the current
    // document line.
    EXPECT_EQ(platform::ClassRegistry::callClassMethod("WyszukajTowar", "wyszukaj"), Value(true));
  }
  EXPECT_EQ(pokazany(), b);
  EXPECT_EQ(platform::AllTrim(platform::host().cDomyslnyMagazyn), "M2");
  EXPECT_EQ(platform::host().cDomyslnyMagazynNazwa, "Hurtownia");
  EXPECT_EQ(platform::host().nDomyslnyMagazynTyp, 2);
  EXPECT_TRUE(skrypt_->seen().empty()) << "no chooser for one row";
  // The first result is closed so that the later check on pokazany() cannot see it.
  platform::GOkno().closeAll();
  // The search may leave another area selected, so the lines are made current again. The first
  // step then lands on line B and the second on line X.
  linie.wybierz();
  ASSERT_TRUE(linie.nastepny());
  ASSERT_TRUE(linie.nastepny());
  // The failed search must report kNieZnaleziono, return false and open no window.
  platform::ScriptedDialogs dialogi(
      {{DialogKind::Niepowodzenie, std::string(WyszukajTowar::kNieZnaleziono)}});
  dialogi.strict();
  EXPECT_FALSE(WyszukajTowar::wyszukaj());
  EXPECT_FALSE(pokazany().has_value());
}

TEST_P(TowarTest, ChooserOfSeveralRows) {
  // Both rows have the same warehouse and index and differ only in name, so the key alone cannot
  // decide and the chooser has to ask.
  const long long pierwszy = dopisz(
      "TOWAR",
      {{kolumny::TOWAR::MAGAZYN, "M1"}, {kolumny::TOWAR::INDEX, "C"}, {kolumny::TOWAR::NAZWA, "Pierwszy"}});
  const long long drugi = dopisz(
      "TOWAR",
      {{kolumny::TOWAR::MAGAZYN, "M1"}, {kolumny::TOWAR::INDEX, "C"}, {kolumny::TOWAR::NAZWA, "Drugi"}});
  // Filled from inside the chooser and checked after it has closed, when the window itself is no
  // longer at hand.
  std::vector<std::vector<Value>> wiersze;
  // The steps are given before the search starts, because the search does not return until the
  // chooser is answered.
  skrypt_->then(std::string(WyszukajTowar::kTytulWyboru), [&](Window& w) {
    auto* lista = testy::przegladarka(w);
    // A failed ASSERT leaves only this lambda, not the test. The steps below it, including the
    // press of OK, are then not carried out.
    ASSERT_NE(lista, nullptr);
    wiersze = lista->cells();
    // One step down moves the choice from the first row to the second. Accepting the first row
    // would not show that the selection is used.
    lista->down();
    w.button("OK").press();
  });
  platform::ScriptedDialogs dialogi;
  dialogi.strict();
  EXPECT_TRUE(WyszukajTowar::wyszukaj("M1", "C"));
  // Shows that the chooser really opened; without this check a search that silently took one of
  // the rows might pass unnoticed.
  EXPECT_TRUE(skrypt_->finished());
  ASSERT_EQ(wiersze.size(), 2u);
  // The name is in the third column, and the row written first is listed first.
  EXPECT_EQ(platform::AllTrim(wiersze[0][2].toText()), "Pierwszy");
  EXPECT_EQ(pokazany(), drugi);
  (void)pierwszy;
}

KSIEGI_BOTH_BACKENDS(TowarTest);

}  // namespace
}  // namespace podstawy
