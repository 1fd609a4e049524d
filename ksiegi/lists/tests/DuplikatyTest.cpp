// The list of duplicate documents on both backends: groups across the table of documents being entered
// and the previous year, each document listed once, the checked status kept in the document, the status
// filter, un-posting from the list, two windows whose lists never mix, and a storno beside its document.
#include <gtest/gtest.h>

#include <algorithm>

#include "FirmaDziennika.h"
#include "ksiegi/dictionary/DUPLIKDOK.h"
#include "ksiegi/lists/PlanDuplikatow.h"
#include "platform/core/Date.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/PoleZwijane.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
namespace D = kolumny::DUPLIKDOK;

// Seeds the documents the tests below count on. FV 1 of ALFA exists twice, as A in DZIENNIK and B
// in WPISY. FV 9 of BETA exists twice, as C in 2023 and D in 2024. FV 5 of GAMMA has no partner,
// so E must stay out of the expected lists. A new document seeded here shifts the group numbers
// and row counts in the tests.
class Duplikaty : public FirmaDziennika {
 protected:
  void SetUp() override {
    FirmaDziennika::SetUp();
    // A skip raised in the base SetUp() returns from that function alone, so it has to be checked
    // here before any document is written.
    if (IsSkipped()) return;
    // The dates within a pair differ (1 and 2 March here), so the documents are grouped although
    // they were not issued on the same day.
    dokument("FV 1", {{kolumny::DZIENNIK::UID, "A"},
                      {kolumny::DZIENNIK::NAZWA_SKR, "ALFA"},
                      {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 1)}});
    DopiszWiersz("WPISY", {{kolumny::WPISY::UID, "B"},
                           {kolumny::WPISY::NAZWA_SKR, "ALFA"},
                           {kolumny::WPISY::NUMER_DOK, "FV 1"},
                           {kolumny::WPISY::DATA, Date::fromYmd(2024, 3, 2)}});
    // The trailing 2023 puts C in the previous year's books, which makes the FV 9 pair cross the
    // year boundary.
    dokument("FV 9",
             {{kolumny::DZIENNIK::UID, "C"},
              {kolumny::DZIENNIK::NAZWA_SKR, "BETA"},
              {kolumny::DZIENNIK::DATA, Date::fromYmd(2023, 12, 1)}},
             2023);
    dokument("FV 9", {{kolumny::DZIENNIK::UID, "D"},
                      {kolumny::DZIENNIK::NAZWA_SKR, "BETA"},
                      {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 1, 3)}});
    dokument("FV 5", {{kolumny::DZIENNIK::UID, "E"},
                      {kolumny::DZIENNIK::NAZWA_SKR, "GAMMA"},
                      {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 2, 3)}});
  }
  // Each listed row as "group table year uid checked storno".
  static std::vector<std::string> lista(PlanDuplikatow& d) {
    std::vector<std::string> wynik;
    platform::KontekstZbioru obszar;
    platform::Wybierz(d.WorkSpace);
    // The walk below ends past the last row, while the window's actions work on the current row.
    // The position is therefore saved, so that a test can read the list and then go on acting on
    // the same row.
    const long long biezacy = platform::RecNo();
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      // A checked storno in group 3 reads "3 DZIENNIK 2024 S + storno"; the two marks are left out
      // when their fields are false.
      wynik.push_back(std::to_string(platform::FieldN(D::DUPL_ID).toLongLong()) + " " +
                      platform::AllTrim(platform::FieldC(D::DUPL_TAB)) + " " +
                      std::to_string(platform::FieldN(D::DUPL_ROK).toLongLong()) + " " +
                      platform::AllTrim(platform::FieldC(D::UID)) +
                      (platform::FieldL(D::ZDUPLDOK) ? " +" : "") +
                      (platform::FieldL(D::STORNO) ? " storno" : ""));
    }
    if (biezacy != 0) platform::GoTo(biezacy);
    return wynik;
  }
};

TEST_P(Duplikaty, GroupsAcrossTablesAndYearsEachDocumentOnce) {
  PlanDuplikatow d;
  ASSERT_TRUE(d.init());
  // Group 1 joins the two tables and group 2 the two years, with the 2024 document ahead of the
  // 2023 one. E is absent because a number used once forms no group.
  EXPECT_EQ(lista(d), (std::vector<std::string>{"1 DZIENNIK 2024 A", "1 WPISY 2024 B", "2 DZIENNIK 2024 D",
                                                "2 DZIENNIK 2023 C"}));
  PlanDuplikatow drugie;
  ASSERT_TRUE(drugie.init());
  // Both windows are open at once here. If they shared one list, building the second would change
  // the first, so the first is counted again afterwards.
  EXPECT_EQ(lista(drugie).size(), 4u) << "each window has its own list";
  EXPECT_EQ(lista(d).size(), 4u);
  drugie.destroy();
  d.destroy();
}

TEST_P(Duplikaty, SalesDocumentsLeftOutStillAppearAsDuplicates) {
  // The setting and the VAT flag have to be in place before init(), since that call builds the
  // list.
  ustawienia().zapisz(platform::ustawienia::DUPL_ZBDS, true);
  firma().wVatWogole = true;
  {
    platform::KontekstZbioru q;
    q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, std::string("A")});
    platform::ForceRecLock();
    platform::FieldPut("REJESTR", 1);
    platform::RecUnlock();
  }
  PlanDuplikatow d;
  ASSERT_TRUE(d.init());
  // The same four documents are listed, but the order shifts: the FV 9 pair becomes group 1, and A
  // now follows B instead of leading its group. A is still found as the counterpart of B.
  EXPECT_EQ(lista(d), (std::vector<std::string>{"1 DZIENNIK 2024 D", "1 DZIENNIK 2023 C", "2 WPISY 2024 B",
                                                "2 DZIENNIK 2024 A"}));
  d.destroy();
}

TEST_P(Duplikaty, CheckedStatusLivesInTheDocumentAndFilters) {
  PlanDuplikatow d;
  ASSERT_TRUE(d.init());
  // Makes A's row current, because the status change applies to the row the browser stands on.
  d.Przegladarka->skoczNaPoczatek();
  {
    ScriptedDialogs dialog(
        {{DialogKind::Pytanie, "zmienić status duplikatu dokumentu na sprawdzony?", true}});
    d.zmienStatusSprawdzenia();
  }
  // Read from DZIENNIK rather than from the list, which proves that the mark reached the document
  // itself.
  EXPECT_EQ(kolumna("DZIENNIK", "FV 1", "ZDUPLDOK"), std::vector<Value>{Value(true)});
  // Setting the field does not filter by itself; zmianaStatusu() applies it. With A checked, "d"
  // leaves 3 of the 4 rows, "s" leaves A alone, and "w" further down brings back all 4.
  d.oStatus->UstawDana("d");
  d.zmianaStatusu();
  EXPECT_EQ(lista(d).size(), 3u) << "only the unchecked";
  d.oStatus->UstawDana("s");
  d.zmianaStatusu();
  EXPECT_EQ(lista(d), std::vector<std::string>{"1 DZIENNIK 2024 A +"});
  // The rebuild runs with the "s" filter still set, so A can reappear only if its mark is read
  // back from the document.
  d.generuj(true);
  EXPECT_EQ(lista(d), std::vector<std::string>{"1 DZIENNIK 2024 A +"}) << "the status survives a rebuild";
  {
    ScriptedDialogs dialog({{DialogKind::Pytanie, "na niesprawdzony?", true}});
    // The same call toggles the status: A is checked by now, so the question asks about the
    // opposite change.
    d.zmienStatusSprawdzenia();
  }
  EXPECT_EQ(kolumna("DZIENNIK", "FV 1", "ZDUPLDOK"), std::vector<Value>{Value(false)});
  d.oStatus->UstawDana("w");
  d.zmianaStatusu();
  EXPECT_EQ(lista(d).size(), 4u);
  d.destroy();
}

TEST_P(Duplikaty, UnpostsAPostedDocumentOfTheList) {
  PlanDuplikatow d;
  ASSERT_TRUE(d.init());
  d.Przegladarka->skoczNaPoczatek();
  {
    ScriptedDialogs dialog({{DialogKind::Pytanie, "Dokument FV 1 dla ALFA zostanie umieszczony", true}});
    d.odksiegujZaksiegowany();
  }
  // The row keeps its group, place and UID; just the table changes from DZIENNIK to WPISY.
  EXPECT_EQ(lista(d)[0], "1 WPISY 2024 A");
  // B was in WPISY from the start, so the arrival of A makes two records numbered FV 1.
  EXPECT_EQ(kolumna("WPISY", "FV 1", "UID").size(), 2u);
  EXPECT_TRUE(kolumna("DZIENNIK", "FV 1", "UID").empty());
  d.destroy();
}

TEST_P(Duplikaty, AStatusChangeOfADocumentAnotherUserHoldsIsRefusedAndNamed) {
  PlanDuplikatow d;
  ASSERT_TRUE(d.init());
  d.Przegladarka->skoczNaPoczatek();
  // The record is locked from a separate process, which stands in for the other user. The child
  // keeps the lock until the parent releases it, and returns 1 if it could not get it.
  platform::testing::ChildProcess drugi([](platform::testing::ChildLink& lacze) {
    platform::KontekstZbioru q;
    q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, std::string("A")});
    if (!platform::RecLock()) return 1;
    lacze.ready();
    lacze.waitForParent();
    return 0;
  });
  // Without this wait the status change could run before the child holds the lock, and would then
  // succeed.
  ASSERT_TRUE(drugi.waitReady());
  {
    // The refusal comes after the user has confirmed, so the question is scripted first and the
    // failure second.
    ScriptedDialogs dialog({{DialogKind::Pytanie, "na sprawdzony?", true},
                            {DialogKind::Niepowodzenie, "dokument FV 1 edytuje inny użytkownik"}});
    d.zmienStatusSprawdzenia();
  }
  // The child is released after the refused attempt, so the lock covers the whole of it; the exit
  // code 0 then confirms that the lock was really taken.
  drugi.release();
  EXPECT_EQ(drugi.wait(), 0);
  EXPECT_EQ(kolumna("DZIENNIK", "FV 1", "ZDUPLDOK"), std::vector<Value>{Value(false)});
  EXPECT_EQ(lista(d)[0], "1 DZIENNIK 2024 A") << "the list row keeps its status too";
  d.destroy();
}

// Another station renumbers FV 1 after the list was built: the status change writes nothing and says so.
TEST_P(Duplikaty, AStatusChangeOfARenumberedDocumentIsRefusedAndNamed) {
  PlanDuplikatow d;
  ASSERT_TRUE(d.init());
  d.Przegladarka->skoczNaPoczatek();
  {
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, std::string("A")}));
    platform::ForceRecLock();
    // The change goes straight to the table, past the open window, so the list row still carries
    // the number FV 1.
    platform::FieldPut(kolumny::DZIENNIK::NUMER_DOK, "FV 1A");
    platform::RecUnlock();
  }
  {
    ScriptedDialogs dialog(
        {{DialogKind::Pytanie, "na sprawdzony?", true},
         {DialogKind::Niepowodzenie, "numer dokumentu FV 1 został w międzyczasie zmieniony"}});
    dialog.strict();
    d.zmienStatusSprawdzenia();
  }
  // The document has to be looked up under its new number, FV 1A.
  EXPECT_EQ(kolumna("DZIENNIK", "FV 1A", "ZDUPLDOK"), std::vector<Value>{Value(false)});
  EXPECT_EQ(lista(d)[0], "1 DZIENNIK 2024 A");
  d.destroy();
}

// Another station un-posts FV 1 after the list was built: un-posting it from the list says it is gone.
TEST_P(Duplikaty, UnpostingADocumentGoneSinceTheListWasBuiltIsNamed) {
  PlanDuplikatow d;
  ASSERT_TRUE(d.init());
  d.Przegladarka->skoczNaPoczatek();
  {
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, std::string("A")}));
    // Moves the record the query above has just made current, so the query must succeed first.
    ASSERT_TRUE(podstawy::FunkcjeKsiegowe::moveRecord("DZIENNIK", "WPISY"));
  }
  {
    // No question is scripted: the missing document has to be noticed before the user is asked to
    // confirm.
    ScriptedDialogs dialog({{DialogKind::Niepowodzenie, "Nie odnaleziono dokumentu do odksięgowania"}});
    dialog.strict();
    d.odksiegujZaksiegowany();
  }
  EXPECT_EQ(lista(d)[0], "1 DZIENNIK 2024 A") << "the row is not marked as un-posted here";
  d.destroy();
}

// A storno keeps its document's UID and number, so the two are listed as duplicates of each other.
class DuplikatyZeStornem : public Duplikaty {
 protected:
  void SetUp() override {
    Duplikaty::SetUp();
    if (IsSkipped()) return;
    // The invoice is written first and its storno second. Tests that read a column of FV 7 expect
    // the values in this order.
    for (const bool storno : {false, true}) {
      // Both records share the UID "S", number and date, so a lookup by UID alone could hit either
      // one. The STORNO flag and the sign of the amount tell them apart.
      dokument("FV 7", {{kolumny::DZIENNIK::UID, "S"},
                        {kolumny::DZIENNIK::NAZWA_SKR, "DELTA"},
                        {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 5)},
                        {kolumny::DZIENNIK::BRUTTO, platform::Decimal::parse(storno ? "-100.00" : "100.00")},
                        {kolumny::DZIENNIK::STORNO, storno}});
    }
  }
  // The list's row of FV 7 with that storno mark made current.
  static void naWierszu(PlanDuplikatow& d, bool storno) {
    platform::KontekstZbioru obszar;
    platform::Wybierz(d.WorkSpace);
    platform::GoTop();
    // Both conditions are needed, as two rows carry FV 7: when the storno is sought, the invoice's
    // row is passed over.
    while (!platform::Eof() && (platform::AllTrim(platform::FieldC(D::NUMER_DOK)) != "FV 7" ||
                                platform::FieldL(D::STORNO) != storno)) {
      platform::Skip(1);
    }
    // Stops the test data from being misread when no row matches. A fatal assertion ends just this
    // helper, and it may stand only in a function returning void.
    ASSERT_FALSE(platform::Eof());
  }
};

TEST_P(DuplikatyZeStornem, TheStornoIsListedAsItself) {
  PlanDuplikatow d;
  ASSERT_TRUE(d.init());
  EXPECT_EQ(lista(d),
            (std::vector<std::string>{"1 DZIENNIK 2024 A", "1 WPISY 2024 B", "2 DZIENNIK 2024 D",
                                      "2 DZIENNIK 2023 C", "3 DZIENNIK 2024 S", "3 DZIENNIK 2024 S storno"}));
  d.destroy();
}

// The status change on either row of the pair marks that row's document, not the other.
TEST_P(DuplikatyZeStornem, AStatusChangeMarksTheRowsOwnDocument) {
  PlanDuplikatow d;
  ASSERT_TRUE(d.init());
  // The cases run in sequence on the same data, so the marks add up: from {false, false}, the
  // storno's row gives {false, true}, then the invoice's row gives {true, true}. Swapping the
  // cases would need other expected values.
  const struct {
    bool storno;
    std::vector<Value> sprawdzone;  // FV 7's checked status: the invoice, then its storno
  } przypadki[] = {{true, {Value(false), Value(true)}}, {false, {Value(true), Value(true)}}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.storno ? "storno" : "invoice");
    naWierszu(d, p.storno);
    {
      ScriptedDialogs dialog({{DialogKind::Pytanie, "na sprawdzony?", true}});
      dialog.strict();
      d.zmienStatusSprawdzenia();
    }
    EXPECT_EQ(kolumna("DZIENNIK", "FV 7", "ZDUPLDOK"), p.sprawdzone);
  }
  d.destroy();
}

TEST_P(DuplikatyZeStornem, UnpostingTheStornoRowUnpostsTheStorno) {
  PlanDuplikatow d;
  ASSERT_TRUE(d.init());
  naWierszu(d, true);
  {
    ScriptedDialogs dialog({{DialogKind::Pytanie, "Dokument FV 7 dla DELTA zostanie umieszczony", true}});
    dialog.strict();
    d.odksiegujZaksiegowany();
  }
  // One FV 7 is left in DZIENNIK, the invoice, and the one that moved to WPISY is the storno.
  EXPECT_EQ(kolumna("DZIENNIK", "FV 7", "STORNO"), std::vector<Value>{Value(false)});
  EXPECT_EQ(kolumna("WPISY", "FV 7", "STORNO"), std::vector<Value>{Value(true)});
  d.destroy();
}

// Each row of the pair opens its own document in the editor; its end rebuilds the list.
TEST_P(DuplikatyZeStornem, EditingOpensTheRowsOwnDocument) {
  PlanDuplikatow d;
  ASSERT_TRUE(d.init());
  for (const bool storno : {true, false}) {
    SCOPED_TRACE(storno ? "storno" : "invoice");
    naWierszu(d, storno);
    {
      ScriptedDialogs dialog({{DialogKind::Pytanie, "edytować zaksięgowany dokument?", true}});
      d.edytuj();
    }
    ASSERT_FALSE(edytory.empty());
    EdytorNagrany* edytor = edytory.back();
    // Forgets the recorded pointer so that the next pass sees its own editor, and fails above if
    // none was opened. The editor itself is still used below.
    edytory.clear();
    EXPECT_EQ(edytor->numer, "FV 7");
    EXPECT_EQ(edytor->storno, storno);
    {
      // Another station marks the document checked meanwhile: the rebuilt list shows it.
      platform::KontekstZbioru q;
      // The UID fits both records of the pair, so the storno flag has to be part of the query.
      ASSERT_TRUE(q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2} AND STORNO={3}",
                              {2024, std::string("S"), storno}));
      platform::ForceRecLock();
      platform::FieldPut(kolumny::DZIENNIK::ZDUPLDOK, true);
      platform::RecUnlock();
    }
    // Ending the editor triggers the rebuild, so the mark has to be written before this call and
    // the list read after it.
    edytor->Anuluj();
    const auto wiersze = lista(d);
    // Looks for this pass's row alone, since in the second pass the storno's row is already marked
    // from the first.
    EXPECT_NE(std::find(wiersze.begin(), wiersze.end(),
                        storno ? "3 DZIENNIK 2024 S + storno" : "3 DZIENNIK 2024 S +"),
              wiersze.end());
  }
  d.destroy();
}

// Deleting on the storno's row deletes the storno; the invoice it reverses stays.
TEST_P(DuplikatyZeStornem, DeletingTheStornoRowDeletesTheStorno) {
  PlanDuplikatow d;
  ASSERT_TRUE(d.init());
  naWierszu(d, true);
  {
    ScriptedDialogs dialog(
        {{DialogKind::Pytanie, "usunąć zaznaczony dokument FV 7 z dnia 05.03.2024", true}});
    dialog.strict();
    d.usun();
  }
  EXPECT_EQ(kolumna("DZIENNIK", "FV 7", "STORNO"), std::vector<Value>{Value(false)});
  // Six rows drop to four though one document was deleted: the invoice is left without a partner,
  // so group 3 disappears and the FV 1 and FV 9 pairs remain.
  EXPECT_EQ(lista(d).size(), 4u) << "the list is rebuilt without the pair";
  d.destroy();
}

// Parameterised tests run only once their suite is instantiated, and a derived fixture does not
// inherit that, so both classes need a line of their own.
KSIEGI_BOTH_BACKENDS(Duplikaty);
KSIEGI_BOTH_BACKENDS(DuplikatyZeStornem);

}  // namespace
}  // namespace ksiegi::testy
