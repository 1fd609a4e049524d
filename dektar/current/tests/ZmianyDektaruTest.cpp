// The change handlers, sums, visibility rule and ORD-ZU copy of versions 17 and 18, driven as a user
// changes the form's fields.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "DektarTest.h"
#include "dektar/current/OrdZuDektaru.h"
#include "dektar/current/SumyDektaru.h"
#include "dektar/current/WidocznoscDektaru.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/ui/UiError.h"

namespace dektar::testy {
namespace {

// Each test opens a version for the employee added in SetUp, types into fields through enter(),
// and reads the outcome from FormData by element number, from the version's map by position, or
// from the attached ORD-ZU page. Values put in through the map's P and PSub run no sums, so tests
// using them call the sums, the visibility rule or the ORD-ZU copy themselves. The open form lives
// in the shared formHost(), so the steps of a test build on one another and their order matters.
class ZmianyDektaruTest : public DektarTest {
 protected:
  void SetUp() override {
    DektarTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the employee
    // would still be added.
    if (IsSkipped()) return;
    pracownik = DopiszPracownika("Weber", "Hans");
  }
  long long pracownik = 0;
};

// A page's field n is FormData's element at the page's offset plus n - 1: the fields are reached by their
// place on the page, which is what is checked.
TEST_P(ZmianyDektaruTest, StronaTrafiaDoSwojegoMiejscaWFormData) {
  for (const WersjaDektaru* w : {&Wersja17(), &Wersja18()}) {
    otworz(*w, pracownik);
    strona(3).Pole[1]->enter("12,5");
    // Page 3 begins at element 90 in version 17 and at 92 in 18, while pages 2 and 8 begin at 40
    // and 176 in both.
    EXPECT_EQ(fd(w->numer == 17 ? 90 : 92), "12.50") << w->numer;
    strona(2).Pole[1]->enter("7");
    EXPECT_EQ(fd(40), "7.00");
    EXPECT_EQ(mapa().T(35), "0.00") << "a total typed by hand lasts until the sums run";
    strona(8).Pole[1]->enter("20");
    EXPECT_EQ(fd(176), "20.00");
    // The windows are closed and the flag is reset so that version 18 opens afresh on the next
    // pass.
    GOkno().closeAll();
    formHost().JestFormularz = false;
  }
}

TEST_P(ZmianyDektaruTest, SumyWierszyNiezaokraglone) {
  otworz(Wersja18(), pracownik);
  mapa().PSub(1081, 2, N("10.25"));
  mapa().WezCPole(1082, 1)->enter("0,30");  // the rate: no total
  // The entry runs the sums, which PSub did not: 10.25 reaches the total, and the rate 0.30 stays
  // out of it.
  EXPECT_EQ(mapa().T(35), "10.25");
  mapa().PSub(1082, 2, N("0.30"));
  mapa().PSub(1991, 5, N("1"));
  mapa().PSub(1992, 5, N("2"));
  SumyDektaru::oblicz(Wersja18());
  // 10.25 + 0.30 keeps its two decimals instead of being rounded to whole złoty.
  EXPECT_EQ(mapa().T(35), "10.55");
  EXPECT_EQ(mapa().T(65), "3.00") << "section N sums its fifth sub-field";
  EXPECT_EQ(mapa().T(900), "1");
  // Position 900 falls from 1 to 0 once position 73 holds a date.
  mapa().WezCPole(73)->enter("15.01.2026");
  EXPECT_EQ(mapa().T(900), "0");
}

// The fields by their place on the page, as the FormData elements checked are theirs.
TEST_P(ZmianyDektaruTest, PodgladIOdmowaRamkiNicNieZmieniaja) {
  otworz(Wersja18(), pracownik);
  formHost().regulaZmiany = [](const Value&, int) { return false; };
  const int przed = strona(1).przerysowania;
  strona(1).Pole[20]->enter("X");
  EXPECT_EQ(fd(20), "");
  EXPECT_EQ(strona(1).przerysowania, przed + 1) << "page 1 is redrawn when the frame refuses";
  const int przed5 = strona(5).przerysowania;
  strona(5).Pole[1]->enter("3");
  EXPECT_EQ(fd(124), "");
  EXPECT_EQ(strona(5).przerysowania, przed5);
  // The rule is removed first, so the last refusal can come only from the preview flag.
  formHost().regulaZmiany = nullptr;
  formHost().FormTylkoPodglad = true;
  strona(2).Pole[1]->enter("5");
  EXPECT_EQ(fd(40), "");
}

TEST_P(ZmianyDektaruTest, KorektaDolaczaOrdZuIKopiujePlatnika) {
  otworz(Wersja18(), pracownik);
  const PolaStrony1& s1 = Wersja18().s1;
  using O = PolaOrdZuV3;
  strona(1).Pole[PolaStrony1::kNipPlatnika]->enter("5260250274");
  strona(1).Pole[s1.rodzajPlatnika]->enter("2");
  strona(1).Pole[s1.nazwiskoIImie]->enter("Nowak Kowalska Anna");
  // Purpose 2 attaches the ORD-ZU page, and the payer typed above is on it at once, with no
  // further change needed.
  strona(1).Pole[s1.cel]->enter("2");
  FORMULARZ* o = formHost().FOrdZu;
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->Zmiana);
  EXPECT_EQ(strona(1).aktPole, s1.cel);
  EXPECT_EQ(o->Pole[O::kNipPlatnika]->tresc(), "5260250274");
  EXPECT_EQ(o->Pole[O::kNazwiskoPlatnika]->tresc(), "Nowak Kowalska");
  EXPECT_EQ(o->Pole[O::kImiePlatnika]->tresc(), "Anna");
  EXPECT_EQ(fd(197), "Nowak Kowalska");

  // Fields page 1 does not hold stay as the fill or the user left them.
  o->Pole[O::kNipPodatnika]->enter("1234563218");
  o->Pole[O::kPeselPodatnika]->enter("80010112345");
  o->Pole[O::kNotatki]->enter("notatka");
  EXPECT_EQ(fd(206), "notatka");
  strona(1).Pole[s1.rodzajPlatnika]->enter("1");
  strona(1).Pole[s1.nazwa]->enter("Przykład Sp. z o.o.");
  o->Pole[O::kRegonPlatnika]->enter("012345678");
  mapa().WezCPole(17)->enter("Weber");  // any change of page 1 copies again
  // For payer kind 1 the name is not split: the full name goes into both fields, replacing "Nowak
  // Kowalska" and "Anna".
  EXPECT_EQ(o->Pole[O::kNazwiskoPlatnika]->tresc(), "Przykład Sp. z o.o.");
  EXPECT_EQ(o->Pole[O::kImiePlatnika]->tresc(), "Przykład Sp. z o.o.");
  EXPECT_EQ(o->Pole[O::kNipPodatnika]->tresc(), "1234563218");
  EXPECT_EQ(o->Pole[O::kRegonPlatnika]->tresc(), "012345678");
  EXPECT_EQ(o->Pole[O::kPeselPodatnika]->tresc(), "80010112345");
  EXPECT_EQ(o->Pole[O::kNotatki]->tresc(), "notatka") << "the notes are not put back from FormData";
}

TEST_P(ZmianyDektaruTest, PodzialNazwiskaIImienia) {
  otworz(Wersja18(), pracownik);
  mapa().P(7, "2");
  ASSERT_TRUE(OBSLUZDOLACZANIEORDZUV3(true));
  mapa().P(8, "2");
  struct Przypadek {
    const char* nazwa;
    const char* nazwisko;
    const char* imie;
  };
  // The split falls at the last space and needs text on both sides of it. "Jan ", " Jan" and "Jan"
  // fail that and must give two empty fields, not the names left by the case before.
  for (const Przypadek& p :
       {Przypadek{"Nowak Kowalska Anna", "Nowak Kowalska", "Anna"}, Przypadek{"Jan ", "", ""},
        Przypadek{" Jan", "", ""}, Przypadek{"Jan", "", ""}, Przypadek{"Nowak Jan", "Nowak", "Jan"}}) {
    mapa().PSub(9, 2, p.nazwa);
    OrdZuDektaru::przepisz(Wersja18());
    EXPECT_EQ(formHost().FOrdZu->Pole[PolaOrdZuV3::kNazwiskoPlatnika]->tresc(), p.nazwisko)
        << "„" << p.nazwa << "”";
    EXPECT_EQ(formHost().FOrdZu->Pole[PolaOrdZuV3::kImiePlatnika]->tresc(), p.imie) << "„" << p.nazwa << "”";
  }
}

TEST_P(ZmianyDektaruTest, PustyRodzajPlatnikaToNieOsobaFizyczna) {
  otworz(Wersja18(), pracownik);
  mapa().P(7, "2");
  ASSERT_TRUE(OBSLUZDOLACZANIEORDZUV3(true));
  mapa().PSub(9, 1, "Przykład Sp. z o.o.");
  mapa().PSub(9, 2, "Nowak Jan");
  // Only kind 2 swaps the full name for the surname-and-name field; an empty kind or 3 is handled
  // like 1. Type -2 marks the hidden field.
  for (const char* rodzaj : {"", "1", "3"}) {
    mapa().P(8, rodzaj);
    WidocznoscDektaru::ustaw(Wersja18());
    OrdZuDektaru::przepisz(Wersja18());
    EXPECT_EQ(mapa().WezCPole(9, 1)->typ(), 0)
        << "„" << rodzaj << "”: the full name is what the declaration writes";
    EXPECT_EQ(mapa().WezCPole(9, 2)->typ(), -2);
    EXPECT_EQ(formHost().FOrdZu->Pole[PolaOrdZuV3::kNazwiskoPlatnika]->tresc(), "Przykład Sp. z o.o.");
  }
  mapa().P(8, "2");
  WidocznoscDektaru::ustaw(Wersja18());
  EXPECT_EQ(mapa().WezCPole(9, 1)->typ(), -2);
  EXPECT_EQ(mapa().WezCPole(9, 3)->typ(), 4);
  EXPECT_EQ(mapa().TSub(9, 1), "Przykład Sp. z o.o.") << "hidden, not cleared";
}

TEST_P(ZmianyDektaruTest, ZmianaOrdZuBezSumIWypelnienieJedenastu) {
  otworz(Wersja18(), pracownik);
  strona(1).Pole[Wersja18().s1.cel]->enter("2");
  FORMULARZ* o = formHost().FOrdZu;
  ASSERT_NE(o, nullptr);
  mapa().PSub(1081, 2, N("5"));
  o->Pole[PolaOrdZuV3::kUzasadnienie]->enter("Uzasadnienie");
  EXPECT_EQ(fd(205), "Uzasadnienie");
  EXPECT_EQ(mapa().T(35), "0.00") << "the ORD-ZU page runs no sums";
  // This blanks the field alone: FormData keeps the text, and wypelnij can bring it back from
  // there.
  o->Pole[PolaOrdZuV3::kUzasadnienie]->ustawTresc("");
  OrdZuDektaru::wypelnij(Wersja18());
  EXPECT_EQ(o->Pole[PolaOrdZuV3::kUzasadnienie]->tresc(), "Uzasadnienie");
}

// A choice takes only its form's codes and a text no character XML cannot carry: either would make the
// e-declaration (and the stored form) one the office refuses or nobody reads. A refusal quotes the
// typing short and changes nothing.
TEST_P(ZmianyDektaruTest, PolaPrzyjmujaTylkoToCoDeklaracjaPrzeniesie) {
  otworz(Wersja18(), pracownik);
  const PolaStrony1& s1 = Wersja18().s1;
  strona(1).Pole[s1.cel]->enter("2");
  FORMULARZ* ordZu = formHost().FOrdZu;
  ASSERT_NE(ordZu, nullptr);
  struct Przypadek {
    const char* opis;
    PoleFormularza* pole;
    std::string tekst;
    bool przyjete;
  };
  // The cases run in order on one open form, and the purpose stays 2 throughout, which keeps the
  // ORD-ZU page behind the field pointers attached. The hex escapes end at "k" and "M" because
  // these are no hex digits; a letter from a to f there would be read into the escape.
  const std::vector<Przypadek> przypadki = {
      {"7. purpose: correction", strona(1).Pole[s1.cel], "2", true},
      {"7. purpose: no such code", strona(1).Pole[s1.cel], "3", false},
      {"7. purpose: twenty digits", strona(1).Pole[s1.cel], "99999999999999999999", false},
      {"7. purpose: ten thousand digits", strona(1).Pole[s1.cel], std::string(10000, '9'), false},
      {"8. payer: a natural person", strona(1).Pole[s1.rodzajPlatnika], "2", true},
      {"8. payer: no such kind", strona(1).Pole[s1.rodzajPlatnika], "0", false},
      {"27. number kind 9", mapa().WezCPole(27), "9", true},
      {"27. number kind 5", mapa().WezCPole(27), "5", false},
      {"ORD-ZU 11. lines", ordZu->Pole[PolaOrdZuV3::kUzasadnienie], "Błędna kwota\r\nw wierszu E", true},
      {"ORD-ZU 11. a control character", ordZu->Pole[PolaOrdZuV3::kUzasadnienie], "Błędna\x01kwota", false},
      {"ORD-ZU 11. a byte that is no UTF-8", ordZu->Pole[PolaOrdZuV3::kUzasadnienie], "kwota \xff", false},
      {"20. recipient's surname, a vertical tab", strona(1).Pole[s1.nazwiskoPodatnika], "Weber\x0bMüller",
       false},
      {"20. recipient's surname", strona(1).Pole[s1.nazwiskoPodatnika], "Weber-Müller", true},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const std::string przed = p.pole->tresc();
    try {
      p.pole->enter(p.tekst);
      // Reached only when enter did not throw, so a bad text that is taken in fails here, and a
      // good text that is refused fails in the handler.
      EXPECT_TRUE(p.przyjete);
      EXPECT_EQ(p.pole->tresc(), p.tekst);
    } catch (const UiError& blad) {
      EXPECT_FALSE(p.przyjete) << blad.what();
      EXPECT_EQ(p.pole->tresc(), przed) << "nothing changed";
      EXPECT_LT(std::string_view(blad.what()).size(), 200u) << "the typing quoted short";
    }
  }
  EXPECT_EQ(mapa().T(7), "2");
}

KSIEGI_BOTH_BACKENDS(ZmianyDektaruTest);

}  // namespace
}  // namespace dektar::testy
