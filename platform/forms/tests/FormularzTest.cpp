// The form frame as the form versions use it: field kinds and their texts, pages from templates, the
// field map, the ORD-ZU page attached, taken away and attached again, and the life cycle of a form
// window (set up, ended with its save, closed unasked).
#include <gtest/gtest.h>

#include "platform/core/ZapisWartosci.h"
#include "platform/forms/DaneFormularza.h"
#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/OKNOFORMULARZA.h"
#include "platform/forms/REPLIKATOR.h"
#include "platform/forms/RamkaFormularza.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/forms/ZmianyFormularza.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/UiError.h"

namespace platform {
namespace {

// Exercises the form frame on one page built from a four-field template: a text of at most 5
// characters, a date, an amount and a choice, numbered from 1. The fixture opens a window with a
// tab group, ties both to the shared form host and fills the page from the registered template.
// The tests then go through the fields, the position map, the attached ORD-ZU page and the opening
// and closing of a form, much of which reads its state from formHost(). The stored form data are
// tested without a window.
const SzablonStrony kProba{"PROBA-1", R"(
TLO Strona próbna
POLE T 5 1. Tekst
POLE D 8 2. Data
POLE K 0 3. Kwota
POLE W 1 4. Wybór
)"};

class FormularzTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto okno = std::make_shared<OKNOFORMULARZA>(nullptr, Point{0, 0}, Size{900, 700}, "Próba");
    // The host keeps a plain pointer to the adopted window, so whoever destroys the window must
    // also clear it, as the close handler in a later test does.
    formHost().OknoFormularza = &GOkno().adopt(okno);
    okno->create();
    grupa = &okno->drawingArea().add<GRUPAZAKLADEK>(Point{5, 5}, Size{880, 650});
    formHost().ZFormularz = grupa;
    Zakladka& tab = grupa->dodaj("Strona 1");
    strona = &FORMULARZ::nowy(4, 2100, 2950, 800, 1123, *grupa, tab, "rys");
    strona->ustawPole(REPLIKATOR::WczytajZmienna("PROBA-1"));
    okno->show();
  }
  // googletest calls this before the fixture's members are destroyed, so the windows close while
  // scope still exists.
  void TearDown() override { GOkno().closeAll(); }

  FormHostScope scope;
  GRUPAZAKLADEK* grupa = nullptr;
  FORMULARZ* strona = nullptr;
};

TEST_F(FormularzTest, PolaWedlugRodzajuZSzablonu) {
  ASSERT_EQ(strona->liczbaPol(), 4);
  PoleFormularza& data = *strona->Pole[2];
  EXPECT_EQ(data.typ(), 4) << "a date field shows as a date";
  data.ustaw(Date::fromYmd(2025, 3, 15));
  // The field's text is the eight digits of the date, day first: 15 March 2025 is 15032025. An ISO
  // text such as 2025-01-01 is turned into the same form.
  EXPECT_EQ(data.tresc(), "15032025");
  EXPECT_EQ(data.wartosc(), Value(Date::fromYmd(2025, 3, 15)));
  data.ustaw("2025-01-01");
  EXPECT_EQ(data.tresc(), "01012025");
  data.ustaw(Date());
  EXPECT_EQ(data.tresc(), "");

  PoleFormularza& kwota = *strona->Pole[3];
  // Decimal arithmetic gives exactly 10.55, with no binary rounding to show up in the text.
  kwota.ustaw(Decimal::parse("10.25") + Decimal::parse("0.30"));
  EXPECT_EQ(kwota.tresc(), "10.55");
  kwota.ustaw(Value());
  EXPECT_EQ(kwota.wartosc(), Value(Decimal())) << "an empty amount reads as 0";

  PoleFormularza& wybor = *strona->Pole[4];
  wybor.ustaw("1");
  EXPECT_EQ(wybor.wartosc(), Value(Decimal(1))) << "a choice written as a text reads as its number";
  wybor.ustaw(Decimal(2));
  EXPECT_EQ(wybor.tresc(), "2");

  // Eight characters do not fit the 5 the template allows. Unlike ustaw, type stands for the
  // user's typing and throws on input the field would refuse: here also a 31 February and a
  // negative amount.
  EXPECT_THROW(strona->Pole[1]->type("za długi"), UiError);
  EXPECT_THROW(data.type("31.02.2025"), UiError);
  EXPECT_THROW(kwota.type("-5"), UiError);
  // A space between thousands and a decimal comma are accepted; the text is then stored with a
  // point and two decimals.
  kwota.type("1 230,5");
  EXPECT_EQ(kwota.tresc(), "1230.50");
  data.type("05.03.2025");
  EXPECT_EQ(data.tresc(), "05032025");
}

TEST_F(FormularzTest, ZmianaPolaTrafiaDoBlokuStrony) {
  std::vector<std::pair<std::string, int>> zmiany;
  // The page hands over the value from before the change, the field's number and the tab group.
  strona->Zmiana = [&](const Value& a, int b, GRUPAZAKLADEK* Z) {
    EXPECT_EQ(Z, grupa);
    zmiany.emplace_back(a.toText(), b);
  };
  // Setting the text from code raises no change; otherwise three would be counted below instead of
  // two.
  strona->Pole[1]->ustawTresc("stary");
  strona->Pole[1]->enter("nowy");
  strona->Pole[3]->enter("5");
  strona->Pole[3]->enter("5");
  ASSERT_EQ(zmiany.size(), 2u) << "the same value again is no change";
  EXPECT_EQ(zmiany[0], std::make_pair(std::string("stary"), 1));
  EXPECT_EQ(zmiany[1].second, 3);
}

TEST_F(FormularzTest, MapaPozycjiIPodpol) {
  FORMMAPA mapa;
  // Position 7 is tied to the choice field, so the text "2" written through the map reads back as
  // the number 2.
  mapa.Polacz(7, *strona, 4);
  // Subfield 3 of position 9 is the date field, which is why TSub gives 02011980 for 2 January
  // 1980.
  mapa.PolaczSub(9, 3, *strona, 2);
  mapa.P(7, "2");
  EXPECT_EQ(mapa.W(7), Value(Decimal(2)));
  EXPECT_EQ(mapa.T(7), "2");
  mapa.PSub(9, 3, Date::fromYmd(1980, 1, 2));
  EXPECT_EQ(mapa.TSub(9, 3), "02011980");
  EXPECT_EQ(mapa.WezCPole(9, 3), strona->Pole[2]);
  mapa.P(70, Decimal(5));
  EXPECT_TRUE(mapa.W(70).isNil()) << "an untied position takes nothing and reads as NIL";
  EXPECT_EQ(mapa.T(70), "");
}

TEST_F(FormularzTest, SzablonBezPolaNazwyLubZBledem) {
  EXPECT_THROW(REPLIKATOR::WczytajZmienna("NIE-MA"), std::invalid_argument);
  EXPECT_THROW(REPLIKATOR::zarejestruj("ZLY", "POLE X 1 Coś"), std::invalid_argument);
  // The size is missing between the kind and the caption, while the line before it has an unknown
  // kind.
  EXPECT_THROW(REPLIKATOR::zarejestruj("ZLY", "POLE T Coś"), std::invalid_argument);
  Rysunek rysunek;
  REPLIKATOR().Wczytaj(rysunek, "PROBA-1");
  // Drawing a template takes just its TLO text; the POLE lines make fields, not background.
  EXPECT_EQ(rysunek.linie(), std::vector<std::string>{"Strona próbna"});
}

TEST_F(FormularzTest, OrdZuDolaczanaZdejmowanaIDolaczanaZnowu) {
  EXPECT_FALSE(CZYCOSJESTORDZUV3());
  ASSERT_TRUE(OBSLUZDOLACZANIEORDZUV3(true));
  FORMULARZ* ordZu = formHost().FOrdZu;
  ASSERT_NE(ordZu, nullptr);
  EXPECT_EQ(ordZu->liczbaPol(), 12);
  // An attached page that is still blank does not count as holding anything; the text put in field
  // 11 changes that.
  EXPECT_FALSE(CZYCOSJESTORDZUV3());
  ordZu->Pole[11]->ustawTresc("Korekta kwoty");
  EXPECT_TRUE(CZYCOSJESTORDZUV3());
  EXPECT_TRUE(OBSLUZDOLACZANIEORDZUV3(true)) << "attached already: kept as it is";
  EXPECT_EQ(ordZu->Pole[11]->tresc(), "Korekta kwoty");
  // The answer is whether the page is attached after the call, so taking it away gives false.
  EXPECT_FALSE(OBSLUZDOLACZANIEORDZUV3(false));
  EXPECT_EQ(formHost().FOrdZu, nullptr);
  ASSERT_TRUE(OBSLUZDOLACZANIEORDZUV3(true));
  EXPECT_EQ(formHost().FOrdZu, ordZu) << "the one page of the window, shown again";
  EXPECT_EQ(ordZu->Pole[11]->tresc(), "") << "fresh";
  // The first page and the ORD-ZU page; attaching it again must not leave a second tab for it.
  EXPECT_EQ(grupa->zakladka.size(), 2);

  ordZu->Pole[1]->ustawTresc("526-025-02 74");
  ZMIANAFORMULARZNIPPESEL_2PODMIOTY(*ordZu, 0);
  // Dashes and spaces are both removed from the tax number.
  EXPECT_EQ(ordZu->Pole[1]->tresc(), "5260250274");
}

TEST_F(FormularzTest, OrdZu2012CzternastePolINumeryBezKresek) {
  ASSERT_TRUE(OBSLUZDOLACZANIEORDZUV2V2012(true));
  FORMULARZ* ordZu = formHost().FOrdZu;
  ASSERT_NE(ordZu, nullptr);
  EXPECT_EQ(ordZu->liczbaPol(), 14);
  // The same text goes into four number fields and into field 10, so the difference afterwards
  // comes from the field and not from its content.
  for (int pole : {2, 3, 5, 6, 10}) ordZu->Pole[pole]->ustawTresc("526-025 02-74");
  ZMIANAFORMULARZNIPPESEL_2PODMIOTY(*ordZu, 0);
  for (int pole : {2, 3, 5, 6}) EXPECT_EQ(ordZu->Pole[pole]->tresc(), "5260250274") << pole;
  EXPECT_EQ(ordZu->Pole[10]->tresc(), "526-025 02-74") << "the REGON is no NIP";
  EXPECT_FALSE(OBSLUZDOLACZANIEORDZUV2V2012(false));
  EXPECT_EQ(formHost().FOrdZu, nullptr);
}

TEST(DaneFormularza, ZapisOdczytWersjeIObceZapisy) {
  const std::vector<std::string> teksty{"5260250274", "", "Müller & \"Söhne\" <GmbH>\nul. Długa 1", " ",
                                        "0,5"};
  const std::string zapis = ZAPISZFORMDATA(teksty, "DEKTAR", "16");
  // The mark in front names the form and its version: reading insists on the form and tolerates
  // another version.
  EXPECT_TRUE(zapis.starts_with("FORMDATA/DEKTAR/16\n"));
  EXPECT_EQ(ODCZYTAJFORMDATA(zapis, "DEKTAR", "16"), teksty);
  EXPECT_EQ(ODCZYTAJFORMDATA(zapis, "DEKTAR", "15"), teksty) << "another version of the same form reads";
  EXPECT_EQ(ODCZYTAJFORMDATA(VAR2BIN(Value(Array{Value("a"), Value(), Value(Decimal(0))})), "DEKTAR", "14"),
            (std::vector<std::string>{"a", "", ""}))
      << "a bare serialised array, as stored before the mark; what is no text reads empty";
  // Blank input is no error: it gives an empty list, while damaged or foreign input throws.
  EXPECT_TRUE(ODCZYTAJFORMDATA(" \n", "DEKTAR", "16").empty()) << "never stored";
  struct Obcy {
    std::string zapis, powod;
  };
  // Four ways to fail, each with its own reason: another form's record, text that is no record, a
  // record cut by three characters, and a right mark in front of a value that is not an array.
  for (const Obcy& o : {Obcy{ZAPISZFORMDATA(teksty, "PIT11", "3"), "formularza PIT11"},
                        Obcy{"1,<?xml version=\"1.0\"?><Deklaracja/>", "nie jest zapis"},
                        Obcy{zapis.substr(0, zapis.size() - 3), "uszkodzony"},
                        Obcy{"FORMDATA/DEKTAR/16\nVAR2BIN/1\nC1:x", "nie jest tablicą"}}) {
    try {
      ODCZYTAJFORMDATA(o.zapis, "DEKTAR", "16");
      // Reached when the foreign record was read without an exception, which is the failure here.
      ADD_FAILURE() << o.zapis;
    } catch (const FormDataError& blad) {
      EXPECT_NE(std::string(blad.what()).find(o.powod), std::string::npos) << blad.what();
    }
  }
}

TEST_F(FormularzTest, KoniecFormularzaZapisujeRazIZamkniecieBezPytania) {
  int zapisy = 0;
  ASSERT_TRUE(INICJALIZACJAFORMULARZA());
  EXPECT_TRUE(formHost().JestFormularz);
  ASSERT_NE(formHost().FormPrzyciskAkt, nullptr);
  ASSERT_NE(formHost().oScrV, nullptr);
  formHost().ZakonczIZapiszForm = [&] { ++zapisy; };
  // The form is ended before its window is destroyed, and the pointer is cleared last; the second
  // ZAMKNIJFORMULARZJAKJEST then finds no form and saves nothing.
  formHost().OknoFormularza->close = [] {
    ZAKONCZENIEFORMULARZA();
    formHost().OknoFormularza->destroy();
    formHost().OknoFormularza = nullptr;
  };
  ZAMKNIJFORMULARZJAKJEST();
  EXPECT_EQ(zapisy, 1);
  EXPECT_FALSE(formHost().JestFormularz);
  EXPECT_EQ(formHost().OknoFormularza, nullptr);
  ZAMKNIJFORMULARZJAKJEST();
  EXPECT_EQ(zapisy, 1) << "no form open: nothing saved again";
}

TEST_F(FormularzTest, RamkaOdmawiaWedlugReguly) {
  // The rule answers true to allow a change; this one refuses field 2 alone.
  formHost().regulaZmiany = [](const Value&, int pole) { return pole != 2; };
  EXPECT_TRUE(FORMULARZZMIANA(Value(), 1, Value()));
  EXPECT_FALSE(FORMULARZZMIANA(Value(), 2, Value()));
  // With this flag set the form must refuse to start, whatever the rule for changes says.
  formHost().odmowInicjalizacji = true;
  EXPECT_FALSE(INICJALIZACJAFORMULARZA());
}

}  // namespace
}  // namespace platform
