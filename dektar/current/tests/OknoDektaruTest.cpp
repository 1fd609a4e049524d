// The form window of versions 17 and 18: the employee it opens on, the form values it starts with, its
// pages, field map and callbacks, and the failures of the frame.
#include <gtest/gtest.h>

#include "DektarTest.h"
#include "platform/forms/OKNOFORMULARZA.h"
#include "platform/payroll/Pracownik.h"
#include "platform/payroll/dictionary/PRACOW.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/GRUPAZAKLADEK.h"

namespace dektar::testy {
namespace {

// Opens the form window and checks the state it leaves in the shared form host: the chosen
// employee, the form values, the pages, the position map and the callbacks. Employee number 0
// leaves the choice to the window, while another number is kept even if no row has it. Saving and
// reading go through callbacks in the form host, which exist only once opening has got far enough.
// The last test stops the opening at two points to show what is set by then.
class OknoDektaruTest : public DektarTest {};

TEST_P(OknoDektaruTest, PierwszyPracownikRokuGdyNieWskazano) {
  // The three dates miss or meet 2025 by a single day: one employee starts on the day after it,
  // one left on the day before it, and one starts on its last day.
  DopiszPracownika("Później", "Adam", {{kolumny::PRACOW::DATA_ZA, D(2026, 1, 1)}});
  DopiszPracownika("Wcześniej", "Beata",
                   {{kolumny::PRACOW::DATA_ZA, D(2020, 1, 1)}, {kolumny::PRACOW::DATA_ZW, D(2024, 12, 31)}});
  const long long zatrudniony =
      DopiszPracownika("Obecny", "Cezary", {{kolumny::PRACOW::DATA_ZA, D(2025, 12, 31)}});
  otworz(Wersja18(), 0);
  EXPECT_EQ(formHost().DektarPracownik, zatrudniony);
  otworz(Wersja18(), 5);
  EXPECT_EQ(formHost().DektarPracownik, 5) << "a record number is taken as it is";
}

TEST_P(OknoDektaruTest, BezPracownikaRokuPustyFormularzINicNieZapisuje) {
  otworz(Wersja18(), 0);
  EXPECT_EQ(formHost().DektarPracownik, 0);
  EXPECT_EQ(mapa().T(20), "");
  // Asserted first because the next line calls it.
  ASSERT_TRUE(formHost().ZakonczIZapiszForm);
  formHost().ZakonczIZapiszForm();  // nothing to save to, nothing said
}

TEST_P(OknoDektaruTest, RekordBezWierszaPustyFormularzINicNieZapisuje) {
  const long long inny = DopiszPracownika("Weber", "Hans");
  ASSERT_EQ(FormularzPracownika::zapisz(inny, "1,<Deklaracja/>"), FormularzPracownika::Zapis::Zapisano);
  // Only one employee exists here, so a number 40 higher has no row.
  otworz(Wersja18(), inny + 40);
  EXPECT_EQ(formHost().DektarPracownik, inny + 40);
  EXPECT_EQ(mapa().T(20), "");
  // Gives the form content, so the save below has something to write and must report that it
  // cannot.
  mapa().P(20, "Nowak");
  {
    platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "nie ma pracownika o numerze"}});
    formHost().ZakonczIZapiszForm();
  }
  EXPECT_EQ(FormularzPracownika::odczytaj(inny).value_or(""), "1,<Deklaracja/>") << "no other row is touched";
}

TEST_P(OknoDektaruTest, FormDataMaDwiescieOsiemnascieElementow) {
  // Starts with a wrong size and an old value, so the checks show both that the size is corrected
  // and that the old text is gone.
  formHost().FormData.resize(110);
  formHost().FormData[5] = "stare";
  otworz(Wersja17(), 0);
  EXPECT_EQ(formHost().FormData.size(), 218);
  EXPECT_EQ(fd(5), "");
  GOkno().closeAll();
  formHost().JestFormularz = false;
  // A preview reads no stored form, so nothing brings FormData back to 218.
  formHost().FormData.resize(300);
  formHost().FormData[7] = "stare";
  // Index 250 lies beyond the 218 elements of the form. Opening clears index 7 but neither clears
  // nor cuts off this one.
  formHost().FormData[250] = "zostaje";
  otworz(Wersja18(), 0, true);
  EXPECT_EQ(formHost().FormData.size(), 300);
  EXPECT_EQ(fd(7), "");
  EXPECT_EQ(fd(250), "zostaje");
}

TEST_P(OknoDektaruTest, StronyMapaIWywolania) {
  for (const WersjaDektaru* w : {&Wersja17(), &Wersja18()}) {
    otworz(*w, 0);
    FormHost& f = formHost();
    EXPECT_EQ(f.Pit5Wersja, w->numer);
    EXPECT_EQ(f.FormWersja, 21);
    EXPECT_EQ(f.OknoFormularza->title(), "IFT-1/IFT-1R");
    EXPECT_EQ(f.OknoFormularza->icon, 283);
    ASSERT_EQ(f.Filosc, 9);
    for (int n = 1; n <= 9; ++n) {
      // Pages count from 1 and polaStron from 0, so page 9 takes its number of fields from index
      // 8.
      EXPECT_EQ(strona(n).liczbaPol(), w->polaStron[static_cast<size_t>(n - 1)]) << n;
      EXPECT_EQ(f.ZFormularz->zakladka[n]->caption(), "IFT-1/R strona " + std::to_string(n));
      EXPECT_EQ(strona(n).nr, n);
      EXPECT_EQ(strona(n).nrmax, 9);
    }
    EXPECT_EQ(mapa().liczbaPowiazan(), 184);
    EXPECT_EQ(mapa().WezCPole(4), strona(1).Pole[5]) << "the flag sits between positions 3 and 4";
    EXPECT_EQ(mapa().WezCPole(w->pozycjaFlagi), strona(1).Pole[4]);
    // The distance between position and field is not constant on page 1: position 4 is field 5,
    // but position 34 is field 37. Positions therefore have to go through the map.
    EXPECT_EQ(mapa().WezCPole(34), strona(1).Pole[37]);
    EXPECT_EQ(mapa().WezCPole(72), strona(2).Pole[38]);
    // The same row falls on different pages: it opens page 3 in version 17 and is field 45 of page
    // 2 in version 18.
    EXPECT_EQ(mapa().WezCPole(1082, 3), w->numer == 17 ? strona(3).Pole[1] : strona(2).Pole[45]);
    EXPECT_EQ(mapa().WezCPole(1993, 1), strona(7).Pole[11]);
    EXPECT_EQ(mapa().WezCPole(73), strona(8).Pole[11]);
    // On page 8 both checked positions lie 62 above their field: 73 gives 11 and 81 gives 19.
    EXPECT_EQ(mapa().WezCPole(81), strona(8).Pole[19]);
    EXPECT_EQ(f.FOrdZu, nullptr);
    EXPECT_TRUE(f.ZakonczIZapiszForm);
    EXPECT_TRUE(f.PrzeczytajForm);
    EXPECT_TRUE(f.FormPrzyciskAkt->activate);
    EXPECT_EQ(f.FormMaxMiesiac, 12);
    GOkno().closeAll();
    f.JestFormularz = false;
  }
}

TEST_P(OknoDektaruTest, RamkaOdmawia) {
  formHost().odmowInicjalizacji = true;
  EXPECT_FALSE(OknoDektaru::uruchom(Wersja18(), nullptr, Value(), Value(), Value()));
  // A refused initialisation ends the opening before the callbacks are set.
  EXPECT_FALSE(formHost().ZakonczIZapiszForm);
  // Has to be lifted, or the opening would stop here again and never reach the refusal to show the
  // window.
  formHost().odmowInicjalizacji = false;
  formHost().odmowPokazania = true;
  EXPECT_FALSE(OknoDektaru::uruchom(Wersja18(), nullptr, Value(), Value(), Value()));
  EXPECT_NE(formHost().FMapa, nullptr) << "pages and map are made before the window is shown";
  EXPECT_FALSE(formHost().PrzeczytajForm);
}

KSIEGI_BOTH_BACKENDS(OknoDektaruTest);

}  // namespace
}  // namespace dektar::testy
