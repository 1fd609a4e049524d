// The entry point: the version of the accounting year, the defaults it passes on, and a preview that
// stays read-only; and the update dialog and e-declaration button of the window, as the user works them.
#include <gtest/gtest.h>

#include "DektarTest.h"
#include "dektar/current/UruchomDektar.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/forms/ZalacznikOrdZu.h"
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

// Follows the form from its entry point to the user's hands: the accounting year picks a version,
// the registry calls that version by name, and its window then opens the update and e-declaration
// dialogs. The plain tests need no company data, and the one that calls the entry point makes its
// own host and form scopes. The window tests run on both backends. A modal dialog holds the test
// inside press(), so its steps are put into a ModalScript before the button is pressed.
TEST(UruchomDektar, WersjaWedlugRoku) {
  struct Przypadek {
    int rok;
    const char* funkcja;
  };
  // Both ends of version 16's range are here, 2020 and 2023. Years past the newest change stay
  // with version 18, and years long before 2017 get version 13.
  for (const Przypadek& p : {Przypadek{2026, "URUCHOMDEKTARV18"},
                             {2025, "URUCHOMDEKTARV18"},
                             {2024, "URUCHOMDEKTARV17"},
                             {2023, "URUCHOMDEKTARV16"},
                             {2020, "URUCHOMDEKTARV16"},
                             {2019, "URUCHOMDEKTARV15"},
                             {2018, "URUCHOMDEKTARV14"},
                             {2017, "URUCHOMDEKTARV13"},
                             {2000, "URUCHOMDEKTARV13"}})
    EXPECT_STREQ(UruchomDektar::funkcjaWersji(p.rok), p.funkcja) << p.rok;
}

TEST(UruchomDektar, StarszaWersjaPrzezNazweZDomyslnymi) {
  HostScope scope;
  FormHostScope ramka;
  host().RokKsiegowy = 2021;
  host().MiesiacKsiegowy = 7;
  // Declared before the registrar whose function writes to it by reference, so it outlives that
  // function.
  std::vector<Value> wywolanie;
  // Takes the place of version 16's window, which 2021 leads to, and only records the arguments it
  // is given.
  const FunctionRegistrar zastepca{{{"URUCHOMDEKTARV16", [&](const Args& a) -> Value {
                                       wywolanie = a.toVector();
                                       return true;
                                     }}}};
  // Called without arguments, so the checks below see the defaults: the month comes from the host
  // context, the employee is record 1 and the preview is off.
  EXPECT_TRUE(FunctionRegistry::call("URUCHOMDEKTAR").toLogical());
  ASSERT_EQ(wywolanie.size(), 4u);
  EXPECT_EQ(wywolanie[1], Value(7));
  EXPECT_EQ(wywolanie[2], Value(1)) << "employee record 1";
  EXPECT_EQ(wywolanie[3], Value(false));
  EXPECT_FALSE(formHost().FormTylkoPodglad);
  // Empty values keep the places of the arguments before the employee number and the preview wish.
  FunctionRegistry::call("URUCHOMDEKTAR", {Value(), Value(), Value(3), Value(true)});
  EXPECT_EQ(wywolanie[3], Value(true)) << "the preview wish reaches the version's window";
  EXPECT_TRUE(formHost().FormTylkoPodglad);
}

TEST(UruchomDektar, NazwyEksportowaneWielkimiLiterami) {
  std::vector<std::string> nazwy{"URUCHOMDEKTAR"};
  for (int v : {17, 18}) {
    const std::string w = std::to_string(v);
    for (const char* f : {"URUCHOMDEKTARV", "ZBUDUJMAPEDEKTARV"}) nazwy.push_back(f + w);
    // The percent sign marks where the version goes, since it can stand inside a name:
    // URUCHOMDEKTARV%ED becomes URUCHOMDEKTARV17ED.
    for (const char* f :
         {"URUCHOMDEKTARV%ED", "WYPELNIJDEKTARV%ORDZU", "PRZEPISZDEKTARV%ORDZU", "ZMIANADEKTARV%ORDZU",
          "DEKTARS1V%USTAWWIDOCZNOSCWGPOLA", "DEKTARV%CZYTAJ", "DEKTARV%PRZECZYTAJ", "DEKTARV%ZAPISZ",
          "DEKTARV%PRZECZYTAJZRECORDU", "AKTUALIZUJDEKTARV%", "DEKTARV%AKTUALIZACJA"})
      nazwy.push_back(Replace(f, "%", w));
    for (int n = 1; n <= 9; ++n)
      for (const char* f : {"ZMIANADEKTARS", "ZROBDEKTARS", "RYSUJDEKTARS"})
        nazwy.push_back(f + std::to_string(n) + "V" + w);
    // Classes have a registry of their own, so they are checked at once and do not count among the
    // names below.
    for (const char* k : {"EDEKLARACJADEKTARV", "EDEKLARACJANAGLOWEKDEKTARV",
                          "EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJDEKTARV"})
      EXPECT_TRUE(ClassRegistry::hasClass(k + w)) << k << w;
  }
  // One common name, plus 40 for each of the two versions: 2 with the number at the end, 11 from
  // the patterns and 27 for three functions on nine pages. A name added to the lists changes this
  // sum.
  EXPECT_EQ(nazwy.size(), 81u);
  for (const std::string& n : nazwy) EXPECT_TRUE(FunctionRegistry::hasFunction(n)) << n;
  EXPECT_THROW(FunctionRegistry::call("DEKTARV18CZYTAJ", {Value("1")}), std::exception)
      << "a record number given as a text is refused";
}

class OknoUzytkownikaTest : public DektarTest {};

TEST_P(OknoUzytkownikaTest, PodgladZPunktuWejsciaTylkoDoOdczytu) {
  const long long id = DopiszPracownika("Weber", "Hans");
  ASSERT_TRUE(
      FunctionRegistry::call("URUCHOMDEKTAR", {Value(), Value(), Value(id), Value(true)}).toLogical());
  EXPECT_TRUE(formHost().FormTylkoPodglad);
  // enter works the field as a user's typing does, so it passes through the change handlers. The
  // value must still not reach FormData.
  mapa().WezCPole(20)->enter("Ktoś");
  EXPECT_EQ(fd(20), "") << "the handlers take no change in a preview";
}

TEST_P(OknoUzytkownikaTest, AktualizacjaZOkna) {
  const long long a = DopiszPracownika("Abacki", "Adam");
  // The window is opened on the other employee, and the dialog switches to this one. That is how
  // one test covers both the fill and the saving of the form left behind.
  const long long b = DopiszPracownika("Weber", "Hans", {{kolumny::PRACOW::US, "1471"}});
  DopiszWyplate(b, 3, D(2025, 3, 31), "B", N("20"), N("1000"), N("200"));
  // The owner's NIP is what position 1 must show once the dialog says that the company is not the
  // payer.
  DopiszWiersz("WSPOLNIK", {{kolumny::WSPOLNIK::NAZWISKO, "Nowak"},
                            {kolumny::WSPOLNIK::IMIE, "Jan"},
                            {kolumny::WSPOLNIK::NIP, "1234563218"}});
  otworz(Wersja18(), a);
  mapa().P(20, "Wpisane ręcznie");
  auto skrypt = std::make_shared<ModalScript>();
  // Runs while press() below waits in the dialog. The order matters: each choice is entered before
  // the check of the field it enables or disables.
  skrypt->then("Aktualizacja", [](Window& okno) {
    // A cast to a reference throws if the field found is not a check box, so a changed dialog
    // cannot pass unnoticed.
    auto& tenSam = dynamic_cast<POLEZAZNACZENIA&>(
        okno.field("uwzględnianie wszystkich o tym samym NIP-ie/PESEL/imieniu, nazwisku"));
    okno.field("Wypłata").enter("Zgodnie z zasadami płac");
    EXPECT_FALSE(tenSam.isEnabled()) << "the payroll's rule asks for every record of the person";
    // This second choice is the one in force at OK, and the one expected to be remembered as 2
    // below.
    okno.field("Wypłata").enter("Rozliczana w miesiącu wprowadzenia");
    EXPECT_TRUE(tenSam.isEnabled());
    EXPECT_FALSE(okno.field("Płatnik podatku").isEnabled()) << "the company pays";
    okno.field("Płatnikiem podatku jest firma").enter("nie");
    EXPECT_TRUE(okno.field("Płatnik podatku").isEnabled());
    okno.field("Pracownik").enter("Weber Hans");
    okno.button("OK").press();
  });
  {
    FrontEndScope scope(skrypt);
    formHost().FormPrzyciskAkt->press();
  }
  EXPECT_TRUE(skrypt->finished());
  EXPECT_EQ(formHost().DektarPracownik, b);
  EXPECT_EQ(mapa().T(8), "2") << "the owner pays";
  EXPECT_EQ(mapa().T(1), "1234563218");
  // The single payment of 1000 arrives as text with two decimals.
  EXPECT_EQ(mapa().TSub(1141, 3), "1000.00");
  EXPECT_EQ(UstawieniaPlac::PitPlaceWyplataWNastepnymMiesiacu, 2) << "the choice is remembered";
  // Going back to the first employee reads what was stored for him, which proves the save, as the
  // window has shown another employee since.
  formHost().PrzeczytajForm(a);
  EXPECT_EQ(mapa().T(20), "Wpisane ręcznie") << "the form open before the fill was saved";
}

TEST_P(OknoUzytkownikaTest, BezPracownikowBezDialogu) {
  otworz(Wersja18(), 0);
  // No modal script is set here: the message is the only thing the button may bring up.
  platform::ScriptedDialogs dialogi(
      {{DialogKind::Niepowodzenie, "Nie ma wprowadzonych żadnych pracowników."}});
  formHost().FormPrzyciskAkt->press();
}

TEST_P(OknoUzytkownikaTest, EDeklaracjaWyslanaIPokazanaDoOdczytu) {
  const long long id = DopiszPracownika("Weber", "Hans");
  otworz(Wersja18(), id);
  mapa().P(20, "Weber");
  mapa().P(7, "2");
  auto skrypt = std::make_shared<ModalScript>();
  // The declaration is marked as sent before it is previewed, so the number and the status typed
  // here can be found in the preview.
  skrypt->then("Wysyłka e-deklaracji", [](Window& okno) {
    okno.field("Numer referencyjny").enter("0123456789ABCDEF");
    okno.field("Status").enter("200");
    okno.button("Oznacz jako wysłaną").press();
    okno.field("Deklaracja").enter("2");
    okno.button("Podgląd").press();
    okno.button("Zamknij").press();
  });
  {
    FrontEndScope scope(skrypt);
    platform::ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "oznaczono jako wysłaną"}});
    formHost().FormPrzyciskEDeklaracja->press();
  }
  // The first fault is read only when there is one, as the list may be empty.
  EXPECT_TRUE(skrypt->finished()) << (skrypt->faults().empty() ? "" : skrypt->faults()[0]);
  EXPECT_TRUE(formHost().FormTylkoPodglad);
  EXPECT_EQ(formHost().OknoFormularza->title(), "IFT-1/IFT-1R - podgląd na podstawie e-deklaracji");
  // Positions 2 and 3 take the reference number and the status from the dialog, while position 20
  // comes back from the declaration itself.
  EXPECT_EQ(mapa().T(2), "0123456789ABCDEF");
  EXPECT_EQ(mapa().T(3), "200");
  EXPECT_EQ(mapa().T(20), "Weber");
  // Taken after the dialog and before the save, so the comparison covers the preview's save alone.
  const std::string przed = FormularzPracownika::odczytaj(id).value_or("");
  formHost().ZakonczIZapiszForm();
  EXPECT_EQ(FormularzPracownika::odczytaj(id).value_or(""), przed) << "a preview saves nothing";
}

KSIEGI_BOTH_BACKENDS(OknoUzytkownikaTest);

}  // namespace
}  // namespace dektar::testy
