// The change handlers and the ORD-ZU copies of versions 13 to 16, driven as a user changes the fields:
// FormData kept equal to the pages, the ORD-ZU page of 2012 or of version 3 attached by a correction and
// filled from page 1, the fields page 1 does not hold kept, and nothing changed in a preview.
#include <gtest/gtest.h>

#include "DektarStarszyTest.h"
#include "platform/forms/ZalacznikOrdZu.h"

namespace dektar::testy {
namespace {

// Types into the page fields as a user would and watches the change handlers carry the values on.
// Page 1 field n goes to FormData element n, page 2 field n to element 39 + n, and the ORD-ZU
// fields follow from pierwszyElementOrdZu. Purpose 2 attaches the ORD-ZU page and copies page 1
// into it; purpose 1 takes it away again. The last two tests check that a preview or a refusing
// host rule keeps changes out of FormData.
class ZmianyDektaruStarszegoTest : public DektarStarszyTest {
 protected:
  void SetUp() override {
    DektarStarszyTest::SetUp();
    if (IsSkipped()) return;
    pracownik = DopiszPracownika("Weber", "Hans");
  }
  // Dereferences without a check, so a correction must have been entered first. The reference ends
  // with the attachment, so it is fetched anew at each use.
  static FORMULARZ& ordZu() { return *formHost().FOrdZu; }
  long long pracownik = 0;
};

TEST_P(ZmianyDektaruStarszegoTest, StronyTrafiajaDoSwoichElementow) {
  for (const WersjaDektaru* w : wersje()) {
    otworz(*w, pracownik);
    strona(1).Pole[w->polaStron[0]]->enter("ostatnie");
    EXPECT_EQ(fd(w->polaStron[0]), "ostatnie") << w->numer;
    strona(2).Pole[w->polaStron[1]]->enter("koniec");
    EXPECT_EQ(fd(39 + w->polaStron[1]), "koniec")
        << w->numer << ": page 2 ends at element " << 39 + w->polaStron[1];
    strona(1).Pole[w->s1.cel]->enter("2");
    // Elements and fields both count from 1, hence the minus one: 12 fields starting at element e
    // end at e + 11.
    const int ostatnie = w->pierwszyElementOrdZu + ordZu().liczbaPol() - 1;
    ordZu().Pole[ordZu().liczbaPol()]->enter("uzasadnienie");
    EXPECT_EQ(fd(ostatnie), "uzasadnienie") << w->numer;
    // Where the attachment ends before the last element of the version, that last element must
    // stay empty.
    EXPECT_EQ(fd(w->elementyFormData), ostatnie == w->elementyFormData ? "uzasadnienie" : "");
    zamknij();
  }
}

TEST_P(ZmianyDektaruStarszegoTest, KorektaDolaczaOrdZuIOdlacza) {
  for (const WersjaDektaru* w : wersje()) {
    otworz(*w, pracownik);
    strona(1).Pole[1]->enter("526-025-02-74");
    // Another field is made current first, so the later check proves that attaching the page
    // leaves the purpose current.
    strona(1).aktPole = 3;
    strona(1).Pole[w->s1.cel]->enter("2");
    ASSERT_NE(formHost().FOrdZu, nullptr) << w->numer;
    EXPECT_EQ(ordZu().liczbaPol(), w->ordZu2012 ? 14 : 12);
    EXPECT_TRUE(ordZu().Zmiana) << "its change block is bound";
    EXPECT_EQ(strona(1).aktPole, w->s1.cel) << "the purpose stays the current field";
    if (w->ordZu2012) {
      EXPECT_EQ(ordZu().Pole[1]->tresc(), "0");
      EXPECT_EQ(ordZu().Pole[2]->tresc(), "5260250274") << "the page's NIPs without dashes";
      EXPECT_EQ(ordZu().Pole[4]->tresc(), "0");
    } else {
      // The 12-field attachment takes the NIP as typed, while the 2012 one strips the dashes.
      EXPECT_EQ(ordZu().Pole[1]->tresc(), "526-025-02-74");
    }
    strona(1).Pole[w->s1.cel]->enter("1");
    EXPECT_EQ(formHost().FOrdZu, nullptr);
    zamknij();
  }
}

TEST_P(ZmianyDektaruStarszegoTest, KopiaPlatnikaIPodatnikaZachowujeResztePol) {
  for (const WersjaDektaru* w : wersje()) {
    otworz(*w, pracownik);
    const PolaStrony1& p = w->s1;
    FORMULARZ& s1 = strona(1);
    // Both kinds of payer are filled in one after the other. The natural person's name and date
    // must outlast the change to 1, because the test returns to them at the end.
    s1.Pole[p.rodzajPlatnika]->enter("2");
    s1.Pole[p.nazwiskoIImie]->enter("Kowalski, Jan");
    s1.Pole[p.urodzenie]->enter("01.02.1970");
    s1.Pole[p.rodzajPlatnika]->enter("1");
    s1.Pole[p.nazwa]->enter("Przykład Sp. z o.o.");
    if (p.regon > 0) s1.Pole[p.regon]->enter("123456785");
    s1.Pole[p.nazwiskoPodatnika]->enter("Müller");
    s1.Pole[p.imiePodatnika]->enter("Jürgen");
    s1.Pole[p.urodzeniePodatnika]->enter("03.04.1980");
    // The correction comes after the data, so the new attachment is filled from a page that is
    // already complete.
    s1.Pole[p.cel]->enter("2");
    // What page 1 does not hold, as the fill or the user left it: the taxpayer's NIP and PESEL, and the
    // REGON of a payer that is no natural person where page 1 has none.
    const int nipPodatnika = w->ordZu2012 ? 5 : 2, peselPodatnika = w->ordZu2012 ? 6 : 10,
              regon = w->ordZu2012 ? 10 : 6;
    ordZu().Pole[nipPodatnika]->enter("1234563218");
    ordZu().Pole[peselPodatnika]->enter("80040312345");
    if (p.regon == 0) ordZu().Pole[regon]->enter("987654321");
    // Any change on page 1 runs the copy again; this one shows that it leaves the values just
    // typed into the attachment alone.
    s1.Pole[p.nazwiskoPodatnika]->enter("Müller-Lüdenscheidt");
    const int nazwisko = w->ordZu2012 ? 7 : 3, imie = w->ordZu2012 ? 8 : 4, urodzenie = w->ordZu2012 ? 9 : 5;
    // The taxpayer's surname, first name and birth date are three consecutive fields from here, at
    // 11 to 13 or 7 to 9.
    const int odbiorca = w->ordZu2012 ? 11 : 7;
    const std::string opis = std::to_string(w->numer);
    EXPECT_EQ(ordZu().Pole[nazwisko]->tresc(), "Przykład Sp. z o.o.") << opis;
    EXPECT_EQ(ordZu().Pole[imie]->tresc(), "Przykład Sp. z o.o.") << "the full name twice";
    EXPECT_EQ(ordZu().Pole[urodzenie]->tresc(), "");
    // The page's own REGON wins where page 1 has one; otherwise the one typed into the attachment
    // stays.
    EXPECT_EQ(ordZu().Pole[regon]->tresc(), p.regon > 0 ? "123456785" : "987654321") << opis;
    EXPECT_EQ(ordZu().Pole[nipPodatnika]->tresc(), "1234563218") << opis;
    EXPECT_EQ(ordZu().Pole[peselPodatnika]->tresc(), "80040312345") << opis;
    EXPECT_EQ(ordZu().Pole[odbiorca]->tresc(), "Müller-Lüdenscheidt");
    EXPECT_EQ(ordZu().Pole[odbiorca + 1]->tresc(), "Jürgen");
    EXPECT_EQ(ordZu().Pole[odbiorca + 2]->tresc(), "03041980");
    // A natural person: the name split at its last blank, the comma staying with the surname.
    s1.Pole[p.rodzajPlatnika]->enter("2");
    EXPECT_EQ(ordZu().Pole[nazwisko]->tresc(), "Kowalski,") << opis;
    EXPECT_EQ(ordZu().Pole[imie]->tresc(), "Jan");
    EXPECT_EQ(ordZu().Pole[urodzenie]->tresc(), "01021970");
    // For a natural person the REGON is emptied, even one the user typed in.
    EXPECT_EQ(ordZu().Pole[regon]->tresc(), "");
    // With field 7 the element is the first one plus 6. Values written by the copy must arrive
    // there just like typed ones.
    EXPECT_EQ(fd(w->pierwszyElementOrdZu + nazwisko - 1), "Kowalski,") << "the copy reaches FormData";
    s1.Pole[p.nazwiskoIImie]->enter("Kowalski ");
    EXPECT_EQ(ordZu().Pole[nazwisko]->tresc(), "") << "a name ending in a blank splits into nothing";
    EXPECT_EQ(ordZu().Pole[imie]->tresc(), "");
    zamknij();
  }
}

TEST_P(ZmianyDektaruStarszegoTest, PodgladNicNieZmienia) {
  // One version with the 14-field attachment and one with the 12-field one.
  for (const WersjaDektaru* w : {&Wersja13(), &Wersja16()}) {
    otworz(*w, pracownik, true);
    strona(1).Pole[w->s1.nazwiskoPodatnika]->enter("Ktoś");
    strona(2).Pole[1]->enter("5");
    // In a preview even purpose 2 attaches nothing, so ordZu() must not be called here.
    strona(1).Pole[w->s1.cel]->enter("2");
    EXPECT_EQ(fd(w->s1.nazwiskoPodatnika), "");
    EXPECT_EQ(fd(40), "");
    EXPECT_EQ(formHost().FOrdZu, nullptr);
    zamknij();
    formHost().FormTylkoPodglad = false;
  }
}

TEST_P(ZmianyDektaruStarszegoTest, OdmowaRamkiZatrzymujeZmiane) {
  otworz(Wersja15(), pracownik);
  // The host asks this rule about a change; a refusal must stop the value before it reaches
  // FormData.
  formHost().regulaZmiany = [](const Value&, int) { return false; };
  // Taken after opening, so that redraws made by the opening itself are not counted.
  const int przerysowania = strona(1).przerysowania;
  strona(1).Pole[19]->enter("Weber");
  strona(2).Pole[1]->enter("5");
  EXPECT_EQ(fd(19), "");
  EXPECT_EQ(fd(40), "");
  EXPECT_EQ(strona(1).przerysowania, przerysowania + 1) << "page 1 is redrawn, page 2 not";
}

KSIEGI_BOTH_BACKENDS(ZmianyDektaruStarszegoTest);

}  // namespace
}  // namespace dektar::testy
