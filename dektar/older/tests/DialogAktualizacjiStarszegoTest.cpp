// The update dialog of versions 13 to 16 as the user works it: the employee list of 13 to 15 (who is
// listed, in name order, with the open form's employee chosen), the payroll's chooser of 16, the December
// box shown, OK saving the open form and running the version's fill.
#include <gtest/gtest.h>

#include <memory>

#include "DektarStarszyTest.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/payroll/Pracownik.h"
#include "platform/payroll/dictionary/PRACOW.h"
#include "platform/services/FrontEnd.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PoleZwijane.h"

namespace dektar::testy {
namespace {

// Plays the user in the modal update dialog: a test queues a step for the window titled
// "Aktualizacja", installs the script as the front end with FrontEndScope and presses the form's
// update button, and the step then reads the list and presses a button while the dialog is open.
// What the dialog did is checked afterwards on the open form and the stored one. The last test
// goes round the dialog and calls the fill by its exported name.
class DialogAktualizacjiStarszegoTest : public DektarStarszyTest {};

// Leaving decides who is listed, not hiring: a leaving date before 2021 drops the employee, while
// one in 2021 or later, or none, keeps them. Stray spaces are trimmed from the entries.
TEST_P(DialogAktualizacjiStarszegoTest, ListaPracownikowWersji13Do15) {
  DopiszPracownika("Zieliński ", " Adam",
                   {{kolumny::PRACOW::DATA_ZW, D(2020, 12, 31)}});  // left before the year
  const long long b = DopiszPracownika("Weber", "Hans", {{kolumny::PRACOW::DATA_ZW, D(2021, 6, 30)}});
  const long long c = DopiszPracownika("Abacki  ", " Piotr",
                                       {{kolumny::PRACOW::DATA_ZA, D(2023, 1, 1)}});  // hired later: listed
  DopiszPracownika("Nowak", "Jan", {{kolumny::PRACOW::DATA_ZW, D(2024, 1, 31)}});
  DopiszWyplate(c, 3, D(2021, 3, 31), "B", N("20"), N("1000"), N("200"));
  for (const WersjaDektaru* w : {&Wersja13(), &Wersja15()}) {
    otworz(*w, b);
    strona(1).Pole[w->s1.nazwiskoPodatnika]->enter("Wpisane ręcznie");
    auto skrypt = std::make_shared<ModalScript>();
    skrypt->then("Aktualizacja", [](Window& okno) {
      auto& lista = dynamic_cast<PoleZwijane&>(okno.field("Pracownik"));
      EXPECT_EQ(lista.items(), (std::vector<std::string>{"Abacki Piotr", "Nowak Jan", "Weber Hans"}));
      // Positions count from 1, so Weber, last of three, is 3.
      EXPECT_EQ(lista.position(), 3) << "the open form's employee";
      auto& grudzien =
          dynamic_cast<POLEZAZNACZENIA&>(okno.field("uwzględnianie wypłaty za miesiąc grudzień"));
      EXPECT_TRUE(grudzien.isEnabled());
      EXPECT_TRUE(grudzien.PobierzDana().toLogical());
      // Choosing someone other than the open form's employee makes OK work on two records: Weber's
      // open form is stored, then the form moves to Abacki and is filled.
      okno.field("Pracownik").enter("Abacki Piotr");
      okno.button("OK").press();
    });
    {
      FrontEndScope scope(skrypt);
      formHost().FormPrzyciskAkt->press();
    }
    EXPECT_TRUE(skrypt->finished());
    EXPECT_EQ(formHost().DektarPracownik, c);
    // Has to be read before PrzeczytajForm puts Weber's stored form on the same pages.
    EXPECT_EQ(strona(2).Pole[18]->tresc(), "1000.00") << w->numer << ": row 5, taxed";
    formHost().PrzeczytajForm(b);
    EXPECT_EQ(strona(1).Pole[w->s1.nazwiskoPodatnika]->tresc(), "Wpisane ręcznie") << "saved before the fill";
    zamknij();
  }
}

// Version 16 has listaPracownikow off, and here hiring counts: the employee hired in 2023 is
// absent, whom the list of 13 to 15 would show.
TEST_P(DialogAktualizacjiStarszegoTest, Wersja16WybieraZListyPlacIAnulujeBezZapisu) {
  const long long a = DopiszPracownika("Abacki", "Adam");
  DopiszPracownika("Przyszły", "Jan", {{kolumny::PRACOW::DATA_ZA, D(2023, 1, 1)}});
  otworz(Wersja16(), a);
  strona(1).Pole[19]->enter("Wpisane ręcznie");
  auto skrypt = std::make_shared<ModalScript>();
  skrypt->then("Aktualizacja", [](Window& okno) {
    auto& lista = dynamic_cast<PoleZwijane&>(okno.field("Pracownik"));
    EXPECT_EQ(lista.items(), (std::vector<std::string>{"Abacki Adam"}))
        << "the payroll's chooser: the year's employees";
    okno.button("Anuluj").press();
  });
  {
    FrontEndScope scope(skrypt);
    formHost().FormPrzyciskAkt->press();
  }
  EXPECT_TRUE(skrypt->finished());
  EXPECT_EQ(strona(1).Pole[19]->tresc(), "Wpisane ręcznie");
  // The form was never stored before, so an empty record shows that cancelling skipped the save
  // that OK makes first.
  EXPECT_EQ(platform::FormularzPracownika::odczytaj(a).value_or(""), "") << "Anuluj saves nothing";
}

TEST_P(DialogAktualizacjiStarszegoTest, BezWpisuNaLiscieOkTylkoAnuluj) {
  // Having left in 2019, the one employee drops out of the list although their form is open; a
  // message takes the place of an entry and OK is disabled.
  const long long a = DopiszPracownika("Zieliński", "Adam", {{kolumny::PRACOW::DATA_ZW, D(2019, 12, 31)}});
  otworz(Wersja14(), a);
  auto skrypt = std::make_shared<ModalScript>();
  skrypt->then("Aktualizacja", [](Window& okno) {
    auto& lista = dynamic_cast<PoleZwijane&>(okno.field("Pracownik"));
    EXPECT_EQ(lista.items(), (std::vector<std::string>{"Nie ma wprowadzonych pracowników"}));
    EXPECT_FALSE(okno.button("OK").isEnabled());
    okno.button("Anuluj").press();
  });
  {
    FrontEndScope scope(skrypt);
    formHost().FormPrzyciskAkt->press();
  }
  EXPECT_TRUE(skrypt->finished());
}

TEST_P(DialogAktualizacjiStarszegoTest, WypelnieniePrzezNazweBezSiodmegoArgumentu) {
  const long long a = DopiszPracownika("Abacki", "Adam");
  const long long b = DopiszPracownika("Weber", "Hans");
  DopiszWyplate(b, 3, D(2021, 3, 31), "L", N("20"), N("50"), N("10"));
  otworz(Wersja14(), a);
  // Set to true first, so that the false read afterwards must come from the call with six
  // arguments.
  formHost().FormDektarAktualizujWszystkieDzialalnosci = true;
  FunctionRegistry::call("DEKTARV14AKTUALIZACJA",
                         {Value(b), Value(0), Value(true), Value(true), Value(true), Value(2)});
  EXPECT_EQ(formHost().DektarPracownik, b);
  EXPECT_FALSE(formHost().FormDektarAktualizujWszystkieDzialalnosci) << "absent counts as false, and is kept";
  // Row 7 starts at field 4 * 6 + 1 = 25, and its second column is the taxed income.
  EXPECT_EQ(strona(2).Pole[26]->tresc(), "50.00") << "row 7, taxed";
}

KSIEGI_BOTH_BACKENDS(DialogAktualizacjiStarszegoTest);

}  // namespace
}  // namespace dektar::testy
