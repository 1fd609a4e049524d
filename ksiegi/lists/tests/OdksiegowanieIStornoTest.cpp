// Un-posting, storno and the bad-debt correction on both backends: the rows they write, the questions,
// and that each is one piece inside the network section (another process holding it, a failure between
// the writes, or a process killed inside the transaction leaves DZIENNIK and WPISY as they were, with no
// notice and no new stamp).
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "FirmaDziennika.h"
#include "ksiegi/ports/PlanDziennika.h"
#include "platform/core/Date.h"
#include "platform/data/PrzedZatwierdzeniem.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/Window.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
using F = podstawy::FunkcjeKsiegowe;

// Renders a window as text through describe(), so a test can search for wording anywhere in it
// without naming the control that carries it.
std::string opis(const platform::Window& w) {
  std::ostringstream out;
  w.describe(out);
  return out.str();
}

// Starts a child that enters the posting section and holds it until released. The child reports
// ready only after it is inside, so on return the section is already taken; a failed entry exits
// with 1 instead. The caller has to keep the pointer, call release() and check that wait() gives
// 0. The check is EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value.
std::unique_ptr<platform::testing::ChildProcess> wSekcjiWDrugimProcesie() {
  auto drugi = std::make_unique<platform::testing::ChildProcess>([](platform::testing::ChildLink& lacze) {
    if (!platform::SekcjaSieciowa::wejdz("Księgowanie dokumentów", false)) return 1;
    lacze.ready();
    lacze.waitForParent();
    return 0;
  });
  EXPECT_TRUE(drugi->waitReady());
  return drugi;
}

// Adds to the journal company a ready sales document, a reader of single columns and a clock that
// can be moved, which the tests below combine.
class Odksiegowanie : public FirmaDziennika {
 protected:
  // Writes a consistent posted sale straight to DZIENNIK: net 100 and VAT 23 give gross 123, the
  // net stands again in book column K_7, and the due date is 15 January 2024. The reversal tests
  // expect these numbers negated, so changing one here changes their expected values too.
  void sprzedaz(const std::string& numer, const platform::testing::Pola& dodatkowe = {}) {
    Pola pola{{kolumny::DZIENNIK::UID, "U-" + numer},
              {kolumny::DZIENNIK::NAZWA_SKR, "ALFA"},
              {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 5)},
              {kolumny::DZIENNIK::DZIEN, 5},
              {kolumny::DZIENNIK::MIES_KS, 3},
              {kolumny::DZIENNIK::REJESTR, 1},
              {kolumny::DZIENNIK::KONTO, 700},
              {kolumny::DZIENNIK::KSIEGA, 7},
              {kolumny::DZIENNIK::NETTO22, Decimal(100)},
              {kolumny::DZIENNIK::VAT22, Decimal(23)},
              {kolumny::DZIENNIK::BRUTTO, Decimal(123)},
              {kolumny::DZIENNIK::K_7, Decimal(100)},
              {kolumny::DZIENNIK::ROZL_TYP, 1},
              {kolumny::DZIENNIK::WARTOSC_R, Decimal(123)},
              {kolumny::DZIENNIK::WARTOSC_Z, Decimal(23)},
              {kolumny::DZIENNIK::TERMIN_P, Date::fromYmd(2024, 1, 15)},
              {kolumny::DZIENNIK::FORMA_P, "przelew"},
              {kolumny::DZIENNIK::WALUTA, "PLN"},
              {kolumny::DZIENNIK::GTU_01, true},
              {kolumny::DZIENNIK::MIES_VAT, 3},
              {kolumny::DZIENNIK::ROK_VAT, 2024}};
    // The extra fields go after the defaults. Tests that pass REJESTR, KSIEGA or BRUTTO again rely
    // on the later pair replacing the earlier one.
    for (const auto& p : dodatkowe) pola.push_back(p);
    dokument(numer, pola);
  }
  // Reads one column of the row at index ktora among those with this number. A reversal keeps its
  // source's number, so the tests read the source as 0 and the reversal as 1.
  Value jedna(const std::string& tabela, const std::string& numer, const std::string& pole, int ktora = 0,
              int rok = 2024) {
    const auto w = kolumna(tabela, numer, pole, rok);
    // A row that does not exist yields the text "<brak>", so a comparison with the expected value
    // fails instead of reading past the end of the vector.
    return static_cast<int>(w.size()) > ktora ? w[static_cast<size_t>(ktora)] : Value("<brak>");
  }
  // Moves the clock to the fixture's time plus the given seconds. A test that expects no new stamp
  // needs this: with the clock standing still, a stamp written by mistake could equal the old one
  // and go unnoticed.
  void nowyStempel(int sekundy) {
    platform::Clock::set([sekundy] {
      return std::chrono::system_clock::time_point(std::chrono::seconds(platform::testing::kTeraz + sekundy));
    });
  }
};

// Goes through the question twice, first declined and then accepted, and ends on an empty journal.
// The declined pass has to leave the row in place, because the accepted one un-posts the same
// document.
TEST_P(Odksiegowanie, MovesTheDocumentToWpisyAfterItsQuestion) {
  sprzedaz("FV 1");
  auto& d = dziennik();
  const std::string przed = F::dataOstatniejModyfikacji();
  // The old stamp is read before the clock moves, so the inequality checked after the un-posting
  // can only come from a stamp taken at the later time.
  nowyStempel(10);
  {
    ScriptedDialogs dialog({{DialogKind::Pytanie, "Dokument FV 1 dla ALFA zostanie umieszczony", false}});
    EXPECT_FALSE(PlanDziennika::odKsieguj(d.WorkSpace));
  }
  EXPECT_EQ(ile("DZIENNIK"), 1);
  {
    ScriptedDialogs dialog({{DialogKind::Pytanie, "Dokument FV 1 dla ALFA zostanie umieszczony", true}});
    // The same operation called through the port instead of the class itself, so a wrong
    // registration or signature would show here.
    EXPECT_TRUE(ports::PlanDziennika::odKsieguj(d.WorkSpace, std::nullopt)) << "also by name";
  }
  EXPECT_EQ(ile("DZIENNIK"), 0);
  EXPECT_EQ(jedna("WPISY", "FV 1", "BRUTTO").toNumber(), Decimal(123));
  EXPECT_EQ(platform::AllTrim(jedna("WPISY", "FV 1", "UID").toText()), "U-FV 1");
  EXPECT_NE(F::dataOstatniejModyfikacji(), przed);
  // The un-posting was given only a work area, so the open list learns of the missing row when it
  // gets the focus.
  d.setInputFocus();
  EXPECT_TRUE(numery().empty()) << "the journal reloads on focus";
  // An empty strict script states that no dialog at all may appear in the call that follows.
  ScriptedDialogs zadnych;
  zadnych.strict();
  EXPECT_FALSE(PlanDziennika::odKsieguj(d.WorkSpace)) << "an empty journal asks nothing";
}

// One question covers the whole batch, then each marked row is asked about separately when its
// account's settings differ from its own. FV 3 is not marked and shows that the batch stops at the
// marked rows.
TEST_P(Odksiegowanie, MarkedRowsAfterOneQuestionAndTheAccountsNewSettings) {
  sprzedaz("FV 1");
  // This register number differs from the account's only by trailing spaces. The row is still
  // asked about, since its KSIEGA is 7 and the account now has 8.
  sprzedaz("FV 2", {{kolumny::DZIENNIK::NUMER_REJ, "WX 123  "}});
  sprzedaz("FV 3");
  DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 700},
                         {kolumny::KONTA::KSIEGA, 8},
                         {kolumny::KONTA::NUMER_REJ, "WX 123"},
                         {kolumny::KONTA::NAZWA, "Sprzedaż"}});
  auto& d = dziennik();
  naWierszu("FV 1");
  d.Zaznacz();
  naWierszu("FV 2");
  d.Zaznacz();
  {
    // The answers are used in order: yes to the batch, yes for the first row, no for the second.
    // Hence FV 1 arrives in WPISY with KSIEGA 8 and FV 2 with 7.
    ScriptedDialogs dialog(
        {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz odksięgować wybrane dokumenty?", true},
         {DialogKind::Pytanie, "Ustawienie konta księgowego zostało zmienione", true},
         {DialogKind::Pytanie, "Ustawienie konta księgowego zostało zmienione", false}});
    dialog.strict();
    d.button("Odksięguj").press();
  }
  EXPECT_EQ(numery(), std::vector<std::string>{"FV 3"});
  EXPECT_EQ(jedna("WPISY", "FV 1", "KSIEGA"), Value(8)) << "the account's settings taken";
  EXPECT_EQ(jedna("WPISY", "FV 2", "KSIEGA"), Value(7)) << "declined: the row keeps its own";
}

// Tries both an un-posting and a storno while another process holds the section. The fixture
// shortens the wait to 100 ms, so each refusal comes quickly.
TEST_P(Odksiegowanie, AnotherProcessInTheSectionLeavesEverythingAsItWas) {
  sprzedaz("FV 1");
  auto& d = dziennik();
  const std::string stempel = F::dataOstatniejModyfikacji();
  nowyStempel(20);
  auto drugi = wSekcjiWDrugimProcesie();
  {
    // The confirmation comes before the refusal: the user is asked first, and the busy section is
    // reported only after the yes.
    ScriptedDialogs dialog(
        {{DialogKind::Pytanie, "odksięgować wybrany dokument", true}, {DialogKind::Niepowodzenie, ""}});
    EXPECT_FALSE(PlanDziennika::odKsieguj(d.WorkSpace));
  }
  {
    ScriptedDialogs dialog({{DialogKind::Niepowodzenie, ""}});
    dialog.strict();
    naWierszu("FV 1");
    EXPECT_FALSE(d.storno(true, true, true));
  }
  drugi->release();
  // Exit code 0 confirms that the child had entered the section and stayed until it was released,
  // so both refusals above were met with the section occupied.
  EXPECT_EQ(drugi->wait(), 0);
  EXPECT_EQ(ile("DZIENNIK"), 1);
  EXPECT_EQ(ile("WPISY"), 0);
  EXPECT_EQ(F::dataOstatniejModyfikacji(), stempel);
}

// The account's new settings are taken but the move is refused: the document stays posted as it was, in
// its own book column.
TEST_P(Odksiegowanie, RefusedUnpostingKeepsThePostedRowsOwnSettings) {
  // The row and its account differ in both KSIEGA (7 against 8) and NUMER_REJ (WX 1 against WX 2),
  // so a setting written to the posted row before the move was secured would show in either
  // column.
  sprzedaz("FV 1", {{kolumny::DZIENNIK::NUMER_REJ, "WX 1"}});
  DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 700},
                         {kolumny::KONTA::KSIEGA, 8},
                         {kolumny::KONTA::NUMER_REJ, "WX 2"},
                         {kolumny::KONTA::NAZWA, "Sprzedaż"}});
  auto& d = dziennik();
  auto drugi = wSekcjiWDrugimProcesie();
  {
    ScriptedDialogs dialog({{DialogKind::Pytanie, "Ustawienie konta księgowego zostało zmienione", true},
                            {DialogKind::Niepowodzenie, ""}});
    // With true as the second argument the confirmation for the document is not asked; the
    // question about the account's settings still is.
    EXPECT_FALSE(PlanDziennika::odKsieguj(d.WorkSpace, true));
  }
  drugi->release();
  EXPECT_EQ(drugi->wait(), 0);
  EXPECT_EQ(ile("WPISY"), 0);
  EXPECT_EQ(jedna("DZIENNIK", "FV 1", "KSIEGA"), Value(7));
  EXPECT_EQ(platform::AllTrim(jedna("DZIENNIK", "FV 1", "NUMER_REJ").toText()), "WX 1");
}

// The delete after the copy is refused (another user holds the row): the copy goes back with it.
TEST_P(Odksiegowanie, UnpostingWhoseDeleteIsRefusedLeavesBothTablesAsTheyWere) {
  sprzedaz("FV 1");
  auto& d = dziennik();
  const std::string stempel = F::dataOstatniejModyfikacji();
  nowyStempel(40);
  // The child locks the document's row but stays out of the section. The un-posting can therefore
  // enter the section and make its copy, and is stopped only when it comes to delete the row.
  platform::testing::ChildProcess drugi([](platform::testing::ChildLink& lacze) {
    platform::KontekstZbioru q;
    q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, std::string("FV 1")});
    if (!platform::RecLock()) return 1;
    lacze.ready();
    lacze.waitForParent();
    return 0;
  });
  ASSERT_TRUE(drugi.waitReady());
  {
    ScriptedDialogs dialog({{DialogKind::Niepowodzenie, "Nie udało się odksięgować dokumentu FV 1"}});
    EXPECT_FALSE(PlanDziennika::odKsieguj(d.WorkSpace, true));
  }
  drugi.release();
  EXPECT_EQ(drugi.wait(), 0);
  // One row in DZIENNIK and none in WPISY is the starting state. A copy that outlived the refused
  // delete would leave the document in both tables.
  EXPECT_EQ(ile("DZIENNIK"), 1);
  EXPECT_EQ(ile("WPISY"), 0);
  EXPECT_EQ(F::dataOstatniejModyfikacji(), stempel);
}

// The operation started in another process that dies inside its transaction, every write made and none
// committed: both tables, the row and the stamp are as they were, and the section and the row are free
// for the operation to go through here.
TEST_P(Odksiegowanie, AProcessKilledInsideTheTransactionLeavesBothTablesAsTheyWere) {
  // Each case pairs an operation with the row counts that prove its writes were made: un-posting
  // leaves 0 posted rows and 1 in WPISY, a storno leaves 2 posted rows and none in WPISY.
  struct Przypadek {
    const char* nazwa;
    std::function<bool()> operacja;  // run in the child
    int dziennik, wpisy;             // the rows the child's transaction sees before its commit
  } przypadki[] = {
      {"un-posting",
       [] {
         platform::KontekstZbioru q;
         q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, std::string("FV 1")});
         return PlanDziennika::odKsieguj(q.obszar(), true);
       },
       0, 1},
      {"storno",
       [] {
         // The child builds a journal of its own, as a storno acts on a journal's current row. FV
         // 1 is the only document in the table, so no positioning is needed.
         auto d = std::make_shared<PlanDziennika>();
         return d->init() && d->storno(true, true, true);
       },
       2, 0},
  };
  sprzedaz("FV 1");
  // The cases share one document. The second can run only because the first was rolled back
  // completely, so a leftover from the un-posting would also break the storno case.
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const std::string stempel = F::dataOstatniejModyfikacji();
    nowyStempel(50);
    platform::testing::ChildProcess dziecko([&p](platform::testing::ChildLink& lacze) {
      // Set up before the operation starts, so that the callback is in place when the operation
      // reaches its commit.
      platform::data::PrzedZatwierdzeniem([&p, &lacze] {
        // Stops only where the writes are made: the rows as the transaction itself sees them.
        const auto wiersze = [](const char* tabela) {
          return platform::XqlValue(std::string("@SELECT COUNT(*) FROM ") + tabela + " WHERE ROK=2024")
              .toInt();
        };
        // Counts other than the expected ones mean the callback ran at some other moment; the
        // child then leaves with code 3. _exit skips destructors and exit handlers, so no orderly
        // clean-up runs in the child.
        if (wiersze("DZIENNIK") != p.dziennik || wiersze("WPISY") != p.wpisy) ::_exit(3);
        lacze.ready();
        // The child stays here, its transaction open, until the parent kills it. Code 4 would mean
        // it had been released instead.
        lacze.waitForParent();
        ::_exit(4);
      });
      // Reached only if the callback did not stop the process. The child then ends without
      // reporting ready, and its code tells whether the operation succeeded (0) or was refused
      // (2).
      return p.operacja() ? 0 : 2;
    });
    // The streamed wait() is evaluated only when the assertion fails. On the normal path it is not
    // called, which matters because the child is then still waiting and would not end by itself.
    ASSERT_TRUE(dziecko.waitReady()) << "the child's exit code: " << dziecko.wait();
    // Killed rather than released, so the child gets no chance to commit or roll back; undoing the
    // writes is left to the database.
    dziecko.kill();
    EXPECT_EQ(ile("DZIENNIK"), 1);
    EXPECT_EQ(ile("WPISY"), 0);
    EXPECT_EQ(jedna("DZIENNIK", "FV 1", "BRUTTO").toNumber(), Decimal(123));
    EXPECT_EQ(jedna("DZIENNIK", "FV 1", "STORNO"), Value(false));
    EXPECT_EQ(F::dataOstatniejModyfikacji(), stempel);
  }
  // The dead child's row lock may take the server a moment to drop; then both operations go through.
  {
    platform::KontekstZbioru q;
    q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, std::string("FV 1")});
    platform::ForceRecLock();
    platform::RecUnlock();
  }
  auto& d = dziennik();
  // The storno goes first, since un-posting would take away the row it has to reverse.
  naWierszu("FV 1");
  {
    ScriptedDialogs dialog({{DialogKind::Powiadomienie, "Został utworzony dokument stornujący."}});
    EXPECT_TRUE(d.storno(true, true, true));
  }
  // After the storno the new document is the current row, so the journal is moved to the first row
  // with this number. Of the two rows one then goes to WPISY and one stays, which gives the counts
  // of 1 and 1 below.
  naWierszu("FV 1");
  EXPECT_TRUE(PlanDziennika::odKsieguj(d.WorkSpace, true));
  EXPECT_EQ(ile("DZIENNIK"), 1);
  EXPECT_EQ(ile("WPISY"), 1);
}

// The document of 5 March lies before the closing date of 31 March. The strict script holds just
// this question: the bulk flag drops the ordinary confirmation but not the one about a closed
// period, and a no leaves the document posted.
TEST_P(Odksiegowanie, ClosedPeriodIsAskedEvenInBulk) {
  sprzedaz("FV 1");
  ustawienia().zapisz(platform::ustawienia::ZAMK_DATA, Date::fromYmd(2024, 3, 31));
  auto& d = dziennik();
  ScriptedDialogs dialog({{DialogKind::Pytanie, "Dokument dotyczy okresu zamkniętego", false}});
  dialog.strict();
  EXPECT_FALSE(PlanDziennika::odKsieguj(d.WorkSpace, true));
  EXPECT_EQ(ile("DZIENNIK"), 1);
}

// Runs a storno with all three boxes checked and then with each one cleared alone, so a difference
// in the new row can be traced to a single box.
TEST_P(Odksiegowanie, StornoWithEachBoxCleared) {
  struct Przypadek {
    bool vat, ksiega, rozrachunki;
  } przypadki[] = {{true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}};
  int n = 0;
  for (const auto& p : przypadki) {
    const std::string numer = "FV " + std::to_string(++n);
    SCOPED_TRACE(numer);
    sprzedaz(numer);
    // The document is written straight to the table, so the journal left open by the previous case
    // is closed and the next dziennik() call builds one that reads the new row.
    zamknijDziennik();
    auto& d = dziennik();
    naWierszu(numer);
    {
      ScriptedDialogs dialog({{DialogKind::Powiadomienie, "Został utworzony dokument stornujący."}});
      ASSERT_TRUE(d.storno(p.vat, p.ksiega, p.rozrachunki));
    }
    platform::Wybierz(d.WorkSpace);
    EXPECT_TRUE(platform::FieldL(kolumny::DZIENNIK::STORNO)) << "the new document is the current row";
    const auto v = [&](const char* pole) { return jedna("DZIENNIK", numer, pole, 1); };
    EXPECT_EQ(v("STORNO"), Value(true));
    EXPECT_EQ(platform::AllTrim(v("UID").toText()), "U-" + numer);
    EXPECT_EQ(v("DZIEN"), Value(5));
    EXPECT_EQ(v("MIES_KS"), Value(3));
    // These two do not depend on the boxes: the 23 in WARTOSC_Z becomes 0, and the 123 in
    // WARTOSC_R is negated even when the settlement box is cleared.
    EXPECT_EQ(v("WARTOSC_Z").toNumber(), Decimal());
    EXPECT_EQ(v("WARTOSC_R").toNumber(), Decimal(-123));
    if (p.vat) {
      EXPECT_EQ(v("REJESTR"), Value(1));
      EXPECT_EQ(v("NETTO22").toNumber(), Decimal(-100));
      EXPECT_EQ(v("VAT22").toNumber(), Decimal(-23));
      EXPECT_EQ(v("BRUTTO").toNumber(), Decimal(-123));
    } else {
      // Without the VAT part the reversal leaves the register and its VAT amounts are 0, so the
      // gross falls to the net alone: -(123 - 23) = -100.
      EXPECT_EQ(v("REJESTR"), Value(0));
      EXPECT_EQ(v("BRUTTO").toNumber(), Decimal(-100)) << "the negated net total";
      EXPECT_EQ(v("NETTO22").toNumber(), Decimal());
      EXPECT_EQ(v("VAT22").toNumber(), Decimal());
    }
    // Clearing the book box empties both the column code and the amount. In the other cases code 7
    // stays and K_7 is -100.
    EXPECT_EQ(v("KSIEGA"), Value(p.ksiega ? 7 : 0));
    EXPECT_EQ(v("K_7").toNumber(), p.ksiega ? Decimal(-100) : Decimal());
    if (p.rozrachunki) {
      EXPECT_EQ(v("ROZL_TYP"), Value(1));
      EXPECT_EQ(platform::AllTrim(v("FORMA_P").toText()), "przelew");
    } else {
      // With the settlement box cleared the source's terms are not carried over: the type is 0,
      // form and currency are blank, and the due date is no longer 15 January.
      EXPECT_EQ(v("ROZL_TYP"), Value(0));
      EXPECT_EQ(v("TERMIN_P"), Value(Date::fromYmd(2024, 3, 15)));
      EXPECT_EQ(platform::AllTrim(v("FORMA_P").toText()), "");
      EXPECT_EQ(platform::AllTrim(v("WALUTA").toText()), "");
    }
    EXPECT_EQ(v("GTU_01"), Value(true)) << "a plain storno keeps the marks";
    EXPECT_EQ(jedna("DZIENNIK", numer, "BRUTTO", 0).toNumber(), Decimal(123)) << "the source is untouched";
  }
}

// The VAT of a purchase without deduction and the own amount of the health base are amounts of the
// document too: the source and its reversal add up to 0 in them, as in the gross.
TEST_P(Odksiegowanie, StornoCancelsTheVatWithoutDeductionAndTheOwnHealthAmount) {
  // The first two cases differ only in the VAT box: 23 is answered by -23 while the document stays
  // in the register, and by 0 once it is taken out.
  struct Przypadek {
    const char* opis;
    const platform::Column& kolumna;
    bool vat;  // "Usunięcie z rejestrów VAT" checked
    Decimal zrodlo, oczekiwana;
  } przypadki[] = {
      {"VAT without deduction, kept in the register", kolumny::DZIENNIK::VAT_BEZODL, true, Decimal(23),
       Decimal(-23)},
      {"VAT without deduction, taken out of the registers", kolumny::DZIENNIK::VAT_BEZODL, false, Decimal(23),
       Decimal()},
      {"own amount of the health base", kolumny::DZIENNIK::ZDROW, true, Decimal(500), Decimal(-500)},
  };
  int n = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const std::string numer = "FZ " + std::to_string(++n);
    // Turns the sale into a purchase without deduction: register 5, the usual net and VAT at 0,
    // the whole 123 in BEZODL and its 23 of VAT in VAT_BEZODL.
    sprzedaz(numer, {{kolumny::DZIENNIK::REJESTR, 5},
                     {kolumny::DZIENNIK::NETTO22, Decimal()},
                     {kolumny::DZIENNIK::VAT22, Decimal()},
                     {kolumny::DZIENNIK::BEZODL, Decimal(123)},
                     {kolumny::DZIENNIK::VAT_BEZODL, Decimal(23)},
                     {kolumny::DZIENNIK::ZDROW, Decimal(500)}});
    zamknijDziennik();
    auto& d = dziennik();
    naWierszu(numer);
    {
      ScriptedDialogs dialog({{DialogKind::Powiadomienie, "Został utworzony dokument stornujący."}});
      ASSERT_TRUE(d.storno(p.vat, true, true));
    }
    const std::string pole(p.kolumna.name());
    // BEZODL follows the VAT box in the same way, -123 when checked and 0 when cleared, whichever
    // column the case is about.
    EXPECT_EQ(jedna("DZIENNIK", numer, "BEZODL", 1).toNumber(), p.vat ? Decimal(-123) : Decimal());
    EXPECT_EQ(jedna("DZIENNIK", numer, pole, 1).toNumber(), p.oczekiwana);
    EXPECT_EQ(jedna("DZIENNIK", numer, pole, 0).toNumber(), p.zrodlo) << "the source is untouched";
  }
}

// The lump-sum form is set both on the host and on the company, and the tax book and VAT are
// switched off, so the storno window opens in its variant for a company outside VAT.
TEST_P(Odksiegowanie, StornoDialogAndALumpSumCompany) {
  platform::host().Ryczalt = true;
  firma().ryczalt = true;
  firma().pkpir = false;
  firma().wVat = false;
  sprzedaz("FV 1");
  auto& d = dziennik();
  // The window is scripted before the button is pressed, because the modal window runs inside
  // press() and has to find its answers ready.
  okna().then("Storno", [](platform::Window& w) {
    EXPECT_FALSE(w.field("Usunięcie z rejestrów VAT").isEnabled()) << "not a VAT payer";
    w.field("Usunięcie z ewidencji przychodów").UstawDana(false);
    w.button("OK").press();
  });
  ScriptedDialogs dialog({{DialogKind::Powiadomienie, "stornujący"}});
  d.button("Storno").press();
  // For a lump-sum company, clearing the income box gives code 5, whereas the tax-book company in
  // the test above gets 0.
  EXPECT_EQ(jedna("DZIENNIK", "FV 1", "KSIEGA", 1), Value(5));
  EXPECT_EQ(jedna("DZIENNIK", "FV 1", "VAT22", 1).toNumber(), Decimal(-23)) << "the VAT box stays checked";
}

// A failure between the copy and the column writes takes the copy back: no row, no notice, no stamp.
TEST_P(Odksiegowanie, StornoThatFailsLeavesNoRow) {
  sprzedaz("FV 1", {{kolumny::DZIENNIK::ROK_VAT, 2024}});
  auto& d = dziennik();
  naWierszu("FV 1");
  const std::string stempel = F::dataOstatniejModyfikacji();
  nowyStempel(30);
  // A gross at the width of its column cannot be stored negated: the write after the copy fails.
  {
    platform::KontekstZbioru q;
    q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, std::string("FV 1")});
    platform::ForceRecLock();
    platform::FieldPut("WARTOSC_R", Decimal::parse("999999999999.99"));
    platform::RecUnlock();
  }
  naWierszu("FV 1");
  // The failure message is the only dialog allowed, so a notice that the reversing document was
  // made would fail the test.
  ScriptedDialogs dialog({{DialogKind::Niepowodzenie, "Dziennik pozostał bez zmian."}});
  dialog.strict();
  EXPECT_FALSE(d.storno(true, true, true));
  EXPECT_EQ(ile("DZIENNIK"), 1);
  EXPECT_EQ(F::dataOstatniejModyfikacji(), stempel);
}

// Goes through both windows of the correction and then checks the new row. Unlike a storno it
// reverses only the VAT side: VAT22 is -23 but KSIEGA is 0.
TEST_P(Odksiegowanie, BadDebtOfASalesInvoice) {
  utworzRok(2025);
  sprzedaz("FV 1");
  auto& d = dziennik();
  naWierszu("FV 1");
  okna()
      .then("Wybierz rok księgowy",
            [](platform::Window& w) {
              EXPECT_NE(opis(w).find("należnego art. 89a ust.1 (in minus)"), std::string::npos);
              w.button("OK").press();
            })
      .then("Korekta podatku należnego art. 89a ust.1 (in minus) [zły dług]", [](platform::Window& w) {
        EXPECT_EQ(w.field("Termin płatności").PobierzDana(), Value(Date::fromYmd(2024, 1, 15)));
        EXPECT_FALSE(w.field("Termin płatności").isEnabled());
        // The proposed date is the due date plus 90 days: from 15 January 2024, 16 days remain in
        // January, 29 in February and 31 in March, which makes 76, and 14 more give 14 April.
        EXPECT_EQ(w.field("Data korekty podatku").PobierzDana(), Value(Date::fromYmd(2024, 4, 14)));
        // Pressing 150 and then 90 shows that each button counts from the due date. Counted from
        // the date already in the field, 90 days after 13 June would be 11 September, and the
        // month and day checked below would not be 4 and 14.
        w.button("150 dni").press();
        EXPECT_EQ(w.field("Data korekty podatku").PobierzDana(), Value(Date::fromYmd(2024, 6, 13)));
        w.button("90 dni").press();
        w.button("OK").press();
      });
  ScriptedDialogs dialog({{DialogKind::Powiadomienie, "Został utworzony dokument \"zły dług\"."}});
  d.button("Zły dług").press();
  const auto v = [&](const char* pole) { return jedna("DZIENNIK", "FV 1", pole, 1); };
  EXPECT_EQ(v("REJESTR"), Value(1));
  EXPECT_EQ(v("VAT22").toNumber(), Decimal(-23));
  EXPECT_EQ(v("KSIEGA"), Value(0));
  EXPECT_EQ(v("ZLY_DLUG"), Value(true));
  // The unpaid invoice's due date is kept here, while TERMIN_P of the new row gets 5 March, the
  // date of the source document.
  EXPECT_EQ(v("ZLY_DLUG_D"), Value(Date::fromYmd(2024, 1, 15)));
  EXPECT_EQ(v("MIES_KS"), Value(4));
  EXPECT_EQ(v("DZIEN"), Value(14));
  EXPECT_EQ(v("MIES_VAT"), Value(4));
  EXPECT_EQ(v("ROZL_TYP"), Value(0));
  EXPECT_EQ(v("TERMIN_P"), Value(Date::fromYmd(2024, 3, 5)));
  // Here the correction parts from a storno, which keeps both the GTU mark and the UID of its
  // source.
  EXPECT_EQ(v("GTU_01"), Value(false));
  EXPECT_NE(platform::AllTrim(v("UID").toText()), "U-FV 1") << "a new UID";
}

// The kind offered depends on the register, the book code, the sign of the gross and the company's
// tax form. The cases cover each kind's wording and the refusals, and none of them may create a
// document.
TEST_P(Odksiegowanie, BadDebtKindsAndRefusals) {
  struct Przypadek {
    const char* opis;
    int rejestr, ksiega;
    Decimal brutto;
    bool ryczalt;
    std::string oczekiwane;  // the kind in the chooser, or the refusal
  } przypadki[] = {
      {"purchase", 5, 13, Decimal(123), false, "naliczonego art. 89b ust.1 (in minus)"},
      {"purchase of gross 0", 5, 13, Decimal(), false, "Nie można utworzyć korekty podatku naliczonego"},
      {"sales, negative", 1, 7, Decimal(-10), false, "należnego art. 89a ust.4 (in plus)"},
      {"outside VAT, gross 0", 0, 7, Decimal(), false, "dochodowego (in plus)"},
      {"outside VAT without a book column", 0, 0, Decimal(10), false,
       "Funkcja zły dług powinna być wykorzystywana jedynie do dokumentów objętych VAT lub wprowadzanych do "
       "Podatkowej Księgi Przychodów i Rozchodów"},
      {"lump sum, gross 0", 0, 3, Decimal(), true, "ryczałtowego (in minus)"},
      {"lump sum, code 5", 0, 5, Decimal(10), true, "wprowadzanych do Ewidencji Przychodów"},
  };
  utworzRok(2025);
  int n = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // Set anew in each pass, since the cases switch between the tax book and the lump sum.
    firma().ryczalt = p.ryczalt;
    firma().pkpir = !p.ryczalt;
    const std::string numer = "D " + std::to_string(++n);
    sprzedaz(numer, {{kolumny::DZIENNIK::REJESTR, p.rejestr},
                     {kolumny::DZIENNIK::KSIEGA, p.ksiega},
                     {kolumny::DZIENNIK::BRUTTO, p.brutto}});
    zamknijDziennik();
    auto& d = dziennik();
    naWierszu(numer);
    // The expected text itself tells the two outcomes apart: the kinds contain "(in minus)" or
    // "(in plus)", the refusals do not. A new refusal case containing "(in" would be taken for a
    // kind and wait for the chooser.
    const bool odmowa = p.oczekiwane.find("(in") == std::string::npos;
    if (odmowa) {
      ScriptedDialogs dialog({{DialogKind::Niepowodzenie, p.oczekiwane}});
      // A refusal has to come as the single message, before the year chooser opens.
      dialog.strict();
      d.zlyDlug();
    } else {
      okna().then("Wybierz rok księgowy", [&](platform::Window& w) {
        EXPECT_NE(opis(w).find(p.oczekiwane), std::string::npos) << opis(w);
        // Cancelling in the chooser is enough, as its text already names the kind; the count below
        // then has to stay at the source row alone.
        w.button("Anuluj").press();
      });
      d.zlyDlug();
    }
    EXPECT_EQ(kolumna("DZIENNIK", numer, "BRUTTO").size(), 1u) << "no document made";
  }
}

TEST_P(Odksiegowanie, PurchaseCorrectionCarriesItsArt89bType) {
  sprzedaz("FZ 1", {{kolumny::DZIENNIK::REJESTR, 5}, {kolumny::DZIENNIK::KSIEGA, 13}});
  auto& d = dziennik();
  naWierszu("FZ 1");
  ScriptedDialogs dialog({{DialogKind::Powiadomienie, "zły dług"}});
  // Called with the year and dates given, the correction opens no window, so only the closing
  // notice is scripted.
  d.zlyDlug(2024, Date::fromYmd(2025, 2, 10), Date::fromYmd(2024, 1, 15), false);
  const auto v = [&](const char* pole) { return jedna("DZIENNIK", "FZ 1", pole, 1); };
  EXPECT_EQ(v("TYP_FAKT"), Value(platform::PoleTypuTransakcji::korektaPodatkuNaliczonegoArt89bUst1()));
  EXPECT_EQ(v("ZLY_DLUG"), Value(false));
  // The document is booked in 2024, so the correction date of 10 February 2025 cannot set its
  // month and the source's 3 stays. The VAT period does follow that date: year 2025, month 2.
  EXPECT_EQ(v("MIES_KS"), Value(3)) << "a correction date in 2025 leaves the booking month";
  EXPECT_EQ(v("ROK_VAT"), Value(2025));
  EXPECT_EQ(v("MIES_VAT"), Value(2));
}

// Another user's process deletes, un-posts or changes the document after this journal read it: a storno or
// a bad-debt correction of the row as the list shows it is refused with the reason, and nothing is written.
TEST_P(Odksiegowanie, StornoAndBadDebtOfARowAnotherUserChangedAreRefused) {
  // Each change is tried against both operations. A deleted and an un-posted row share one reason,
  // since either way the row is gone from DZIENNIK; a changed row is still there and has its own.
  struct Zmiana {
    const char* opis;
    std::function<bool()> wInnymProcesie;  // run on the document's row, selected
    const char* powod;
    int zostaje;  // the document's rows left in DZIENNIK
  } zmiany[] = {
      {"deleted", [] { return platform::XqlDeleteRecord("DZIENNIK"); },
       "usunięty lub odksięgowany przez innego użytkownika", 0},
      {"un-posted", [] { return PlanDziennika::odKsieguj(platform::Wybrany(), true); },
       "usunięty lub odksięgowany przez innego użytkownika", 0},
      {"changed",
       [] {
         if (!platform::RecLock()) return false;
         platform::FieldPut(kolumny::DZIENNIK::BRUTTO, Decimal(200));
         platform::RecUnlock();
         return true;
       },
       "zmieniony przez innego użytkownika", 1},
  };
  int n = 0;
  for (const auto& z : zmiany) {
    for (const bool zlyDlug : {false, true}) {
      SCOPED_TRACE(std::string(z.opis) + (zlyDlug ? ", bad debt" : ", storno"));
      // A fresh document for each pass, because the change removes or alters the row.
      const std::string numer = "FV " + std::to_string(++n);
      sprzedaz(numer);
      zamknijDziennik();
      auto& d = dziennik();
      // The journal has to read the row before the other process touches it; with the order
      // reversed it would show the current state and there would be nothing to refuse.
      naWierszu(numer);
      const std::string stempel = F::dataOstatniejModyfikacji();
      nowyStempel(60 + n);
      // The child finishes its change before the parent goes on, so wait() replaces the ready
      // handshake. Code 2 means the document was not found by the query, 1 that the change itself
      // failed.
      platform::testing::ChildProcess inny([&](platform::testing::ChildLink&) {
        platform::KontekstZbioru q;
        if (!q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, numer})) return 2;
        return z.wInnymProcesie() ? 0 : 1;
      });
      ASSERT_EQ(inny.wait(), 0);
      {
        ScriptedDialogs dialog({{DialogKind::Niepowodzenie, "do dokumentu " + numer +
                                                                ": dokument został w "
                                                                "międzyczasie " +
                                                                z.powod}});
        dialog.strict();
        if (zlyDlug) {
          d.zlyDlug(2024, Date::fromYmd(2024, 4, 14), Date::fromYmd(2024, 1, 15), false);
        } else {
          EXPECT_FALSE(d.storno(true, true, true));
        }
      }
      // Rows left in DZIENNIK: 0 when the source is gone, 1 when it was only changed. One more
      // would be a reversal written in spite of the refusal.
      EXPECT_EQ(kolumna("DZIENNIK", numer, "BRUTTO").size(), static_cast<size_t>(z.zostaje)) << "no reversal";
      // The stamp belongs to a process, so an un-posting in the child does not move it here; a
      // difference could only come from the refused operation.
      EXPECT_EQ(F::dataOstatniejModyfikacji(), stempel);
    }
  }
}

// A row another user removed after the journal showed it: Usuń and Odksięguj say so, for the current row
// and for marked rows; an un-posting takes the document as it is stored now, not as the list read it.
TEST_P(Odksiegowanie, DeletingOrUnpostingARowAnotherUserRemovedTellsTheUser) {
  sprzedaz("FV 1");
  sprzedaz("FV 2");
  sprzedaz("FV 3");
  auto& d = dziennik();
  // Runs the change in a child on the document's own row and returns once the child has ended,
  // while the list open here still shows what it read earlier.
  const auto innyUzytkownik = [](const std::string& numer, const std::function<bool()>& zmiana) {
    platform::testing::ChildProcess inny([&](platform::testing::ChildLink&) {
      platform::KontekstZbioru q;
      if (!q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, numer})) return 2;
      return zmiana() ? 0 : 1;
    });
    EXPECT_EQ(inny.wait(), 0);
  };
  const auto usun = [] { return platform::XqlDeleteRecord("DZIENNIK"); };
  for (const char* przycisk : {"Usuń", "Odksięguj"}) {
    SCOPED_TRACE(przycisk);
    sprzedaz("FV X");
    // The journal stays open across the passes, so the list is read again to include the row just
    // added.
    d.filtruj(false);
    naWierszu("FV X");
    innyUzytkownik("FV X", usun);
    // The notice is the only dialog expected, so neither button may ask for confirmation about a
    // row that no longer exists.
    ScriptedDialogs dialog({{DialogKind::Niepowodzenie,
                             "Wybrana pozycja została w międzyczasie usunięta przez "
                             "innego użytkownika."}});
    dialog.strict();
    d.button(przycisk).press();
  }
  EXPECT_EQ(ile("WPISY"), 0);
  // marked rows: the one removed meanwhile is named as skipped, the others un-posted
  naWierszu("FV 1");
  d.Zaznacz();
  naWierszu("FV 2");
  d.Zaznacz();
  // Deleted only after both rows were marked, so the journal still holds the mark of a row that is
  // gone.
  innyUzytkownik("FV 1", usun);
  {
    // The question for the batch is still asked, FV 2 is moved, and the missing FV 1 is counted in
    // the closing message instead of stopping the batch.
    ScriptedDialogs dialog({{DialogKind::Pytanie, "odksięgować wybrane dokumenty?", true},
                            {DialogKind::Niepowodzenie,
                             "Pominięto zaznaczone pozycje usunięte w międzyczasie przez "
                             "innego użytkownika (1)."}});
    dialog.strict();
    d.button("Odksięguj").press();
  }
  EXPECT_EQ(kolumna("WPISY", "FV 2", "BRUTTO").size(), 1u);
  EXPECT_EQ(numery(), std::vector<std::string>{"FV 3"});
  // changed after the list read it: the document goes back as it is stored now
  naWierszu("FV 3");
  // Changes the gross from 123 to 200 behind the list's back. A storno is refused in this
  // situation, but un-posting goes ahead, and the 200 found in WPISY shows that it copied the
  // stored row.
  innyUzytkownik("FV 3", [] {
    if (!platform::RecLock()) return false;
    platform::FieldPut(kolumny::DZIENNIK::BRUTTO, Decimal(200));
    platform::RecUnlock();
    return true;
  });
  EXPECT_TRUE(PlanDziennika::odKsieguj(d.WorkSpace, true));
  EXPECT_EQ(jedna("WPISY", "FV 3", "BRUTTO").toNumber(), Decimal(200));
  EXPECT_EQ(ile("DZIENNIK"), 0);
}

// TEST_P only defines the tests; this line instantiates them for the two backends, so it has to
// name the fixture for them to run.
KSIEGI_BOTH_BACKENDS(Odksiegowanie);

}  // namespace
}  // namespace ksiegi::testy
