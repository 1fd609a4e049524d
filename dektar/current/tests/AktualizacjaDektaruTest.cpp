// The fill of versions 17 and 18 from the company, the employee record and the payroll: the payer, the
// period and recipient, the income rows of the counted payouts, the signer and contact, and what the two
// versions do differently.
#include <gtest/gtest.h>

#include "AktualizacjaTestowa.h"
#include "DektarTest.h"
#include "dektar/current/ZapisanyDektar.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/payroll/dictionary/PRACOW.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/ScriptedDialogs.h"

namespace dektar::testy {
namespace {

// Each test works on the payer's row that SetUp adds: it writes employee records and payouts,
// opens a form with otworz, runs AktualizacjaDektaru::aktualizuj and reads the result from the
// form map as text. The order matters, because the fill writes into the form that is already open
// and reads the payroll as it stands at that moment.
class AktualizacjaDektaruTest : public DektarTest {
 protected:
  void SetUp() override {
    DektarTest::SetUp();
    // A skip raised in the base SetUp returns from that function only, so it is checked again
    // before the company's data are touched.
    if (IsSkipped()) return;
    dopiszPlatnika();
    // The blanks at both ends are there for the trimming: position 80 is expected as "42 123 45
    // 67".
    host().oFirma->telefon = " 42 123 45 67 ";
    host().oFirma->email = "biuro@przyklad.pl";
  }
  // Reads the row's four sub-fields as text: the rate, the income counted without a rate, the
  // taxed income and the tax. A row not yet filled gives empty strings, while a filled row without
  // payouts gives "0.00" four times.
  static std::vector<std::string> wiersz(int kod) {
    std::vector<std::string> w;
    for (int sub = 1; sub <= 4; ++sub) w.push_back(mapa().TSub(kod, sub));
    return w;
  }
};

// Employment starts on 15 March 2025 and has no end, so the period must run from 15032025 to
// 31122025.
TEST_P(AktualizacjaDektaruTest, PlatnikOkresIPodatnik) {
  const long long id = DopiszPracownika("Weber", "Hans",
                                        {{kolumny::PRACOW::DATA_ZA, D(2025, 3, 15)},
                                         {kolumny::PRACOW::US, "1471"},
                                         {kolumny::PRACOW::RODZZNI, Decimal(5)},
                                         {kolumny::PRACOW::KRAJZNI, "DE"},
                                         {kolumny::PRACOW::KRAJ, "DE"},
                                         {kolumny::PRACOW::MIEJSCOWOS, "Berlin"},
                                         {kolumny::PRACOW::PESEL, "80010112345"},
                                         {kolumny::PRACOW::IMIE_O, "Karl"},
                                         {kolumny::PRACOW::ZAGRNUMID, "L01X00T47"}});
  otworz(Wersja18(), id);
  mapa().P(7, "2");  // a stored correction: the fill loads it with its ORD-ZU page
  ASSERT_TRUE(ZapisanyDektar::zapisz(Wersja18()));
  AktualizacjaDektaru::aktualizuj(Wersja18(), ustawienia(id));
  // The page of the stored correction must still be attached after the fill, although position 7
  // is back at "1" below. The assertion also guards the dereference of FOrdZu further on.
  ASSERT_NE(formHost().FOrdZu, nullptr);
  EXPECT_EQ(mapa().T(1), "526-025-02-74");
  EXPECT_EQ(mapa().T(8), "1");
  // The "#" of the company's full name becomes a space on the form itself; compare the ORD-ZU page
  // below, which gets the raw name.
  EXPECT_EQ(mapa().TSub(9, 1), "Przykład Spółka z o.o.");
  EXPECT_EQ(mapa().T(4), "15032025");
  EXPECT_EQ(mapa().T(5), "31122025");
  EXPECT_EQ(mapa().T(6), "1471");
  EXPECT_EQ(mapa().T(7), "1");
  EXPECT_EQ(mapa().T(10), "2");
  // The record has no birth date of its own here: the PESEL 80010112345 begins with 80, 01, 01,
  // which gives 1 January 1980.
  EXPECT_EQ(mapa().T(24), "01011980") << "the birth date from the PESEL";
  EXPECT_EQ(mapa().T(27), "8");
  EXPECT_EQ(mapa().T(80), "42 123 45 67");
  EXPECT_EQ(mapa().T(81), "biuro@przyklad.pl");
  // This is the day of the fixture's clock, 20 January 2026, not a date from the payroll.
  EXPECT_EQ(mapa().T(74), "20012026");
  EXPECT_EQ(mapa().T(75), "") << "no signer in the settings and the company pays";
  FORMULARZ& ordZu = *formHost().FOrdZu;
  EXPECT_EQ(ordZu.Pole[PolaOrdZuV3::kNazwiskoPlatnika]->tresc(), "Przykład#Spółka z o.o.")
      << "the ORD-ZU page keeps the \"#\"";
  EXPECT_EQ(ordZu.Pole[PolaOrdZuV3::kRegonPlatnika]->tresc(), "012345678");
  EXPECT_EQ(ordZu.Pole[PolaOrdZuV3::kPeselPodatnika]->tresc(), "80010112345");
}

// With platnikiemFirma false the payer comes from the WSPOLNIK row: position 8 becomes "2", and
// position 9 uses sub-field 2 for the surname and first name and sub-field 3 for the birth date.
TEST_P(AktualizacjaDektaruTest, WlascicielPlaciIPodpisZUstawien) {
  const long long id = DopiszPracownika("Weber", "Hans");
  const long long wspolnik = DopiszWiersz("WSPOLNIK", {{kolumny::WSPOLNIK::NAZWISKO, "Nowak Kowalska"},
                                                       {kolumny::WSPOLNIK::IMIE, "Anna"},
                                                       {kolumny::WSPOLNIK::NIP, "1234563218"},
                                                       {kolumny::WSPOLNIK::DATAURODZE, D(1975, 4, 30)}});
  // Only the surname of the signer is set. That is enough for the settings to win as a whole, so
  // the first name stays empty instead of being taken from the partner.
  host().oUstawieniaFirmy->ustaw(platform::ustawienia::PIT11NAZW, "Zielińska");
  UstawieniaAktualizacji u = ustawienia(id);
  u.platnikiemFirma = false;
  u.rekordWspolnika = wspolnik;
  otworz(Wersja18(), id);
  AktualizacjaDektaru::aktualizuj(Wersja18(), u);
  EXPECT_EQ(mapa().T(8), "2");
  EXPECT_EQ(mapa().TSub(9, 2), "Nowak Kowalska Anna");
  EXPECT_EQ(mapa().TSub(9, 3), "30041975");
  EXPECT_EQ(mapa().T(75), "") << "the settings name a signer: their empty first name wins";
  EXPECT_EQ(mapa().T(76), "Zielińska");
  // Besides the texts, the fill must leave sub-fields 1 and 3 in the field types that go with an
  // owner as payer.
  EXPECT_EQ(mapa().WezCPole(9, 1)->typ(), -2);
  EXPECT_EQ(mapa().WezCPole(9, 3)->typ(), 4);
}

// A fill that cannot find the paying partner must stop before it changes anything, on the open
// form as well as in the stored one. Both are therefore compared with their state before the call.
TEST_P(AktualizacjaDektaruTest, BrakWspolnikaPlatnikaNieWypelniaINieZapisuje) {
  const long long id = DopiszPracownika("Weber", "Hans");
  // This payout would give row 1141 the values 20.00, 0.00, 100.00 and 20.00 if the fill went on
  // in spite of the missing partner.
  DopiszWyplate(id, 3, D(2025, 3, 31), "B", N("20"), N("100"), N("20"));
  otworz(Wersja18(), id);
  mapa().P(1, "1234563218");
  mapa().P(8, "2");
  mapa().PSub(9, 2, "Nowak Anna");
  ASSERT_TRUE(ZapisanyDektar::zapisz(Wersja18()));
  const std::string zapisany = FormularzPracownika::odczytaj(id).value_or("");
  for (long long wspolnik : {0LL, 999LL}) {  // none chosen; one that is not there (any more)
    UstawieniaAktualizacji u = ustawienia(id);
    u.platnikiemFirma = false;
    u.rekordWspolnika = wspolnik;
    {
      platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "nie ma wspólnika"}});
      AktualizacjaDektaru::aktualizuj(Wersja18(), u);
    }
    EXPECT_EQ(mapa().T(1), "1234563218") << wspolnik << ": the payer is not blanked";
    EXPECT_EQ(mapa().TSub(9, 2), "Nowak Anna");
    // Empty strings, not "0.00", tell an untouched row from one that was filled with no payouts.
    EXPECT_EQ(wiersz(1141), (std::vector<std::string>{"", "", "", ""})) << "nothing filled";
    EXPECT_EQ(FormularzPracownika::odczytaj(id).value_or(""), zapisany) << "the stored form is kept";
  }
}

TEST_P(AktualizacjaDektaruTest, KoniecZatrudnieniaPoRokuToKoniecRoku) {
  const long long poRoku = DopiszPracownika("Weber", "Hans", {{kolumny::PRACOW::DATA_ZW, D(2026, 2, 1)}});
  DopiszWyplate(poRoku, 12, D(2025, 12, 10), "B", N("20"), N("100"), N("20"));
  UstawieniaAktualizacji u = ustawienia(poRoku);
  // Leaves December's payouts out, but only for someone employed up to the year's end. The two
  // employees below have the same payout of 10 December and differ in their leaving date.
  u.uwzgledniajGrudzien = false;
  otworz(Wersja18(), poRoku);
  AktualizacjaDektaru::aktualizuj(Wersja18(), u);
  EXPECT_EQ(mapa().T(5), "31122025");
  EXPECT_EQ(wiersz(1141), (std::vector<std::string>{"0.00", "0.00", "0.00", "0.00"}))
      << "employed at the year's end: December not asked";

  const long long wRoku = DopiszPracownika("Weber", "Jan", {{kolumny::PRACOW::DATA_ZW, D(2025, 6, 30)}});
  DopiszWyplate(wRoku, 12, D(2025, 12, 10), "B", N("20"), N("100"), N("20"));
  u.rekordPracownika = wRoku;
  // Refills the form already open, with only the record changed. This employee left on 30 June, so
  // the December payout counts in spite of the setting.
  AktualizacjaDektaru::aktualizuj(Wersja18(), u);
  EXPECT_EQ(mapa().T(5), "30062025");
  EXPECT_EQ(wiersz(1141), (std::vector<std::string>{"20.00", "0.00", "100.00", "20.00"}));
}

TEST_P(AktualizacjaDektaruTest, OkresLezyWRokuFormularza) {
  struct Przypadek {
    Date zatrudniony, zwolniony;
    const char *od, *doDnia;
  };
  // The cases in turn: an end before 2025 gives the whole year; an end on 1 January gives that one
  // day; a start after 2025 falls back to the whole year; a start on 31 December gives that one
  // day.
  for (const Przypadek& p : {Przypadek{D(2023, 5, 1), D(2024, 12, 31), "01012025", "31122025"},
                             {D(2023, 5, 1), D(2025, 1, 1), "01012025", "01012025"},
                             {D(2026, 2, 1), Date(), "01012025", "31122025"},
                             {D(2025, 12, 31), Date(), "31122025", "31122025"}}) {
    const long long id = DopiszPracownika(
        "Weber", "Hans",
        {{kolumny::PRACOW::DATA_ZA, p.zatrudniony}, {kolumny::PRACOW::DATA_ZW, p.zwolniony}});
    otworz(Wersja18(), id);
    AktualizacjaDektaru::aktualizuj(Wersja18(), ustawienia(id));
    EXPECT_EQ(mapa().T(4), p.od) << p.zatrudniony << " - " << p.zwolniony;
    EXPECT_EQ(mapa().T(5), p.doDnia) << p.zatrudniony << " - " << p.zwolniony << ": no end before the start";
    // Each case opens a form of its own, so the window is closed and the frame's open-form flag
    // cleared before the next otworz.
    GOkno().closeAll();
    formHost().JestFormularz = false;
  }
}

TEST_P(AktualizacjaDektaruTest, RodzajeWyplatIStawki) {
  const long long id = DopiszPracownika("Weber", "Hans");
  // An empty kind and "Z" share row 1991: 100 + 50.50 = 150.50 of income and 20 + 10.10 = 30.10 of
  // tax. "BK" goes to row 1211, "B" to 1141 and "L" to 1171.
  DopiszWyplate(id, 1, D(2025, 1, 31), "", N("20"), N("100"), N("20"));
  DopiszWyplate(id, 2, D(2025, 2, 28), "Z", N("20"), N("50.50"), N("10.10"));
  DopiszWyplate(id, 3, D(2025, 3, 31), "BK", N("20"), N("70"), N("14"));
  DopiszWyplate(id, 4, D(2025, 4, 30), "B", N("12"), N("999"), N("99"));
  DopiszWyplate(id, 5, D(2025, 5, 31), "L", N("20"), N("300"), N("60"));
  DopiszWyplate(id, 6, D(2025, 6, 30), "L", N("0"), N("40"), N("0"));
  // The same payouts are filled in both versions, so a difference between the results comes from
  // the version alone.
  for (const WersjaDektaru* w : {&Wersja17(), &Wersja18()}) {
    otworz(*w, id);
    AktualizacjaDektaru::aktualizuj(*w, ustawienia(id));
    EXPECT_EQ(wiersz(1991), (std::vector<std::string>{"20.00", "0.00", "150.50", "30.10"})) << w->numer;
    EXPECT_EQ(wiersz(1211), (std::vector<std::string>{"20.00", "0.00", "70.00", "14.00"})) << "BK is no B";
    EXPECT_EQ(wiersz(1141), (std::vector<std::string>{"0.00", "0.00", "0.00", "0.00"}))
        << "rate 12 is not counted";
    // Version 18 counts the payout without a rate too, at the rate the kind's payouts had.
    EXPECT_EQ(wiersz(1171),
              (std::vector<std::string>{"20.00", w->numer == 18 ? "40.00" : "0.00", "300.00", "60.00"}));
    EXPECT_EQ(mapa().T(53), w->numer == 18 ? "40.00" : "0.00") << "the sums follow the rows";
    GOkno().closeAll();
    formHost().JestFormularz = false;
  }
}

// No payout of the section has a rate, so sub-field 1 stays at 0.00 and the 40 stands in sub-field
// 2. In RodzajeWyplatIStawki another payout of the kind supplied the rate of 20.
TEST_P(AktualizacjaDektaruTest, WyplataBezStawkiPrzedStawkaNieGubiWiersza) {
  const long long id = DopiszPracownika("Weber", "Hans");
  DopiszWyplate(id, 3, D(2025, 3, 31), "L", N("0"), N("40"), N("0"));
  otworz(Wersja18(), id);
  AktualizacjaDektaru::aktualizuj(Wersja18(), ustawienia(id));
  EXPECT_EQ(wiersz(1171), (std::vector<std::string>{"0.00", "40.00", "0.00", "0.00"}))
      << "a section with sums is written though none of its payouts had a rate";
}

TEST_P(AktualizacjaDektaruTest, StyczenSiegaWsteczDoGrudnia) {
  // The year set decides where the helpers write. Last year's record and payouts have to go in
  // before the switch to 2025, the year in which the form is opened.
  setYear(2024);
  const long long zeszloroczny = DopiszPracownika("Weber", "Hans", {{kolumny::PRACOW::NIP, "1234563218"}});
  DopiszWyplate(zeszloroczny, 12, D(2025, 1, 10), "B", N("20"), N("500"), N("100"));
  DopiszWyplate(zeszloroczny, 12, D(2024, 12, 28), "B", N("20"), N("7"), N("1"));
  setYear(2025);
  // The same NIP on both records ties this year's employee to last year's; the record ids are
  // separate.
  const long long id = DopiszPracownika("Weber", "Hans", {{kolumny::PRACOW::NIP, "1234563218"}});
  DopiszWyplate(id, 1, D(2025, 1, 31), "B", N("20"), N("1000"), N("200"));
  DopiszWyplate(id, 12, D(2026, 1, 10), "B", N("20"), N("3"), N("1"));
  host().oUstawieniaFirmy->ustaw(platform::ustawienia::PLACWPRZOD, Decimal(2));
  UstawieniaAktualizacji u = ustawienia(id);
  // Replaces the 2 set by the helper, under which a payout counts in its month of entry. With 1
  // the date of payment decides.
  u.wyplataWNastepnymMiesiacu = 1;
  u.wszyscy = true;
  otworz(Wersja18(), id);
  AktualizacjaDektaru::aktualizuj(Wersja18(), u);
  // The income is 500 + 1000 and the tax 100 + 200. The 7 paid on 28 December 2024 and the 3 paid
  // on 10 January 2026 fall outside 2025.
  EXPECT_EQ(wiersz(1141), (std::vector<std::string>{"20.00", "0.00", "1500.00", "300.00"}))
      << "December's payroll paid in January counts; paid in December of the year before, or after the year, "
         "not";
}

TEST_P(AktualizacjaDektaruTest, ZnacznikWersji17WedlugZegara) {
  setYear(2024);
  const long long id = DopiszPracownika("Weber", "Hans");
  otworz(Wersja17(), id);
  AktualizacjaDektaru::aktualizuj(Wersja17(), ustawienia(id));
  EXPECT_EQ(mapa().T(100), "1") << "filled in a later year";
  // The fixture's clock stands in January 2026, later than the form's year 2024, which gave "1"
  // above. Moved back into 2024, the same fill must turn the mark to "0".
  dzisiaj(D(2024, 12, 1));
  AktualizacjaDektaru::aktualizuj(Wersja17(), ustawienia(id));
  EXPECT_EQ(mapa().T(100), "0");
}

// TEST_P bodies run only once they are instantiated; this runs each of them on both data backends.
KSIEGI_BOTH_BACKENDS(AktualizacjaDektaruTest);

}  // namespace
}  // namespace dektar::testy
