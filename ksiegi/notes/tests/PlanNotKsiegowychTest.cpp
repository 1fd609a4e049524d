// The list of accounting notes and their posting in the real entry editor, on both backends: the list
// and its items tab, the entry editor filled by the setters, the note marked posted only with the
// document's save (and never twice, nor once deleted), cancel, the refusals of a posted note, the
// change of state and the deletion of a note with its items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PoleWpisu.h"
#include "ksiegi/notes/PasywnaPrzegladarkaNotKsiegowych.h"
#include "ksiegi/notes/PlanNotKsiegowych.h"
#include "ksiegi/notes/dictionary/NKS.h"
#include "ksiegi/notes/dictionary/NKST.h"
#include "ksiegi/notes/tests/ZatwierdzenieWpisu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Opcje.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/Wydruki.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
using platform::testing::n;

// Exercises the list of accounting notes against a test company's database, with the dialogs
// answered from a script. Apart from the empty-list test, each one first writes notes with nota().
// The tests then open the list with lista() and run its actions on the note under the cursor,
// which starts on the last note. Posting goes from ksieguj(), which returns an open entry editor
// or nullptr, to zatwierdz(), which confirms that editor. The outcome is read back from the tables
// with stan() and ile(), so the checks do not depend on what the list still holds in memory.
class PlanNotKsiegowychTest : public platform::testing::FirmaTestowa {
 protected:
  // The early return is needed because a skip raised in the base SetUp ends only that function.
  // Without it the code below would write to a company that was not set up.
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    // A new options object for each test keeps option values from carrying over into the next one.
    platform::host().opcje = std::make_shared<platform::Opcje>();
    // nota() refers to this customer by its short name, and the printout test expects both names,
    // as "NOWAK (Jan Nowak)".
    DopiszWiersz("KLIENT",
                 {{kolumny::KLIENT::NAZWA_SKR, "NOWAK"}, {kolumny::KLIENT::NAZWA_PEL, "Jan Nowak"}});
  }
  // lista() hands its windows to the main window, which outlives a single test, so they are closed
  // here before the base class tears down.
  void TearDown() override {
    platform::GOkno().closeAll();
    FirmaTestowa::TearDown();
  }
  // Writes one note with a single item of the same amount, always in month 3, which stan() relies
  // on. An empty currency goes with rate 0, and stan 0 means not yet posted.
  void nota(int numer, const char* razem, bool uznaniowa = true, const char* waluta = "",
            const char* kurs = "0", int stan = 0) {
    namespace k = kolumny::NKS;
    DopiszWiersz("NKS", {{k::MIESIAC, 3},
                         {k::NUMER, numer},
                         {k::DATA, Date::fromYmd(2024, 3, 12)},
                         {k::NAZWA_SKR, "NOWAK"},
                         {k::RAZEM, n(razem)},
                         {k::NOTA, uznaniowa},
                         {k::WALUTA, waluta},
                         {k::KURS, n(kurs)},
                         {k::STAN, stan}});
    // The item shares month and number with its note. Its name carries the number, so a test can
    // tell whose items it sees.
    DopiszWiersz("NKST", {{kolumny::NKST::MIESIAC, 3},
                          {kolumny::NKST::NUMER, numer},
                          {kolumny::NKST::NAZWA, "Pozycja " + std::to_string(numer)},
                          {kolumny::NKST::CENA, n(razem)}});
  }
  // The main window adopts the list as well, so the list stays open until TearDown even if the
  // test drops its pointer.
  std::shared_ptr<PlanNotKsiegowych> lista() {
    auto l = std::make_shared<PlanNotKsiegowych>();
    EXPECT_TRUE(l->init());
    platform::GOkno().adopt(l);
    return l;
  }
  // Reads the state from the table. The result is -1 when the note does not exist, which keeps a
  // deleted note apart from one not posted (0) or posted (1).
  int stan(int numer) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM NKS WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {2024, 3, numer})) return -1;
    return static_cast<int>(platform::FieldN(kolumny::NKS::STAN).toLongLong());
  }
  // Counts the rows of a query whose {1} is the year 2024. A query that returns false also gives
  // 0.
  int ile(const char* zapytanie) {
    int ile = 0;
    platform::KontekstZbioru q;
    if (q.zapytanie(zapytanie, {2024})) {
      while (q.nastepny()) ++ile;
    }
    return ile;
  }
};

TEST_P(PlanNotKsiegowychTest, TheListShowsTheNotesAndTheItemsOfTheOneUnderTheCursor) {
  nota(1, "10.00", true);
  nota(2, "25.50", false);
  auto l = lista();
  auto& p = *l->Przegladarka;
  // An assertion that stops the test, because the lines below index both rows.
  ASSERT_EQ(p.rows().size(), 2U);
  EXPECT_EQ(p.rows()[0].cells[0], Value("1/03/2024"));
  EXPECT_EQ(p.current(), p.rows()[1].recno) << "the cursor on the last note";
  EXPECT_EQ(l->pozycje().aArray.size(), 1U);
  EXPECT_EQ(l->pozycje().aArray[0].asArray()[0], Value("Pozycja 2"));
  // The NOTA flag decides the amount column. Note 2 has it false, so its 25.50 stands in cell 4
  // and cell 3 is zero. The footer sums each column by itself: 10.00 from note 1 and 25.50 from
  // note 2.
  EXPECT_EQ(p.rows()[1].cells[3].toNumber(), Decimal());
  EXPECT_EQ(p.rows()[1].cells[4].toNumber(), n("25.50"));
  EXPECT_EQ(p.stopka()[3].toNumber(), n("10.00"));
  EXPECT_EQ(p.stopka()[4].toNumber(), n("25.50"));
  EXPECT_EQ(p.rows()[1].cells[6], Value("Nie"));
  // Moving the cursor has to reload the items tab, which showed "Pozycja 2" until now.
  p.up();
  EXPECT_EQ(l->pozycje().aArray[0].asArray()[0], Value("Pozycja 1"));
}

TEST_P(PlanNotKsiegowychTest, PostingFillsTheEntryEditorAndMarksTheNoteOnlyWithTheSavedDocument) {
  struct Przypadek {
    const char* razem;
    const char* waluta;
    const char* kurs;
    const char* kwota;  // of the document
  };
  int numer = 0;
  // Without a currency the amount passes unchanged, 123.45. With one it is multiplied by the rate:
  // 100.00 EUR at 4.3 gives 430.00.
  for (const auto& c :
       {Przypadek{"123.45", "", "0", "123,45"}, Przypadek{"100.00", "EUR", "4.3", "430,00"}}) {
    SCOPED_TRACE(c.waluta);
    // On the second pass the first note is still in the table. The new one has the higher number,
    // so the cursor starts on it and ksieguj() takes the right note.
    nota(++numer, c.razem, true, c.waluta, c.kurs);
    auto l = lista();
    EdycjaWpisu* e = l->ksieguj();
    ASSERT_NE(e, nullptr);
    // The document number is built from the note's number, month and year, as in "Nota księgowa nr
    // 1/03/2024". The saved document is looked up by it below.
    const std::string nr = "Nota księgowa nr " + std::to_string(numer) + "/03/2024";
    EXPECT_EQ(pole(*e, PoleWpisu::Kontrahent), "NOWAK");
    EXPECT_EQ(pole(*e, PoleWpisu::NumerDokumentu), nr);
    EXPECT_EQ(e->Pole[PoleWpisu::Razem]->PobierzDana().toNumber(), n(c.kwota));
    EXPECT_EQ(e->Pole[PoleWpisu::Rejestr]->PobierzDana().toNumber(), Decimal());
    EXPECT_FALSE(e->moznaZmienicRodzajRejestru);
    EXPECT_EQ(e->Pole[PoleWpisu::DataDokumentu]->PobierzDana(), Value(Date::fromYmd(2024, 3, 12)));
    EXPECT_EQ(e->Pole[PoleWpisu::DataZdarzenia]->PobierzDana(), Value(Date::fromYmd(2024, 3, 12)));
    EXPECT_EQ(stan(numer), 0) << "not before the document is saved";
    ASSERT_TRUE(zatwierdz(*e));
    EXPECT_EQ(stan(numer), 1);
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {2024, nr}));
    EXPECT_EQ(platform::FieldN(kolumny::WPISY::BRUTTO), n(c.kwota));
  }
}

TEST_P(PlanNotKsiegowychTest, ACancelledDocumentLeavesTheNoteNotPosted) {
  nota(1, "10.00");
  auto l = lista();
  EdycjaWpisu* e = l->ksieguj();
  ASSERT_NE(e, nullptr);
  e->Anuluj();
  EXPECT_EQ(stan(1), 0);
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}"), 0);
}

// Both editors open while the note's state is still 0, so the check in ksieguj() cannot stop the
// second. The state has to be checked again at the save.
TEST_P(PlanNotKsiegowychTest, TwoEditorsOnOneNoteMakeOneDocument) {
  nota(1, "10.00");
  auto l = lista();
  EdycjaWpisu* pierwszy = l->ksieguj();
  EdycjaWpisu* drugi = l->ksieguj();
  ASSERT_TRUE(pierwszy && drugi);
  ASSERT_TRUE(zatwierdz(*pierwszy));
  // The second document has the same number, so a question about that comes first and is answered
  // yes. Only then does the refusal for the posted note appear.
  EXPECT_FALSE(zatwierdz(*drugi, {{DialogKind::Pytanie, "został już wprowadzony", true},
                                  {DialogKind::Niepowodzenie,
                                   "Nie można zaksięgować noty księgowej, która jest już zaksięgowana"}}));
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}"), 1);
  EXPECT_EQ(stan(1), 1);
}

// Another user saves the note anew while its document waits: the document holds the old amount.
TEST_P(PlanNotKsiegowychTest, ANoteChangedWhileItsDocumentIsOpenRefusesTheDocument) {
  nota(1, "10.00");
  auto l = lista();
  EdycjaWpisu* e = l->ksieguj();
  ASSERT_NE(e, nullptr);
  {
    // Writes straight to the table, past the list and the editor, which still holds 10.00. The
    // record is locked for the write and released before the editor is confirmed.
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM NKS WHERE ROK={1} AND NUMER={2}", {2024, 1}));
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut(kolumny::NKS::RAZEM, n("20.00"));
    platform::RecUnlock();
  }
  EXPECT_FALSE(zatwierdz(*e, {{DialogKind::Niepowodzenie, "została w międzyczasie zmieniona"}}));
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}"), 0) << "no document of the old amount";
  EXPECT_EQ(stan(1), 0);
  // The list read its rows before the change. It is refreshed so that the next editor is filled
  // with 20.00.
  l->Przegladarka->RefreshAll();
  EdycjaWpisu* ponownie = l->ksieguj();
  ASSERT_NE(ponownie, nullptr);
  EXPECT_EQ(ponownie->Pole[PoleWpisu::Razem]->PobierzDana().toNumber(), n("20.00"));
  ASSERT_TRUE(zatwierdz(*ponownie));
  EXPECT_EQ(stan(1), 1);
}

TEST_P(PlanNotKsiegowychTest, ANoteDeletedWhileItsDocumentIsOpenRefusesTheDocument) {
  nota(1, "10.00");
  auto l = lista();
  EdycjaWpisu* e = l->ksieguj();
  ASSERT_NE(e, nullptr);
  {
    // The script lives only in this block, so it is gone before zatwierdz() sets up its own.
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć notę księgową numer 1?", true}});
    dialogi.strict();
    l->usun();
  }
  EXPECT_EQ(ile("FROM NKST WHERE ROK={1}"), 0) << "the items go with the note";
  EXPECT_FALSE(zatwierdz(*e, {{DialogKind::Niepowodzenie, "nota została w międzyczasie usunięta"}}));
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}"), 0);
}

TEST_P(PlanNotKsiegowychTest, APostedNoteIsNeitherEditedNorPostedAgainUntilItsStateIsChanged) {
  nota(1, "10.00", true, "", "0", 1);
  auto l = lista();
  {
    // The list reports an already posted note as a notification, while the same text at the save
    // of a document comes as a failure.
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "Nie można edytować zaksięgowanej noty"},
         {DialogKind::Powiadomienie, "Nie można zaksięgować noty księgowej, która jest już zaksięgowana"}});
    dialogi.strict();
    l->edytuj();
    EXPECT_EQ(l->ksieguj(), nullptr);
  }
  {
    // The same question is asked twice. Answering no leaves state 1, and answering yes turns it to
    // 0.
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "zmienić stan zaksięgowania noty księgowej", false},
                             {DialogKind::Pytanie, "zmienić stan zaksięgowania noty księgowej", true}});
    dialogi.strict();
    l->zmienStanKsiegowania();
    EXPECT_EQ(stan(1), 1) << "no";
    l->zmienStanKsiegowania();
    EXPECT_EQ(stan(1), 0);
  }
  // The row shows the new state without a refresh by the test, so the list must update itself.
  EXPECT_EQ(l->Przegladarka->rows()[0].cells[6], Value("Nie"));
}

TEST_P(PlanNotKsiegowychTest, ThePrintoutHoldsTheNoteItsItemsAndTheTotalInWords) {
  nota(1, "10.00");
  nota(2, "100.00", false, "EUR", "4.3012");
  auto l = lista();
  const std::string pdf = katalog() + "nota.pdf";
  // Prints the note under the cursor, number 2. The amount and its words stay in the note's
  // currency, 100,00 and "sto", with no conversion at 4.3012.
  ASSERT_TRUE(l->drukuj(pdf));
  const std::string tekst = platform::testing::PdfText(pdf);
  for (const char* czesc : {"Nota obciążeniowa nr 2/03/2024", "Pozycja 2", "100,00", "Słownie: sto",
                            "NOWAK (Jan Nowak)", "EUR 4,3012"}) {
    EXPECT_NE(tekst.find(czesc), std::string::npos) << czesc << "\n" << tekst;
  }
  // The first and last positions are equal only for a single occurrence. A text not found at all
  // would also pass here, but the loop above has ruled that out.
  EXPECT_EQ(tekst.find("Pozycja 2"), tekst.rfind("Pozycja 2")) << "each item once";
}

TEST_P(PlanNotKsiegowychTest, AnEmptyListDoesNothing) {
  auto l = lista();
  ScriptedDialogs dialogi;
  // The script is empty because none of these actions should open a dialog when there is no note
  // under the cursor.
  dialogi.strict();
  l->edytuj();
  l->klonuj();
  EXPECT_EQ(l->ksieguj(), nullptr);
  l->zmienStanKsiegowania();
  l->usun();
  // The items table holds one row even without a note, so a size of 1 does not by itself mean that
  // an item exists.
  EXPECT_EQ(l->pozycje().aArray.size(), 1U);
}

// TEST_P only defines the tests; this line supplies the parameter values they run with.
KSIEGI_BOTH_BACKENDS(PlanNotKsiegowychTest);

}  // namespace
}  // namespace ksiegi::testy
