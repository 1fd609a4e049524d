// The stored form of versions 13 to 16: FormData written exactly and read back, the ORD-ZU fields the
// user typed kept, a form of another version read at this version's length, and another form's text or
// a damaged one reported and kept until the user agrees to replace it.
#include <gtest/gtest.h>

#include "DektarStarszyTest.h"
#include "dektar/current/ZapisanyDektar.h"
#include "platform/core/ZapisWartosci.h"
#include "platform/data/DataLayer.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/payroll/Pracownik.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedDialogs.h"

namespace dektar::testy {
namespace {

// Stores forms through the window or writes raw text straight into an employee's record, then
// reads them back by switching employees. PrzeczytajForm() both saves the form being left and
// loads the next one, so going to b and back to a is the round trip used here. SetUp() gives two
// employees with nothing stored yet. The later tests cover the refusals: unreadable text is
// replaced only after consent, and a locked row stops the switch.
class ZapisanyDektarStarszyTest : public DektarStarszyTest {
 protected:
  void SetUp() override {
    DektarStarszyTest::SetUp();
    // A skip in the base SetUp() returns only from that function, so without this test the
    // employees would be added even when the test is skipped.
    if (IsSkipped()) return;
    a = DopiszPracownika("Weber", "Hans");
    b = DopiszPracownika("Nowak", "Jan");
  }
  static std::string zapisany(long long rekord) {
    // The question mark keeps a missing value apart from an empty form, which some tests expect as
    // an empty string.
    return FormularzPracownika::odczytaj(rekord).value_or("?");
  }
  static void wpisz(long long rekord, const std::string& tekst) {
    ASSERT_EQ(FormularzPracownika::zapisz(rekord, tekst), FormularzPracownika::Zapis::Zapisano);
  }
  long long a = 0, b = 0;
};

TEST_P(ZapisanyDektarStarszyTest, FormDataZapisaneDokladnieIOdczytane) {
  for (const WersjaDektaru* w : wersje()) {
    otworz(*w, a);
    const PolaStrony1& p = w->s1;
    // Markup characters, quotes and an umlaut must come back unchanged, as must the trailing blank
    // typed into the next field.
    strona(1).Pole[p.nazwiskoPodatnika]->enter("Weber & Söhne <GmbH> \"Nord\"");
    strona(1).Pole[1]->enter("1234563218 ");
    strona(2).Pole[2]->enter("1500,5");
    strona(1).Pole[w->polaStron[0]]->enter("uwagi");  // the last page-1 field: stored, not loaded
    ASSERT_TRUE(ZapisanyDektar::zapisz(*w));
    const std::string tekst = zapisany(a);
    // Version 13 stores the bare serialisation; the later ones put a line with the form's name and
    // version before it.
    EXPECT_TRUE(StartsWith(
        tekst, w->numer == 13 ? "VAR2BIN/1\n" : "FORMDATA/DEKTAR/" + std::to_string(w->numer) + "\n"))
        << tekst.substr(0, 30);
    formHost().PrzeczytajForm(b);
    EXPECT_EQ(strona(1).Pole[p.nazwiskoPodatnika]->tresc(), "") << "the other employee's empty form";
    formHost().PrzeczytajForm(a);
    EXPECT_EQ(strona(1).Pole[p.nazwiskoPodatnika]->tresc(), "Weber & Söhne <GmbH> \"Nord\"") << w->numer;
    EXPECT_EQ(strona(1).Pole[1]->tresc(), "1234563218 ") << "no blank added or taken";
    EXPECT_EQ(strona(2).Pole[2]->tresc(), "1500.50");
    // Page 2 begins at element 40, so its field 2 is element 41. The typed 1500,5 is normalised to
    // two decimals with a point.
    EXPECT_EQ(fd(40 + 1), "1500.50");
    EXPECT_EQ(strona(1).Pole[w->polaStron[0]]->tresc(), "") << "page 1's last four fields are not loaded";
    // The value is still in FormData though the page shows an empty field, so page 1 and FormData
    // may differ after loading.
    EXPECT_EQ(fd(w->polaStron[0]), "uwagi");
    EXPECT_EQ(formHost().FormData.size(), w->elementyFormData);
    zamknij();
  }
}

TEST_P(ZapisanyDektarStarszyTest, OrdZuWpisanePrzezUzytkownikaPrzetrwa) {
  struct Przypadek {
    const WersjaDektaru* w;
    std::vector<int> pola;  // the ORD-ZU fields the user types in that page 1 does not fill
  };
  // Which fields page 1 leaves alone depends on the version. Field 6, the REGON of the 12-field
  // attachment, is listed for 16 but not for 14, where the copy from page 1 would overwrite it.
  for (const Przypadek& p : {Przypadek{&Wersja13(), {5, 6, 14}},
                             {&Wersja14(), {2, 10, 11, 12}},
                             {&Wersja16(), {2, 6, 10, 11, 12}}}) {
    // A new employee for each version, so that no round starts from a form stored by the one
    // before.
    const long long id = DopiszPracownika("Weber", std::to_string(p.w->numer));
    otworz(*p.w, id);
    strona(1).Pole[1]->enter("5260250274");
    // Purpose 2, a correction, is what attaches the ORD-ZU page, so it must come before FOrdZu is
    // used.
    strona(1).Pole[p.w->s1.cel]->enter("2");
    FORMULARZ* o = formHost().FOrdZu;
    ASSERT_NE(o, nullptr) << p.w->numer;
    EXPECT_EQ(o->liczbaPol(), p.w->numer == 13 ? 14 : 12);
    for (int pole : p.pola) o->Pole[pole]->enter("wpis" + std::to_string(pole));
    strona(1).Pole[p.w->s1.nazwa]->enter("Przykład Sp. z o.o.");  // the copy runs again
    ASSERT_TRUE(ZapisanyDektar::zapisz(*p.w));
    formHost().PrzeczytajForm(b);
    EXPECT_EQ(formHost().FOrdZu, nullptr);
    formHost().PrzeczytajForm(id);
    // Loading b dropped the attachment, so the old pointer is no longer valid and has to be
    // fetched again.
    o = formHost().FOrdZu;
    ASSERT_NE(o, nullptr) << "a stored correction comes back with its ORD-ZU page";
    for (int pole : p.pola)
      EXPECT_EQ(o->Pole[pole]->tresc(), "wpis" + std::to_string(pole)) << p.w->numer << ": " << pole;
    EXPECT_EQ(o->Pole[p.w->ordZu2012 ? 2 : 1]->tresc(), "5260250274");
    zamknij();
  }
}

TEST_P(ZapisanyDektarStarszyTest, FormularzInnejWersjiCzytanyWeWlasnejDlugosci) {
  std::vector<std::string> teksty(110);
  teksty[0] = "5260250274";
  // The vector counts from 0 and the elements from 1: page-2 field 2 is element 39 + 2 = 41, at
  // index 40.
  teksty[39 + 2 - 1] = "100.00";
  teksty[109] = "koniec";
  wpisz(a, ZAPISZFORMDATA(teksty, "DEKTAR", "15"));
  otworz(Wersja16(), a);
  // Elements keep their numbers when the form is lengthened. The eight new ones go to the end, so
  // element 110 still holds its text.
  EXPECT_EQ(formHost().FormData.size(), 118);
  EXPECT_EQ(strona(1).Pole[1]->tresc(), "5260250274");
  EXPECT_EQ(strona(2).Pole[2]->tresc(), "100.00");
  EXPECT_EQ(fd(110), "koniec");
  zamknij();
  // What version 13 stored (the bare value serialisation, with an element that is no text) reads in 14.
  wpisz(b, VAR2BIN(Value(Array{Value("5260250274"), Value(), Value(Date())})));
  otworz(Wersja14(), b);
  EXPECT_EQ(formHost().FormData.size(), 110);
  EXPECT_EQ(fd(1), "5260250274");
  // The empty value reads as empty text, and the three stored elements are filled up to the 110 of
  // version 14.
  EXPECT_EQ(fd(2), "");
}

TEST_P(ZapisanyDektarStarszyTest, CudzyLubUszkodzonyZapisZglaszanyINiezastepowany) {
  otworz(Wersja16(), b);
  strona(1).Pole[19]->enter("Nowak");
  ASSERT_TRUE(ZapisanyDektar::zapisz(Wersja16()));
  // Every round starts and ends on b, so a is loaded afresh from the text just written.
  for (const std::string& cudzy : {std::string("1,<?xml version=\"1.0\"?><Deklaracja/>"),
                                   std::string("FORMDATA/PIT11/3\nVAR2BIN/1\nA0:"),
                                   std::string("VAR2BIN/1\nA5:C3:ab"), std::string("stary format")}) {
    wpisz(a, cudzy);
    {
      // The failure is reported on loading a; the question comes on leaving it, and is answered
      // no.
      platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "nie udało się odczytać"},
                                         {DialogKind::Pytanie, "Czy zastąpić", false}});
      formHost().PrzeczytajForm(a);
      EXPECT_EQ(strona(1).Pole[19]->tresc(), "") << "an empty form, not the previous employee's";
      EXPECT_EQ(formHost().FormData.size(), 118);
      // Typing gives the form something to save, which is what brings up the question at the
      // switch.
      strona(1).Pole[19]->enter("Weber");
      formHost().PrzeczytajForm(b);
    }
    EXPECT_EQ(zapisany(a), cudzy) << "not replaced unasked";
    // Declining the replacement does not hold the user back: b is loaded all the same, unlike with
    // a locked row.
    EXPECT_EQ(strona(1).Pole[19]->tresc(), "Nowak");
  }
  {
    platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "z 2024 r. lub późniejszy"},
                                       {DialogKind::Pytanie, "Czy zastąpić", true}});
    wpisz(a, "0,<?xml version=\"1.0\"?><Deklaracja/>");
    formHost().PrzeczytajForm(a);
    // Here the save is called directly and the question answered yes, so the foreign text gives
    // way to a version 16 form.
    ASSERT_TRUE(ZapisanyDektar::zapisz(Wersja16()));
  }
  EXPECT_TRUE(StartsWith(zapisany(a), "FORMDATA/DEKTAR/16\n"));
}

TEST_P(ZapisanyDektarStarszyTest, ZablokowanyWierszZglaszanyIPrzelaczenieWstrzymane) {
  otworz(Wersja14(), a);
  strona(1).Pole[21]->enter("Weber");
  platform::testing::ChildProcess inny(TrzymaWierszPracownika(a));
  // The other process must already hold the row, or the save could succeed before the lock exists.
  ASSERT_TRUE(inny.waitReady());
  {
    platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "zmienia teraz inny użytkownik"}});
    formHost().PrzeczytajForm(b);
  }
  EXPECT_EQ(formHost().DektarPracownik, a) << "the switch stops: the form still shows its employee";
  EXPECT_EQ(zapisany(a), "") << "written once, not retried";
  inny.release();
  // Waiting for the process to end makes sure the lock is gone before the same switch is tried
  // again.
  EXPECT_EQ(inny.wait(), 0);
  formHost().PrzeczytajForm(b);
  EXPECT_TRUE(StartsWith(zapisany(a), "FORMDATA/DEKTAR/14\n"));
}

KSIEGI_BOTH_BACKENDS(ZapisanyDektarStarszyTest);

}  // namespace
}  // namespace dektar::testy
