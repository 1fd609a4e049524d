// The fill of versions 13 to 16 from the company or an owner, the employee record and the payroll: page 1,
// the ORD-ZU page of a stored correction, the income rows of page 2 by the records' income kinds, the
// look-back of each version, the signer and the dates, and the form saved.
#include <gtest/gtest.h>

#include "DektarStarszyTest.h"
#include "dektar/current/ZapisanyDektar.h"
#include "dektar/current/tests/AktualizacjaTestowa.h"
#include "dektar/older/AktualizacjaDektaruStarszego.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/payroll/Pracownik.h"
#include "platform/payroll/dictionary/PRACOW.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/ScriptedDialogs.h"

namespace dektar::testy {
namespace {

// Runs the older versions' fill directly, without its dialog, against employee and payroll rows
// written by the test, and reads the outcome back from the page fields, FormData and the stored
// form. A case opens the form with otworz, may type into it or store it, calls aktualizuj with
// settings built by ustawienia, and checks fields by number. The open form is global state, so
// loops over versions end a pass with zamknij, while the employee and payroll rows stay for the
// next one. Versions 13 and 14 share one page-1 layout, 15 and 16 another, so many field numbers
// come from the version table.
class AktualizacjaDektaruStarszegoTest : public DektarStarszyTest {
 protected:
  void SetUp() override {
    DektarStarszyTest::SetUp();
    // A skip raised in the base SetUp returns from that method only, so it has to be asked for
    // again before the company's row is touched.
    if (IsSkipped()) return;
    // The post office gets a text unlike the town's "Łódź", so a field filled from the wrong
    // column shows up in the layout of 13 and 14.
    dopiszPlatnika({{kolumny::FIRMA::POCZTA, "Łódź 1"}});
  }
  // Row r of page 2: its four fields.
  static std::vector<std::string> wiersz(int r, int pierwszePole = 0) {
    // The columns are income without tax, taxed income, rate and tax. Row 5 starts at field 4 * 4
    // + 1 = 17, so its taxed income is field 18 and index 1 of the result. A positive pierwszePole
    // overrides r and serves the sub-rows of version 16, as 41 does for sub-row 2 of row 10.
    std::vector<std::string> w;
    w.reserve(4);
    const int od = pierwszePole > 0 ? pierwszePole : 4 * (r - 1) + 1;
    for (int c = 0; c < 4; ++c) w.push_back(strona(2).Pole[od + c]->tresc());
    return w;
  }
  // A row no payout falls into is filled with written zeros; empty fields would not match.
  static std::vector<std::string> zera() { return {"0.00", "0.00", "0.00", "0.00"}; }
};

// Covers page 1, the ORD-ZU page and the closing fields of page 2 in one pass per version, with
// one employee record for the four. Hiring inside 2021 moves the start of the period to 15 March.
TEST_P(AktualizacjaDektaruStarszegoTest, FirmaPlatnikiemOkresIPodatnik) {
  const long long id = DopiszPracownika("Weber", "Hans",
                                        {{kolumny::PRACOW::DATA_ZA, D(2021, 3, 15)},
                                         {kolumny::PRACOW::DATA_ZW, D(2022, 6, 30)},
                                         {kolumny::PRACOW::US, "1471"},
                                         {kolumny::PRACOW::RODZZNI, Decimal(5)},
                                         {kolumny::PRACOW::KRAJZNI, "DE"},
                                         {kolumny::PRACOW::KRAJ, "DE"},
                                         {kolumny::PRACOW::MIEJSCOWOS, "Berlin"},
                                         {kolumny::PRACOW::NIP, "1234563218"},
                                         {kolumny::PRACOW::PESEL, "80010112345"},
                                         {kolumny::PRACOW::IMIE_O, "Karl"},
                                         {kolumny::PRACOW::ZAGRNUMID, "L01X00T47"}});
  for (const WersjaDektaru* w : wersje()) {
    otworz(*w, id);
    strona(1).Pole[w->s1.cel]->enter("2");  // a stored correction: the fill loads it with its ORD-ZU page
    ASSERT_TRUE(ZapisanyDektar::zapisz(*w));
    AktualizacjaDektaruStarszego::aktualizuj(*w, ustawienia(id));
    const std::string v = std::to_string(w->numer);
    FORMULARZ& s1 = strona(1);
    EXPECT_EQ(s1.Pole[PolaStrony1::kNipPlatnika]->tresc(), "526-025-02-74") << v;
    EXPECT_EQ(s1.Pole[PolaStrony1::kOkresOd]->tresc(), "15032021");
    EXPECT_EQ(s1.Pole[PolaStrony1::kOkresDo]->tresc(), "31122021")
        << v << ": an end after the year ends the period with the year";
    EXPECT_EQ(s1.Pole[PolaStrony1::kUrzadSkarbowy]->tresc(), "1471");
    // The stored form had purpose 2, yet the fill sets it back to 1, while the ORD-ZU page loaded
    // with the stored form stays attached, as the checks further down show. Field 6 is 1 for a
    // company and 2 for an owner.
    EXPECT_EQ(s1.Pole[5]->tresc(), "1");
    EXPECT_EQ(s1.Pole[6]->tresc(), "1");
    EXPECT_EQ(s1.Pole[7]->tresc(), "Przykład Spółka z o.o.");
    // With REGON as field 8, the fields after it in 13 and 14 sit one higher than in 15 and 16:
    // the town is 18 against 17. The post office adds one more, so the recipient starts at 21
    // against 19.
    if (w->s1.regon > 0) {
      EXPECT_EQ(s1.Pole[8]->tresc(), "012345678");
      EXPECT_EQ(s1.Pole[18]->tresc(), "Łódź");
      EXPECT_EQ(s1.Pole[20]->tresc(), "Łódź 1") << "the post office of 13 and 14";
    } else {
      EXPECT_EQ(s1.Pole[17]->tresc(), "Łódź");
      EXPECT_EQ(s1.Pole[18]->tresc(), "90-001");
    }
    // From the surname on, the recipient's block is laid out alike in the four versions, so
    // offsets from n replace field numbers: n + 4 is 25 in 13 and 14 and 23 in 15 and 16, the
    // table's urodzeniePodatnika.
    const int n = w->s1.nazwiskoPodatnika;
    EXPECT_EQ(s1.Pole[n]->tresc(), "Weber");
    EXPECT_EQ(s1.Pole[n + 2]->tresc(), "Karl");
    // The PESEL opens with year, month and day, 80 01 01, while the page holds a date as day,
    // month and year in eight digits.
    EXPECT_EQ(s1.Pole[n + 4]->tresc(), "01011980") << "the birth date from the PESEL";
    EXPECT_EQ(s1.Pole[n + 6]->tresc(), "L01X00T47");
    EXPECT_EQ(s1.Pole[n + 7]->tresc(), "8") << "RODZZNI 5";
    EXPECT_EQ(s1.Pole[n + 9]->tresc(), "DE");
    // The name field matching the payer's kind is expected to have type 0: the company's name
    // here, nazwiskoIImie when an owner pays.
    EXPECT_EQ(s1.Pole[w->s1.nazwa]->typ(), 0);
    // The ORD-ZU page keeps the "#" of the full name and gets the employee's NIP and PESEL.
    ASSERT_NE(formHost().FOrdZu, nullptr) << v;
    FORMULARZ& o = *formHost().FOrdZu;
    // The two ORD-ZU pages number their fields differently, but the five expected values are the
    // same. The NIP goes in as bare digits, while page 1 has it with hyphens.
    if (w->ordZu2012) {
      EXPECT_EQ(o.Pole[PolaOrdZu2012::kNipPlatnika]->tresc(), "5260250274");
      EXPECT_EQ(o.Pole[PolaOrdZu2012::kNazwiskoPlatnika]->tresc(), "Przykład#Spółka z o.o.");
      EXPECT_EQ(o.Pole[PolaOrdZu2012::kRegonPlatnika]->tresc(), "012345678");
      EXPECT_EQ(o.Pole[PolaOrdZu2012::kNipPodatnika]->tresc(), "1234563218");
      EXPECT_EQ(o.Pole[PolaOrdZu2012::kPeselPodatnika]->tresc(), "80010112345");
    } else {
      EXPECT_EQ(o.Pole[PolaOrdZuV3::kNipPlatnika]->tresc(), "5260250274");
      EXPECT_EQ(o.Pole[PolaOrdZuV3::kNazwiskoPlatnika]->tresc(), "Przykład#Spółka z o.o.");
      EXPECT_EQ(o.Pole[PolaOrdZuV3::kRegonPlatnika]->tresc(), "012345678");
      EXPECT_EQ(o.Pole[PolaOrdZuV3::kNipPodatnika]->tresc(), "1234563218");
      EXPECT_EQ(o.Pole[PolaOrdZuV3::kPeselPodatnika]->tresc(), "80010112345");
    }
    // The dates of the run and no signer (the company pays, the settings name nobody).
    const int z = w->polaStron[1] - 7;
    // z is 40 on the 47-field pages and 48 in version 16, so the two dates are fields 42 and 45,
    // or 50 and 53. Both take the day set by the fixture, 20 January 2022. Fields z + 3 and z + 4
    // are the signer's first name and surname.
    EXPECT_EQ(strona(2).Pole[z + 2]->tresc(), "20012022") << v;
    EXPECT_EQ(strona(2).Pole[z + 3]->tresc(), "");
    EXPECT_EQ(strona(2).Pole[z + 5]->tresc(), "20012022");
    // Page 2 starts at FormData element 40, so its field k is element 39 + k: field 42 of version
    // 13 is element 81, field 50 of version 16 is element 89.
    EXPECT_EQ(fd(39 + z + 2), "20012022") << "FormData follows the pages";
    EXPECT_TRUE(StartsWith(FormularzPracownika::odczytaj(id).value_or(""),
                           w->numer == 13 ? "VAR2BIN/1" : "FORMDATA/DEKTAR/"))
        << "saved";
    zamknij();
  }
}

// Version 14 stands for the layout with REGON and 16 for the one without. The owner's names are
// stored with stray spaces: the fill trims them, joins them surname first on page 1, and writes
// them apart, first name first, as the signer on page 2.
TEST_P(AktualizacjaDektaruStarszegoTest, WspolnikPlatnikiemIPodpisuje) {
  const long long wspolnik = DopiszWiersz("WSPOLNIK", {{kolumny::WSPOLNIK::NAZWISKO, "Kowalska "},
                                                       {kolumny::WSPOLNIK::IMIE, " Anna"},
                                                       {kolumny::WSPOLNIK::NIP, "1111111111"},
                                                       {kolumny::WSPOLNIK::DATAURODZE, D(1975, 5, 4)},
                                                       {kolumny::WSPOLNIK::MIEJSCOWOS, "Kraków"}});
  const long long id = DopiszPracownika("Weber", "Hans");
  for (const WersjaDektaru* w : {&Wersja14(), &Wersja16()}) {
    otworz(*w, id);
    UstawieniaAktualizacji u = ustawienia(id);
    // With platnikiemFirma off, rekordWspolnika picks the WSPOLNIK row that supplies the payer.
    u.platnikiemFirma = false;
    u.rekordWspolnika = wspolnik;
    AktualizacjaDektaruStarszego::aktualizuj(*w, u);
    EXPECT_EQ(strona(1).Pole[6]->tresc(), "2");
    EXPECT_EQ(strona(1).Pole[w->s1.nazwiskoIImie]->tresc(), "Kowalska Anna");
    EXPECT_EQ(strona(1).Pole[w->s1.urodzenie]->tresc(), "04051975");
    EXPECT_EQ(strona(1).Pole[w->s1.nazwiskoIImie]->typ(), 0);
    const int z = w->polaStron[1] - 7;
    EXPECT_EQ(strona(2).Pole[z + 3]->tresc(), "Anna");
    EXPECT_EQ(strona(2).Pole[z + 4]->tresc(), "Kowalska");
    zamknij();
  }
}

TEST_P(AktualizacjaDektaruStarszegoTest, BrakWspolnikaPlatnikaNieWypelniaINieZapisuje) {
  const long long id = DopiszPracownika("Weber", "Hans");
  for (const WersjaDektaru* w : {&Wersja13(), &Wersja16()}) {
    otworz(*w, id);
    // A typed NIP is stored first, which gives both the page and the stored text a content that a
    // fill would replace.
    strona(1).Pole[PolaStrony1::kNipPlatnika]->enter("1234563218");
    ASSERT_TRUE(ZapisanyDektar::zapisz(*w));
    const std::string zapisany = FormularzPracownika::odczytaj(id).value_or("");
    UstawieniaAktualizacji u = ustawienia(id);
    u.platnikiemFirma = false;
    u.rekordWspolnika = 999;
    {
      platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "nie ma wspólnika"}});
      AktualizacjaDektaruStarszego::aktualizuj(*w, u);
    }
    EXPECT_EQ(strona(1).Pole[PolaStrony1::kNipPlatnika]->tresc(), "1234563218") << w->numer;
    // A successful fill writes the period, so its staying empty shows that nothing reached the
    // page, not merely that the NIP survived.
    EXPECT_EQ(strona(1).Pole[PolaStrony1::kOkresOd]->tresc(), "") << "nothing filled";
    EXPECT_EQ(FormularzPracownika::odczytaj(id).value_or(""), zapisany) << "the stored form is kept";
    zamknij();
  }
}

TEST_P(AktualizacjaDektaruStarszegoTest, WierszeWedlugRodzajuPrzychodu) {
  const long long id = DopiszPracownika("Weber", "Hans");
  struct Wyplata {
    const char* rodzaj;
    const char* stawka;
    const char* kwota;
  };
  for (const Wyplata& p : {Wyplata{"", "20", "1"},
                           {"D", "20", "2"},
                           {"Z", "0", "4"},
                           {"B", "20", "8"},
                           {"K", "20", "16"},
                           {"L", "20", "32"},
                           {"I", "20", "64"},
                           {"X", "20", "128"},
                           {"B", "18", "256"},
                           {"K", "0", "512"}})
    DopiszWyplate(id, 3, D(2021, 3, 31), p.rodzaj, N(p.stawka), N(p.kwota), N("1"));
  for (const WersjaDektaru* w : wersje()) {
    otworz(*w, id);
    // Fields 1 to 8 are rows 1 and 2, which get no payout here, so the fill has to overwrite them
    // with zeros instead of skipping them.
    for (int pole = 1; pole <= 8; ++pole) strona(2).p(pole, Value(N("99")));  // typed by hand: cleared
    if (w->numer == 16) strona(2).p(45, Value(N("7")));
    AktualizacjaDektaruStarszego::aktualizuj(*w, ustawienia(id));
    const std::string v = std::to_string(w->numer);
    for (int r : {1, 2, 3, 4, 8}) EXPECT_EQ(wiersz(r), zera()) << v << " row " << r;
    EXPECT_EQ(wiersz(5), (std::vector<std::string>{"0.00", "8.00", "20.00", "1.00"}))
        << v << ": rate 18 counts nowhere";
    EXPECT_EQ(wiersz(6), (std::vector<std::string>{"512.00", "16.00", "20.00", "2.00"}))
        << v << ": a payout without a rate keeps its row's rate";
    EXPECT_EQ(wiersz(7), (std::vector<std::string>{"0.00", "32.00", "20.00", "1.00"}));
    EXPECT_EQ(wiersz(9), (std::vector<std::string>{"0.00", "192.00", "20.00", "2.00"}))
        << v << ": I and any other kind";
    // Z at rate 0 puts its 4 in the first column, blank and D add 1 + 2 = 3 to the second, and the
    // tax column counts the three.
    EXPECT_EQ(wiersz(10), (std::vector<std::string>{"4.00", "3.00", "20.00", "3.00"}))
        << v << ": blank, D and Z";
    if (w->numer == 16) {
      EXPECT_EQ(wiersz(0, 41), zera()) << "sub-rows 2 and 3 of row 10 cleared";
      EXPECT_EQ(wiersz(0, 45), zera());
      // Version 16's page 2 holds positions 34 to 69 in fields 1 to 36, so position 71 of sub-row
      // 1 is field 38, the taxed income.
      EXPECT_EQ(mapa().TSub(71, 1), "3.00") << "row 10 is sub-row 1 of positions 70 to 73";
    }
    zamknij();
  }
}

TEST_P(AktualizacjaDektaruStarszegoTest, MiesiaceWsteczWersji13I14) {
  const long long id = DopiszPracownika("Weber", "Hans");
  // Both payouts fall on 10 December, so the 100 of payroll month 10 lies two months back from its
  // payment and the 10 of month 11 one month back.
  DopiszWyplate(id, 10, D(2021, 12, 10), "B", N("20"), N("100"),
                N("20"));  // October's payroll paid in December
  DopiszWyplate(id, 11, D(2021, 12, 10), "B", N("20"), N("10"), N("2"));
  host().oUstawieniaFirmy->ustaw(platform::ustawienia::PLACWPRZOD, Decimal(3));
  UstawieniaAktualizacji u = ustawienia(id);
  u.wyplataWNastepnymMiesiacu = 1;
  struct Przypadek {
    const WersjaDektaru* w;
    const char* kwota;
  };
  // Version 13 counts November alone, 10.00; with the option at 3, versions 14 and 16 reach
  // October too, 100 + 10 = 110.00.
  for (const Przypadek& p :
       {Przypadek{&Wersja13(), "10.00"}, {&Wersja14(), "110.00"}, {&Wersja16(), "110.00"}}) {
    otworz(*p.w, id);
    AktualizacjaDektaruStarszego::aktualizuj(*p.w, u);
    EXPECT_EQ(wiersz(5)[1], p.kwota) << p.w->numer << ": 13 looks one month back whatever the option";
    zamknij();
  }
  // Since both payouts were made in December, leaving that month out empties the whole row.
  u.uwzgledniajGrudzien = false;
  otworz(Wersja14(), id);
  AktualizacjaDektaruStarszego::aktualizuj(Wersja14(), u);
  EXPECT_EQ(wiersz(5), zera()) << "December left out for one employed at the year's end";
  // The fill copies these two settings into the payroll's shared ones, where they outlive the
  // call.
  EXPECT_FALSE(UstawieniaPlac::PitPlaceUwzgledniajGrudzien) << "the choice is kept for the dialog";
  EXPECT_EQ(UstawieniaPlac::PitPlaceWyplataWNastepnymMiesiacu, 1);
}

// TEST_P bodies run only once their fixture is instantiated; a test added above needs nothing more
// here.
KSIEGI_BOTH_BACKENDS(AktualizacjaDektaruStarszegoTest);

}  // namespace
}  // namespace dektar::testy
