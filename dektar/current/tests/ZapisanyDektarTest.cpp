// The stored form of versions 17 and 18: the flag and the XML in DEKTAR, read into an emptied form;
// switching employees; an unreadable text and a refused lock told to the user.
#include <gtest/gtest.h>

#include "DektarTest.h"
#include "dektar/current/SumyDektaru.h"
#include "dektar/current/ZapisanyDektar.h"
#include "platform/data/DataLayer.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/payroll/Pracownik.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedDialogs.h"

namespace dektar::testy {
namespace {

// Checks the round trip between the form and the text stored with the employee, which is a flag, a
// comma and the XML. ZapisanyDektar::zapisz writes it, czytaj reads it and brings the sums up to
// date, and przeczytajZRekordu only reads. PrzeczytajForm switches employees: it saves the one
// shown before it reads the next, so a failed save must stop the switch. The helpers reach the
// stored text without the form, to plant a text or to see what was really saved.
class ZapisanyDektarTest : public DektarTest {
 protected:
  static std::string zapisany(long long rekord) {
    // The question mark keeps a missing value apart from an empty stored text.
    return FormularzPracownika::odczytaj(rekord).value_or("?");
  }
  static void wpisz(long long rekord, const std::string& tekst) {
    // A failed ASSERT leaves only this helper, and the calling test runs on, marked as failed.
    ASSERT_EQ(FormularzPracownika::zapisz(rekord, tekst), FormularzPracownika::Zapis::Zapisano);
  }
};

TEST_P(ZapisanyDektarTest, ZnacznikPrzecinekIDeklaracja) {
  const long long id = DopiszPracownika("Weber", "Hans");
  otworz(Wersja18(), id);
  mapa().P(20, "Weber & Söhne");
  mapa().P(73, D(2026, 1, 15));
  // The sums set the flag from position 73, so they must run before the save for the text to begin
  // with 0.
  SumyDektaru::oblicz(Wersja18());
  ASSERT_TRUE(ZapisanyDektar::zapisz(Wersja18()));
  const std::string tekst = zapisany(id);
  ASSERT_TRUE(StartsWith(tekst, "0,<?xml")) << tekst.substr(0, 40) << ": position 73 filled makes the flag 0";
  // Cuts off the two characters of the flag and the comma.
  const std::string xml = tekst.substr(2);
  struct Przypadek {
    std::string zapis, flaga;
  };
  // The reader must accept four shapes: a flag, an empty flag before the comma, no flag at all,
  // and a line break before the root element with no XML declaration.
  for (const Przypadek& p : {Przypadek{"1," + xml, "1"}, Przypadek{"," + xml, ""}, Przypadek{xml, ""},
                             Przypadek{"\n" + xml.substr(xml.find("<Deklaracja")), ""}}) {
    wpisz(id, p.zapis);
    ZapisanyDektar::czytaj(Wersja18(), id);
    EXPECT_EQ(mapa().T(20), "Weber & Söhne") << p.zapis.substr(0, 10);
    EXPECT_EQ(mapa().T(73), "15012026");
    // Version 18's sums set the flag from position 73 as the load's last step.
    EXPECT_EQ(mapa().T(900), "0");
  }
  wpisz(id, "1," + xml);
  // Gets no record number and works on the employee of the form. It runs no sums, so the stored 1
  // stays although position 73 is filled, where czytaj gave 0 above.
  ZapisanyDektar::przeczytajZRekordu(Wersja18());
  EXPECT_EQ(mapa().T(900), "1") << "the read alone puts the stored flag";
}

TEST_P(ZapisanyDektarTest, PrzelaczenieZapisujeICzytaPustyFormularz) {
  const long long a = DopiszPracownika("Weber", "Hans");
  const long long b = DopiszPracownika("Nowak", "Jan");
  otworz(Wersja18(), a);
  mapa().P(20, "Weber");
  mapa().P(7, "2");
  // Attaches the ORD-ZU page. FOrdZu is null until then, so the next line depends on it.
  ASSERT_TRUE(OBSLUZDOLACZANIEORDZUV3(true));
  formHost().FOrdZu->Pole[PolaOrdZuV3::kUzasadnienie]->ustawTresc("Błędna kwota");
  // The reason is put both in the page field and in FormData, and the switch has to clear both.
  formHost().FormData[205] = "Błędna kwota";
  formHost().PrzeczytajForm(b);
  EXPECT_EQ(formHost().DektarPracownik, b);
  EXPECT_EQ(mapa().T(20), "") << "nothing of the employee shown before survives an empty stored form";
  EXPECT_EQ(formHost().FOrdZu, nullptr);
  EXPECT_EQ(fd(205), "");
  formHost().PrzeczytajForm(a);
  EXPECT_EQ(mapa().T(20), "Weber");
  ASSERT_NE(formHost().FOrdZu, nullptr) << "a stored correction comes back with its ORD-ZU page";
  EXPECT_EQ(formHost().FOrdZu->Pole[PolaOrdZuV3::kUzasadnienie]->tresc(), "Błędna kwota");
}

TEST_P(ZapisanyDektarTest, NieczytelnyTekstZglaszanyINiezastepowanyBezZgody) {
  const long long a = DopiszPracownika("Weber", "Hans");
  const long long b = DopiszPracownika("Nowak", "Jan");
  otworz(Wersja18(), b);
  mapa().P(20, "Nowak");
  ASSERT_TRUE(ZapisanyDektar::zapisz(Wersja18()));
  wpisz(a, "stary format formularza");
  {
    // The refusal must hold through the switch to the other employee, which would otherwise save
    // the empty form over the text that could not be read.
    platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "nie udało się odczytać"},
                                       {DialogKind::Pytanie, "Czy zastąpić", false}});
    formHost().PrzeczytajForm(a);
    EXPECT_EQ(mapa().T(20), "") << "an empty form, not the previous employee's";
    formHost().PrzeczytajForm(b);
  }
  EXPECT_EQ(zapisany(a), "stary format formularza");
  EXPECT_EQ(mapa().T(20), "Nowak");
  {
    platform::ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "nie udało się odczytać"}, {DialogKind::Pytanie, "Czy zastąpić", true}});
    formHost().PrzeczytajForm(a);
    ASSERT_TRUE(ZapisanyDektar::zapisz(Wersja18()));
  }
  // With consent the empty form replaces the old text. Position 73 is empty, so the flag is 1.
  EXPECT_TRUE(StartsWith(zapisany(a), "1,<?xml"));
}

TEST_P(ZapisanyDektarTest, ZablokowanyWierszZglaszanyIPrzelaczenieWstrzymane) {
  const long long a = DopiszPracownika("Weber", "Hans");
  const long long b = DopiszPracownika("Nowak", "Jan");
  otworz(Wersja18(), a);
  mapa().P(20, "Weber");
  platform::testing::ChildProcess inny(TrzymaWierszPracownika(a));
  // The switch may begin only once the other process holds the row, or the save could get in first
  // and no message would come.
  ASSERT_TRUE(inny.waitReady());
  {
    platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "zmienia teraz inny użytkownik"}});
    // The row of the employee being left is the locked one, so the switch fails at its save,
    // before anything is read.
    formHost().PrzeczytajForm(b);
  }
  EXPECT_EQ(formHost().DektarPracownik, a) << "the switch stops: the form still shows its employee";
  EXPECT_EQ(mapa().T(20), "Weber");
  inny.release();
  // Waits for the other process to end, so that its lock is gone before the same switch is tried
  // again.
  EXPECT_EQ(inny.wait(), 0);
  formHost().PrzeczytajForm(b);
  EXPECT_TRUE(StartsWith(zapisany(a), "1,<?xml"));
}

TEST_P(ZapisanyDektarTest, PodgladNicNieZapisujeINieCzyta) {
  const long long a = DopiszPracownika("Weber", "Hans");
  // This is not a readable form, so a preview that tried to read it would report a failure.
  wpisz(a, "x");
  otworz(Wersja18(), a, true);
  EXPECT_TRUE(formHost().FormTylkoPodglad);
  mapa().P(20, "Zmiana");
  // Returns true although nothing is written, so callers do not take a preview for a failed save.
  EXPECT_TRUE(ZapisanyDektar::zapisz(Wersja18()));
  EXPECT_EQ(zapisany(a), "x");
  EXPECT_EQ(formHost().OknoFormularza->title(), "IFT-1/IFT-1R - podgląd na podstawie e-deklaracji");
}

KSIEGI_BOTH_BACKENDS(ZapisanyDektarTest);

}  // namespace
}  // namespace dektar::testy
