// Posting a saved entry, on both backends: the offer after the save moves the row whole into DZIENNIK;
// two processes posting the same thousand documents leave each exactly once; a poster killed between
// the copy and the delete leaves the document in WPISY alone; a row held by another is waited for, then
// refused and left where it was. Also the period guards and the booking into another year.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "FirmaWpisow.h"
#include "FormularzWpisu.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WierszeTekstem.h"
#include "platform/ui/Button.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKLIENTA.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::ChildLink;
using platform::testing::ChildProcess;
using platform::testing::DopiszWiersz;
namespace k = kolumny::WPISY;
using Wynik = EdycjaWpisu::Ksiegowanie;

// Moves saved documents from WPISY to DZIENNIK, either through przeniesDoDziennika with a record
// number or through the editor, whose posting question a dialog script answers. What happened is
// then read back from the two tables by year and document number. Contention is staged with child
// processes: a child reports ready once it is in position, and the parent then posts, kills it or
// releases it. The hook after the copy and the row wait time are static members of EdycjaWpisu, so
// they hold for the whole process and not for one editor.
constexpr const char* kPytanie = "Czy chcesz od razu zaksięgować dokument?";

class KsiegowanieWpisuTest : public FirmaWpisow {
 protected:
  // Both settings are static and would outlive the test that changed them: a wait left at 300 ms
  // would shorten the patience of the tests that follow. They are put back before the base class
  // tears down its own part.
  void TearDown() override {
    EdycjaWpisu::poKopiiDoDziennika = nullptr;
    EdycjaWpisu::czekanieNaWierszMs = 5000;
    FirmaWpisow::TearDown();
  }
  // A document as a poster prepares it (a total given) in a shown editor, confirmed; the posting offer
  // answered as given.
  void zapisz(EdycjaWpisu& e, const std::string& numer, bool ksiegowac) {
    e.show();
    naglowek(e, numer);
    pole(e, PoleWpisu::Razem).enter("100");
    // This amount is what makes the document count as prepared. With the total typed and nKwota
    // left alone, the editor saves without asking, as the "typed by the user" case below shows.
    e.nKwota = Decimal(100);
    ScriptedDialogs dialogi({{DialogKind::Pytanie, kPytanie, ksiegowac}});
    // A failed ASSERT leaves this helper, not the calling test, which goes on to its own row
    // counts.
    ASSERT_TRUE(e.Ok());
  }
  // Every column of the document's row in that table, ID apart.
  std::map<std::string, std::string> wierszZ(const std::string& tabela, const std::string& numer,
                                             int rok = 2024) {
    platform::KontekstZbioru q;
    // A query that returns false gives an empty map. Two empty maps compare equal, so a caller
    // comparing rows must first make sure that one of them holds something.
    if (!q.zapytanie("FROM " + tabela + " WHERE ROK={1} AND NUMER_DOK={2}", {rok, numer})) return {};
    auto out = platform::testing::WierszDoslownie(tabela);
    out.erase("ID");
    return out;
  }
  // Rows are counted rather than merely looked for, so a document posted twice shows as 2. The
  // year is part of the condition, which lets a test prove that a row is absent from the
  // neighbouring year.
  long long ile(const std::string& tabela, const std::string& numer, int rok = 2024) {
    platform::KontekstZbioru q;
    long long n = 0;
    if (q.zapytanie("FROM " + tabela + " WHERE ROK={1} AND NUMER_DOK={2}", {rok, numer})) {
      while (q.nastepny()) ++n;
    }
    return n;
  }
  // The saved document's record number in WPISY.
  long long wpisany(const std::string& numer) {
    // Writes the row straight into WPISY, past the form and its dialogs, for the tests that need
    // just a record number to post.
    DopiszWiersz("WPISY", {{kolumny::WPISY::NUMER_DOK, numer},
                           {kolumny::WPISY::NAZWA_SKR, "NOWAK"},
                           {kolumny::WPISY::KONTO, 201},
                           {kolumny::WPISY::MIES_KS, 3},
                           {kolumny::WPISY::DZIEN, 12},
                           {kolumny::WPISY::DATA, Date::fromYmd(2024, 3, 12)},
                           {kolumny::WPISY::OPIS, "Zakup towaru"},
                           {kolumny::WPISY::BRUTTO, Decimal(123)}});
    return rekord(numer);
  }
};

TEST_P(KsiegowanieWpisuTest, PostingOfferMovesTheSavedRowWholeOrLeavesItInWpisy) {
  {
    EdycjaWpisu e;
    zapisz(e, "FZ/1", false);
    EXPECT_EQ(ile("WPISY", "FZ/1"), 1) << "declined: the document waits in WPISY";
    EXPECT_EQ(ile("DZIENNIK", "FZ/1"), 0);
  }
  // Taken before the move, because afterwards WPISY no longer has the row to compare with.
  const auto zapisany = wierszZ("WPISY", "FZ/1");
  ASSERT_FALSE(zapisany.empty());
  EXPECT_EQ(EdycjaWpisu::przeniesDoDziennika(rekord("FZ/1")), Wynik::Przeniesiony);
  EXPECT_EQ(ile("WPISY", "FZ/1"), 0);
  EXPECT_EQ(wierszZ("DZIENNIK", "FZ/1"), zapisany) << "the posted row is the saved one, column by column";
  // A document that is no longer there gives Brak, not Odmowa. The two-process test relies on this
  // difference to tell a row the other poster took from a real refusal.
  EXPECT_EQ(EdycjaWpisu::przeniesDoDziennika(rekord("FZ/1")), Wynik::Brak) << "gone: nothing moves twice";
  EXPECT_EQ(ile("DZIENNIK", "FZ/1"), 1);

  EdycjaWpisu e;
  zapisz(e, "FZ/2", true);
  EXPECT_EQ(ile("WPISY", "FZ/2"), 0) << "accepted: posted at once";
  EXPECT_EQ(ile("DZIENNIK", "FZ/2"), 1);
}

TEST_P(KsiegowanieWpisuTest, HiddenOrJournalEditorsAndTypedDocumentsAreNotOffered) {
  struct Przypadek {
    const char* opis;
    EdycjaWpisu::Flagi flagi;
    bool przygotowany;
    const char* tabela;
  };
  EdycjaWpisu::Flagi ukryty;
  ukryty.lUkryj = true;
  EdycjaWpisu::Flagi dziennik;
  dziennik.WewnetrznyZbior = "DZIENNIK";
  EdycjaWpisu::Flagi zwykly;
  // The first two cases do get nKwota, so the flag alone must hold the question back. The third
  // has ordinary flags and lacks the amount.
  const std::vector<Przypadek> przypadki = {{"hidden", ukryty, true, "WPISY"},
                                            {"saved into the journal", dziennik, true, "DZIENNIK"},
                                            {"typed by the user", zwykly, false, "WPISY"}};
  int n = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // A fresh number for each case, FZ/1 to FZ/3, keeps the rows saved by earlier cases out of the
    // count.
    const std::string numer = "FZ/" + std::to_string(++n);
    ScriptedDialogs dialogi;  // a question would fail the test
    EdycjaWpisu e(p.flagi, "Dokument", 0, 0, nullptr, {});
    e.show();
    naglowek(e, numer);
    pole(e, PoleWpisu::Razem).enter("100");
    if (p.przygotowany) e.nKwota = Decimal(100);
    ASSERT_TRUE(e.Ok());
    EXPECT_EQ(ile(p.tabela, numer), 1);
    for (const auto& a : dialogi.asked()) EXPECT_EQ(a.request.text.find(kPytanie), std::string::npos);
  }
}

TEST_P(KsiegowanieWpisuTest, ARowHeldByAnotherIsWaitedForThenRefusedAndStays) {
  const long long r = wpisany("FZ/9");
  // Short, since the holder below keeps the lock until it is released and the full wait has to run
  // out before the refusal comes.
  EdycjaWpisu::czekanieNaWierszMs = 300;
  {
    // The child opens the table for itself and reports ready after it has the lock, so the parent
    // cannot try the row too early. If the lock fails, it returns 1 without reporting.
    ChildProcess trzyma([r](ChildLink& link) {
      platform::OtworzZbior("WPISY");
      if (!platform::GoTo(r) || !platform::RecLock()) return 1;
      link.ready();
      link.waitForParent();
      return 0;
    });
    ASSERT_TRUE(trzyma.waitReady());
    std::string powod;
    EXPECT_EQ(EdycjaWpisu::przeniesDoDziennika(r, &powod), Wynik::Odmowa);
    EXPECT_NE(powod.find("używany przez innego użytkownika"), std::string::npos) << powod;
    EXPECT_EQ(ile("WPISY", "FZ/9"), 1);
    EXPECT_EQ(ile("DZIENNIK", "FZ/9"), 0);

    // Through the editor's offer: the user is told, the document stays where it was.
    EdycjaWpisu e;
    e.show();
    e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
    pole(e, PoleWpisu::NumerDokumentu).enter("FZ/9");
    ScriptedDialogs dialogi({{DialogKind::Pytanie, kPytanie, true},
                             {DialogKind::Niepowodzenie, "Nie udało się zaksięgować dokumentu FZ/9", false}});
    // The form is not saved here: ksieguj is given the record number, and the fields are filled
    // with the same document the expected message names.
    e.ksieguj(r);
    dialogi.finish();
    EXPECT_EQ(ile("WPISY", "FZ/9"), 1);
    // The child must let go and end before the second half, where another child locks the same
    // row.
    trzyma.release();
    EXPECT_EQ(trzyma.wait(), 0);
  }
  // A holder that lets go within the wait: the poster waits for it, then moves the row.
  EdycjaWpisu::czekanieNaWierszMs = 10000;
  // This holder does not wait for the parent: it keeps the lock for about 200 ms after reporting
  // ready, far less than the 10 000 ms the poster may wait.
  ChildProcess chwilowo([r](ChildLink& link) {
    platform::OtworzZbior("WPISY");
    if (!platform::GoTo(r) || !platform::RecLock()) return 1;
    link.ready();
    ::usleep(200 * 1000);
    platform::RecUnlock();
    return 0;
  });
  ASSERT_TRUE(chwilowo.waitReady());
  EXPECT_EQ(EdycjaWpisu::przeniesDoDziennika(r), Wynik::Przeniesiony);
  EXPECT_EQ(chwilowo.wait(), 0);
  EXPECT_EQ(ile("WPISY", "FZ/9"), 0);
  EXPECT_EQ(ile("DZIENNIK", "FZ/9"), 1);
}

TEST_P(KsiegowanieWpisuTest, APosterKilledBetweenCopyAndDeleteLeavesTheDocumentInWpisyAlone) {
  const long long r = wpisany("FZ/7");
  {
    ChildProcess poster([r](ChildLink& link) {
      // The hook is set inside the child, so the parent's own copy stays empty and its later call
      // runs straight through. Reporting ready from within the hook tells the parent that the copy
      // is made and the delete has not begun, which is the moment to kill.
      EdycjaWpisu::poKopiiDoDziennika = [&link] {
        link.ready();
        link.waitForParent();
      };
      return EdycjaWpisu::przeniesDoDziennika(r) == Wynik::Przeniesiony ? 0 : 1;
    });
    ASSERT_TRUE(poster.waitReady());
    poster.kill();
  }
  // Counted before the second posting, which would hide a leftover copy or a lost row. The copy
  // made by the killed process must not show in the journal.
  EXPECT_EQ(ile("WPISY", "FZ/7"), 1);
  EXPECT_EQ(ile("DZIENNIK", "FZ/7"), 0);
  EXPECT_EQ(EdycjaWpisu::przeniesDoDziennika(r), Wynik::Przeniesiony) << "the dead poster's lock is gone";
  EXPECT_EQ(ile("WPISY", "FZ/7"), 0);
  EXPECT_EQ(ile("DZIENNIK", "FZ/7"), 1);
}

TEST_P(KsiegowanieWpisuTest, TwoProcessesPostingTheSameThousandDocumentsPostEachOnce) {
  constexpr int kDokumenty = 1000;
  std::vector<long long> rekordy;
  rekordy.reserve(kDokumenty);
  {
    // The thousand rows go in under one transaction, committed before the children start, so both
    // can find them.
    platform::Transakcja t;
    platform::KontekstZbioru wpisy;
    ASSERT_TRUE(wpisy.otworz("WPISY"));
    for (int i = 1; i <= kDokumenty; ++i) {
      rekordy.push_back(platform::testing::Dopisz({{k::NUMER_DOK, "R/" + std::to_string(i)},
                                                   {k::NAZWA_SKR, "NOWAK"},
                                                   {k::MIES_KS, 3},
                                                   {k::BRUTTO, Decimal(i)}}));
    }
    t.commit();
  }
  {
    // The journal made before the posters start (a company has it; two first openings at once would
    // race to create it).
    platform::KontekstZbioru dziennik;
    ASSERT_TRUE(dziennik.otworz("DZIENNIK"));
  }
  // Builds the body of one poster. The record list is captured by reference, which holds because
  // both children are waited for before it goes out of scope. Each reports ready and then pauses,
  // so the two releases below start them nearly together.
  auto poster = [&rekordy](bool odKonca) {
    return [&rekordy, odKonca](ChildLink& link) {
      link.ready();
      link.waitForParent();
      int bledy = 0;
      for (size_t i = 0; i < rekordy.size(); ++i) {
        // With 1000 records, step 0 takes index 0 from the front or 999 from the back.
        const long long r = rekordy[odKonca ? rekordy.size() - 1 - i : i];
        std::string powod;
        // Brak is no error here: the other process has already moved that row. Refusals alone are
        // counted, and the first one is printed so that a failure says why without a thousand
        // lines.
        if (EdycjaWpisu::przeniesDoDziennika(r, &powod) == Wynik::Odmowa) {
          if (bledy++ == 0) std::fprintf(stderr, "odmowa przy wierszu %lld: %s\n", r, powod.c_str());
        }
      }
      return bledy == 0 ? 0 : 1;
    };
  };
  // One walks from the front, one from the back: they meet in the middle, on the same rows.
  ChildProcess a(poster(false));
  ChildProcess b(poster(true));
  ASSERT_TRUE(a.waitReady());
  ASSERT_TRUE(b.waitReady());
  a.release();
  b.release();
  EXPECT_EQ(a.wait(), 0);
  EXPECT_EQ(b.wait(), 0);

  std::map<std::string, int> wDzienniku;
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM DZIENNIK WHERE ROK={1}", {2024})) {
    while (q.nastepny()) ++wDzienniku[platform::AllTrim(platform::FieldC(k::NUMER_DOK))];
  }
  q.zamknij();
  // The size catches a document that never arrived and the loop below one that arrived twice.
  // Neither check would be enough by itself.
  EXPECT_EQ(wDzienniku.size(), static_cast<size_t>(kDokumenty));
  for (const auto& [numer, n] : wDzienniku) EXPECT_EQ(n, 1) << numer;
  EXPECT_EQ(wpisy(), 0);
}

TEST_P(KsiegowanieWpisuTest, PeriodGuardsByClosingDateAndSuspendedMonths) {
  struct Przypadek {
    const char* opis;
    Date zamkniecie;
    bool marzecZawieszony;
    Date ksiegowanie;
    bool zamkniety;
    bool zawieszony;
    int rejestr;  // a purchase register (0 none): its VAT side counted in the month of vatZakupow
    Date vatZakupow;
  };
  const Date koniecMarca = Date::fromYmd(2024, 3, 31);
  // The closing date is itself closed: with 31 March set, 31 March is refused and 1 April is open.
  // Suspension looks at two months when there is a purchase register: 15 April with VAT counted on
  // 10 March is suspended, and so is 15 March with VAT counted on 10 April.
  const std::vector<Przypadek> przypadki = {
      {"last closed day", koniecMarca, false, Date::fromYmd(2024, 3, 31), true, false, 0, Date()},
      {"first open day", koniecMarca, false, Date::fromYmd(2024, 4, 1), false, false, 0, Date()},
      {"nothing closed", Date(), false, Date::fromYmd(2020, 1, 1), false, false, 0, Date()},
      {"March suspended in the accounting year", Date(), true, Date::fromYmd(2024, 3, 15), false, true, 0,
       Date()},
      {"March of another year is not suspended", Date(), true, Date::fromYmd(2023, 3, 15), false, false, 0,
       Date()},
      {"April is not suspended", Date(), true, Date::fromYmd(2024, 4, 15), false, false, 0, Date()},
      {"booked in April, its VAT counted in suspended March", Date(), true, Date::fromYmd(2024, 4, 15), false,
       true, 5, Date::fromYmd(2024, 3, 10)},
      {"booked in suspended March, its VAT counted in April", Date(), true, Date::fromYmd(2024, 3, 15), false,
       true, 5, Date::fromYmd(2024, 4, 10)},
      {"booked and counted for VAT in April", Date(), true, Date::fromYmd(2024, 4, 15), false, false, 5,
       Date::fromYmd(2024, 4, 10)},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    ustawienia().zapisz(platform::ustawienia::ZAMK_DATA, p.zamkniecie);
    // The company and its settings are shared by the cases, so each one clears all the months
    // before setting its own. Index 2 is March, as the months count from zero.
    firma().zawieszona = {};
    firma().zawieszona[2] = p.marzecZawieszony;
    EdycjaWpisu e;
    e.Pole.get<platform::POLEDATY>(PoleWpisu::DataKsiegowania).UstawDana(p.ksiegowanie);
    if (p.rejestr != 0) {
      e.Pole[PoleWpisu::Rejestr]->UstawDana(p.rejestr);
      e.WlaczeniePol();
      e.oUstawieniaVat->UstawDateZaliczeniaDoVatZakupow(p.vatZakupow);
      // Makes sure the VAT month has really been taken over. Otherwise the expectations on
      // suspension below could hold or fail for the wrong reason.
      ASSERT_EQ(e.miesiacZaliczeniaDoVAT("O"), p.vatZakupow.month());
    }
    EXPECT_EQ(e.dataKsiegowania(), p.ksiegowanie);
    EXPECT_EQ(e.dotyczyOkresuZamknietego(), p.zamkniety);
    EXPECT_EQ(e.dotyczyOkresuZawieszonego(), p.zawieszony);
    e.destroy();
  }
}

TEST_P(KsiegowanieWpisuTest, ADocumentBookedIntoTheYearBeforeLandsThereAndTheYearComesBack) {
  // The script holds the notice about the year and no posting question, although nKwota is set
  // further down.
  ScriptedDialogs dialogi(
      {{DialogKind::Powiadomienie, "Dokument został wprowadzony w roku księgowym 2023", false}});
  EdycjaWpisu e;
  e.show();
  naglowek(e, "FZ/2023", "12.12.2023");
  pole(e, PoleWpisu::Razem).enter("100");
  e.nKwota = Decimal(100);  // prepared by code: still no posting offer for another year
  // Called before the posting date is moved to 2023, here and in the next test, and rokKsiegowy is
  // then checked to follow that date.
  e.zmianaBlokadyRokuKsiegowego();
  e.Pole.get<platform::POLEDATY>(PoleWpisu::DataKsiegowania).UstawDana(Date::fromYmd(2023, 12, 12));
  ASSERT_EQ(e.rokKsiegowy(), 2023);
  ASSERT_TRUE(e.Ok());
  dialogi.finish();
  EXPECT_EQ(platform::host().RokKsiegowy, 2024);
  EXPECT_FALSE(e.lWewnetrznyZbiorZInnegoRoku) << "the other year's table is closed after the save";
  EXPECT_EQ(ile("WPISY", "FZ/2023", 2023), 1);
  // The same number is looked up in 2024 too, so a row saved under the wrong year cannot pass
  // unnoticed.
  EXPECT_EQ(ile("WPISY", "FZ/2023", 2024), 0);
  EXPECT_EQ(ile("DZIENNIK", "FZ/2023", 2023), 0);
}

TEST_P(KsiegowanieWpisuTest, AFailedAppendIntoAnotherYearPutsTheAccountingYearBack) {
  EdycjaWpisu e;
  e.zmianaBlokadyRokuKsiegowego();
  e.Pole.get<platform::POLEDATY>(PoleWpisu::DataKsiegowania).UstawDana(Date::fromYmd(2019, 5, 5));
  ASSERT_EQ(e.rokKsiegowy(), 2019);
  const std::string katalog = platform::host().KatalogDanych;
  // Either outcome is accepted, since it depends on the backend. What must hold in both is that
  // the host's year and data directory end as they were.
  if (!e.recAppend()) {
    EXPECT_FALSE(e.lWewnetrznyZbiorZInnegoRoku);
  } else {
    platform::RecUnlock();  // the server keeps every year in one table: the row goes into 2019
  }
  EXPECT_EQ(platform::host().RokKsiegowy, 2024);
  EXPECT_EQ(platform::host().KatalogDanych, katalog);
  e.destroy();
}

KSIEGI_BOTH_BACKENDS(KsiegowanieWpisuTest);

}  // namespace
}  // namespace ksiegi::testy
