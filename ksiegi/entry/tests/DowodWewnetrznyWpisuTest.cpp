// The internal proof of an entry and the numbering behind it, on both backends: the number reserved in
// the document-number field under both numberings, the proof's rows (the remainder row first), a number
// taken meanwhile renumbering document and proof together, the wrong-format question, a typed number of
// another year, of no month or 0 refused, the printout after the commit, a failed commit keeping no one
// from numbering; and the number text and the free numbers of DW.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FirmaWpisow.h"
#include "FormularzWpisu.h"
#include "ksiegi/proofs/NumerDowoduWewnetrznego.h"
#include "ksiegi/proofs/NumeracjaDowodowWewnetrznych.h"
#include "ksiegi/proofs/dictionary/DWT.h"
#include "platform/data/Database.h"
#include "platform/data/Storage.h"
#include "platform/data/dictionary/DW.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/SekcjaSieciowa.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/ZatwierdzenieNieudane.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;

// Drives the real entry editor through its fields and Ok, answers its dialogs from a script, then
// reads WPISY, DW and DWT back to see what was stored. The fixture seeds rival proofs with dowod,
// brings a document to the point of saving with przygotuj, and reads the outcome with ileDW and
// pozycje. Asking for the proof puts a number in the document-number field; the proof itself is
// written by Ok. The numbering mode is shared state in firma(), so a test that needs yearly
// numbering sets it before it opens the editor. The editors here work in March 2024, hence the
// 03/2024 in the expected numbers.
struct PozycjaDWT {
  std::string nazwa;
  // Quantity as plain number text ("2"), while cena is formatted to two places ("30.00"); expected
  // rows must follow the same forms.
  std::string ilosc;
  std::string jm;
  std::string cena;
  bool operator==(const PozycjaDWT&) const = default;
};
// Lets the test library print rows readably when a comparison of row lists fails.
std::ostream& operator<<(std::ostream& o, const PozycjaDWT& p) {
  return o << p.nazwa << " " << p.ilosc << " " << p.jm << " " << p.cena;
}

class DowodWewnetrznyWpisuTest : public FirmaWpisow {
 protected:
  // Writes the head of a proof straight into DW, past the editor, with no lines in DWT. Month 0
  // stands for yearly numbering.
  void dowod(int miesiac, int numer, int rok = 2024) {
    DopiszWiersz("DW", {{kolumny::DW::MIESIAC, miesiac}, {kolumny::DW::NUMER, numer}, {kolumny::DW::STAN, 0}},
                 rok == 2024 ? 0 : rok);
  }
  // A document of a poster backed by a proof, shown: head, description, total, then the proof asked.
  void przygotuj(EdycjaWpisu& e, const std::optional<std::vector<Value>>& pozycje = {}) {
    // The window is shown before anything is typed, and description, remarks and total are in
    // place before the proof is asked for, because the proof is made from them: its line takes the
    // description, its UWAGI the remarks, its RAZEM the total.
    e.show();
    // DEL/1 is a passing number: the request for a proof below replaces it with the reserved DW
    // number.
    naglowek(e, "DEL/1");
    pole(e, PoleWpisu::Opis).enter("Delegacja Kraków");
    pole(e, PoleWpisu::Uwagi).enter("wyjazd");
    pole(e, PoleWpisu::Razem).enter("100");
    e.automatycznieWprowadzDowodWewnetrzny(pozycje);
  }
  // Counts the heads instead of testing for one, so that two proofs under the same number would
  // show. A query that fails also gives 0.
  int ileDW(int miesiac, int numer) {
    platform::KontekstZbioru q;
    int n = 0;
    if (q.zapytanie("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {2024, miesiac, numer})) {
      while (q.nastepny()) ++n;
    }
    return n;
  }
  // The lines in the order the query returns them, since the tests also check that the remainder
  // row comes first.
  std::vector<PozycjaDWT> pozycje(int miesiac, int numer) {
    std::vector<PozycjaDWT> out;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM DWT WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {2024, miesiac, numer})) {
      namespace t = kolumny::DWT;
      while (q.nastepny()) {
        out.push_back({platform::AllTrim(platform::FieldC(t::NAZWA)), platform::FieldN(t::ILOSC).toString(),
                       platform::AllTrim(platform::FieldC(t::JM)), platform::FieldN(t::CENA).toString(2)});
      }
    }
    return out;
  }
};

TEST_P(DowodWewnetrznyWpisuTest, MonthlyNumberFollowsTheHighestAndTheProofIsWrittenWithTheDocument) {
  dowod(3, 11);
  // April's 30 must not matter under monthly numbering: March's highest is 11, so the document
  // gets 12 and not 31.
  dowod(4, 30);
  EdycjaWpisu e;
  przygotuj(e);
  EXPECT_EQ(e.numerDokumentu(), "DW 12/03/2024");
  {
    // The answer yes is what produces the PDF looked for at the end of this test.
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz teraz wydrukować dowód wewnętrzny?", true}});
    ASSERT_TRUE(e.Ok());
  }
  // The document is looked up by its number and asked for that same column, so this checks that it
  // exists; a missing one would answer "<brak dokumentu>".
  EXPECT_EQ(kolumna("DW 12/03/2024", kolumny::WPISY::NUMER_DOK), "DW 12/03/2024");
  ASSERT_EQ(ileDW(3, 12), 1);
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {2024, 3, 12}));
  EXPECT_EQ(platform::FieldD(kolumny::DW::DATA), Date::fromYmd(2024, 3, 12));
  EXPECT_EQ(platform::FieldN(kolumny::DW::RAZEM), Decimal(100));
  // A proof saved with its document is stored as posted (1), unlike the seeded ones (0).
  EXPECT_EQ(platform::FieldN(kolumny::DW::STAN), Decimal(1));
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DW::UWAGI)), "wyjazd");
  q.zamknij();
  EXPECT_EQ(pozycje(3, 12), (std::vector<PozycjaDWT>{{"Delegacja Kraków", "1", "", "100.00"}}));
  // The printout was made after the commit, into the company's folder of printouts.
  bool pdf = false;
  // Iterating over a missing folder would throw, so a run that printed nothing has to reach the
  // expectation below with pdf still false.
  if (std::filesystem::is_directory(root() + "Wydruki")) {
    for (const auto& f : std::filesystem::directory_iterator(root() + "Wydruki"))
      pdf = pdf || f.path().extension() == ".pdf";
  }
  EXPECT_TRUE(pdf);
}

TEST_P(DowodWewnetrznyWpisuTest, ItemsGetTheRemainderRowFirstOnlyWhenTheyFallShort) {
  struct Przypadek {
    const char* opis;
    std::vector<Value> pozycje;
    std::vector<PozycjaDWT> wiersze;
  };
  // An item is an array read by position: name, quantity, unit, price.
  auto p = [](const char* nazwa, int ilosc, const char* jm, const char* cena) {
    return Value(platform::Array{Value(nazwa), Value(ilosc), Value(jm), Value(Decimal::parse(cena))});
  };
  // Both cases start from the total of 100.00 that przygotuj types. In the second, 2 x 30.00 +
  // 40.00 = 100.00 leaves nothing over.
  const std::vector<Przypadek> przypadki = {
      {"100.00 less 2 x 30.00 and 35.50 leaves 4.50",
       {p("Bilet", 2, "szt", "30"), p("Hotel", 1, "", "35.50")},
       {{"Delegacja Kraków", "1", "", "4.50"}, {"Bilet", "2", "szt", "30.00"}, {"Hotel", "1", "", "35.50"}}},
      {"items making the total: no remainder row",
       {p("Bilet", 2, "szt", "30"), p("Hotel", 1, "", "40")},
       {{"Bilet", "2", "szt", "30.00"}, {"Hotel", "1", "", "40.00"}}},
  };
  // Both cases save into one company, so the second proof follows the first: 1/03/2024, then
  // 2/03/2024.
  int numer = 0;
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    ++numer;
    EdycjaWpisu e;
    przygotuj(e, c.pozycje);
    EXPECT_EQ(e.numerDokumentu(), "DW " + std::to_string(numer) + "/03/2024");
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz teraz wydrukować dowód wewnętrzny?", false}});
    ASSERT_TRUE(e.Ok());
    EXPECT_EQ(pozycje(3, numer), c.wiersze);
  }
}

TEST_P(DowodWewnetrznyWpisuTest, YearlyNumberingUsesMonthZeroInBothTables) {
  // 0 selects yearly numbering and 1 monthly; it must be set before przygotuj, which already
  // reserves a number by it.
  firma().sposobNumeracjiDowodowWewnetrznych = 0;
  // The highest number under month 0 is 6, which gives 7; counting the 40 of March would give 41.
  dowod(0, 6);
  dowod(3, 40);  // a proof of monthly numbering does not count
  EdycjaWpisu e;
  przygotuj(e);
  EXPECT_EQ(e.numerDokumentu(), "DW 7/2024");
  ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz teraz wydrukować dowód wewnętrzny?", false}});
  ASSERT_TRUE(e.Ok());
  EXPECT_EQ(ileDW(0, 7), 1);
  EXPECT_EQ(pozycje(0, 7).size(), 1U);
}

TEST_P(DowodWewnetrznyWpisuTest, ANumberTakenMeanwhileRenumbersDocumentAndProofAndTellsTheUser) {
  dowod(3, 11);
  EdycjaWpisu e;
  przygotuj(e);
  ASSERT_EQ(e.numerDokumentu(), "DW 12/03/2024");
  // The number shown in the field is not yet held in DW, so another proof can take it until the
  // save, and Ok has to check it again.
  dowod(3, 12);  // another user's proof, saved while this document was open
  // The dialogs in the order Ok raises them: 12 is found taken, the user declines, both records
  // move to 13, and then comes the usual print question.
  ScriptedDialogs dialogi({{DialogKind::Pytanie, "Dowód wewnętrzny 12/03/2024 został już wprowadzony", false},
                           {DialogKind::Powiadomienie, "otrzymały kolejny wolny numer 13/03/2024", false},
                           {DialogKind::Pytanie, "Czy chcesz teraz wydrukować dowód wewnętrzny?", false}});
  ASSERT_TRUE(e.Ok());
  dialogi.finish();
  EXPECT_EQ(kolumna("DW 13/03/2024", kolumny::WPISY::NUMER_DOK), "DW 13/03/2024");
  EXPECT_EQ(ileDW(3, 12), 1) << "the other user's proof alone";
  EXPECT_EQ(ileDW(3, 13), 1);
  // The rival proof was seeded without lines, so a line found here would be this document's,
  // written under the other user's number.
  EXPECT_EQ(pozycje(3, 12).size(), 0U);
  EXPECT_EQ(pozycje(3, 13).size(), 1U);
}

// The commit fails after the proof was written: nothing is saved, and another station can number its
// proofs at once, not only once this window saves again or closes.
TEST_P(DowodWewnetrznyWpisuTest, AFailedCommitLetsGoOfTheNumberingAtOnce) {
  // An editor whose commit fails for as long as its zawiedz is true.
  platform::testing::ZatwierdzenieNieudane<EdycjaWpisu> e;
  przygotuj(e);
  ASSERT_EQ(e.numerDokumentu(), "DW 1/03/2024");
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Zmiany wycofano"}});
    // Strict, so that the failure notice has to be the one dialog: a question about printing would
    // fail the test.
    dialogi.strict();
    EXPECT_FALSE(e.Ok());
  }
  EXPECT_FALSE(e.isDestroyed()) << "the window keeps what was typed";
  EXPECT_EQ(kolumna("DW 1/03/2024", kolumny::WPISY::NUMER_DOK), "<brak dokumentu>");
  EXPECT_EQ(ileDW(3, 1), 0);
  EXPECT_TRUE(pozycje(3, 1).empty());
  // Another process plays the other station, as a section this process still held has to be tried
  // from outside it. The exit code is 0 when the section could be entered.
  platform::testing::ChildProcess numerujacy([](platform::testing::ChildLink&) {
    return platform::SekcjaSieciowa::wejdz(NumeracjaDowodowWewnetrznych::kSekcja, false) ? 0 : 1;
  });
  EXPECT_EQ(numerujacy.wait(), 0) << "another station can number its proofs right after the failure";

  // The same window saves again and gets number 1 once more, because the rollback left nothing
  // under it.
  e.zawiedz = false;
  ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz teraz wydrukować dowód wewnętrzny?", false}});
  ASSERT_TRUE(e.Ok());
  EXPECT_EQ(kolumna("DW 1/03/2024", kolumny::WPISY::NUMER_DOK), "DW 1/03/2024");
  EXPECT_EQ(ileDW(3, 1), 1);
  EXPECT_EQ(pozycje(3, 1).size(), 1U);
}

// The proof's lines cannot be stored (a view stands where their table was, so it cannot be made anew):
// the save says why and takes back the document and the proof's head; the window keeps what was typed.
TEST_P(DowodWewnetrznyWpisuTest, AProofTableThatCannotBeOpenedFailsTheSaveAndSaysWhy) {
  EdycjaWpisu e;
  przygotuj(e);
  {
    // The table is replaced after the editor is ready, so that the failure comes during Ok, when
    // the lines are to be written.
    const platform::data::Location dwt = platform::data::LocateAlias("DWT");
    dwt.db->execute("DROP TABLE " + dwt.table, {});
    dwt.db->execute("CREATE VIEW " + dwt.table + " AS SELECT 1 AS X", {});
  }
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Nie można otworzyć tabeli DWT"}});
    dialogi.strict();
    EXPECT_FALSE(e.Ok());
  }
  EXPECT_FALSE(e.isDestroyed());
  EXPECT_EQ(kolumna("DW 1/03/2024", kolumny::WPISY::NUMER_DOK), "<brak dokumentu>");
  // Only the head is checked, since the view now standing for DWT has none of the columns pozycje
  // reads.
  EXPECT_EQ(ileDW(3, 1), 0);
}

// After the failure the user saves the document without a proof: the proof the rollback took back (its
// number meanwhile another station's) is not offered for printing.
TEST_P(DowodWewnetrznyWpisuTest, AProofTakenBackByAFailedCommitIsNotOfferedForPrinting) {
  platform::testing::ZatwierdzenieNieudane<EdycjaWpisu> e;
  przygotuj(e);
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Zmiany wycofano"}});
    EXPECT_FALSE(e.Ok());
  }
  // Number 1 now belongs to a different proof, so an offer to print it would concern someone
  // else's record.
  dowod(3, 1);
  pole(e, PoleWpisu::NumerDokumentu).enter("FV/1");
  e.zawiedz = false;
  {
    // Yes means saving without a proof, but this Ok still answers false; the document is saved by
    // the next one.
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "nieprawidłowy format numeru dokumentu", true}});
    EXPECT_FALSE(e.Ok());
  }
  // An empty strict script: any dialog during this save, the print question included, fails the
  // test.
  ScriptedDialogs dialogi;
  dialogi.strict();
  ASSERT_TRUE(e.Ok());
  EXPECT_EQ(kolumna("FV/1", kolumny::WPISY::NUMER_DOK), "FV/1");
}

TEST_P(DowodWewnetrznyWpisuTest, ANumberNotOfAProofIsAskedAboutAndMaySaveWithoutAProof) {
  EdycjaWpisu e;
  przygotuj(e);
  pole(e, PoleWpisu::NumerDokumentu).enter("FV/1");
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "nieprawidłowy format numeru dokumentu \"DW nnnnn/MM/RRRR\"", true}});
    EXPECT_FALSE(e.Ok()) << "the user confirms once more";
  }
  // The yes withdrew the request for a proof, which is why the second Ok saves FV/1 without asking
  // again.
  EXPECT_FALSE(e.lWprowadzDowodWewnetrzny);
  ASSERT_TRUE(e.Ok());
  EXPECT_EQ(kolumna("FV/1", kolumny::WPISY::NUMER_DOK), "FV/1");
  EXPECT_EQ(ileDW(3, 1), 0);

  EdycjaWpisu druga;
  przygotuj(druga);
  pole(druga, PoleWpisu::NumerDokumentu).enter("FV/2");
  // No keeps the request: FV/2 gives way to the next free number, still 1 because the first
  // document was saved without a proof.
  ScriptedDialogs dialogi({{DialogKind::Pytanie, "nieprawidłowy format numeru dokumentu", false},
                           {DialogKind::Pytanie, "Czy chcesz teraz wydrukować dowód wewnętrzny?", false}});
  ASSERT_TRUE(druga.Ok()) << "no: the next free number is set and the proof written";
  EXPECT_EQ(ileDW(3, 1), 1);
  EXPECT_EQ(kolumna("DW 1/03/2024", kolumny::WPISY::NUMER_DOK), "DW 1/03/2024");
}

// The proof is written to the document's accounting year: a number typed with another year, a month
// outside the year under monthly numbering or number 0 is refused before anything is read or written.
// Before, 1/03/2023 passed as free and landed beside the year's 1/03/2024, a check of 2022 made that
// year's folder, and 1/13/2024 or 0/03/2024 were saved as proofs.
TEST_P(DowodWewnetrznyWpisuTest, ATypedNumberOfAnotherYearMonthOrNumberZeroIsRefused) {
  struct Przypadek {
    int numeracja;
    const char* numer;
    const char* komunikat;
  };
  const char* kRok = "Proszę wprowadzić rok dowodu wewnętrznego zgodny z rokiem księgowym dokumentu (2024)";
  const char* kMiesiac = "Proszę wprowadzić miesiąc dowodu wewnętrznego od 1 do 12";
  const char* kNumer = "Proszę wprowadzić numer dowodu wewnętrznego";
  const std::vector<Przypadek> przypadki = {
      {1, "DW 1/03/2023", kRok},     {1, "DW 1/03/2022", kRok},   {1, "DW 2/13/2024", kMiesiac},
      {1, "DW 2/00/2024", kMiesiac}, {1, "DW 0/03/2024", kNumer}, {0, "DW 1/2023", kRok},
      {0, "DW 0/2024", kNumer},
  };
  // One proof for each numbering, which makes the two rows counted after every case.
  dowod(3, 1);
  dowod(0, 1);
  // The years present beforehand, compared at the end to show that checking 2022 or 2023 created
  // no data for them.
  const std::vector<int> lata = podstawy::DaneRoczne::dostepneLata();
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    // Set before the editor is opened, because both the reserved number and the reading of the
    // typed one depend on it.
    firma().sposobNumeracjiDowodowWewnetrznych = p.numeracja;
    EdycjaWpisu e;
    przygotuj(e);
    pole(e, PoleWpisu::NumerDokumentu).enter(p.numer);
    {
      ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, p.komunikat}});
      dialogi.strict();
      EXPECT_FALSE(e.Ok());
    }
    EXPECT_FALSE(e.isDestroyed());
    EXPECT_EQ(e.numerDokumentu(), p.numer) << "what was typed stays";
    // The request survives the refusal, so a corrected number can still be saved with its proof.
    EXPECT_TRUE(e.lWprowadzDowodWewnetrzny);
    EXPECT_EQ(wpisy(), 0);
    platform::KontekstZbioru q;
    int dowody = 0;
    if (q.zapytanie("FROM DW WHERE ROK={1}", {2024})) {
      while (q.nastepny()) ++dowody;
    }
    EXPECT_EQ(dowody, 2) << "no proof beside the year's own";
  }
  EXPECT_EQ(podstawy::DaneRoczne::dostepneLata(), lata) << "no year made by the check";
}

TEST_P(DowodWewnetrznyWpisuTest, NumberTextParsesByThePatternOfTheNumbering) {
  struct Przypadek {
    int numeracja;
    const char* tekst;
    // Year, month and number in that order, with month 0 under yearly numbering; empty when the
    // text is not a proof's number.
    std::optional<std::array<int, 3>> wynik;
  };
  using A = std::array<int, 3>;
  // A two-digit year counts from 2000, so 24 gives 2024. The last case follows from this: after
  // "7/" the monthly pattern takes "20" as the month, passes over one character as the slash and
  // is left with "4", giving 2004.
  const std::vector<Przypadek> przypadki = {
      {1, "DW 12/03/2024", A{2024, 3, 12}}, {1, "Dowód wewnętrzny nr 12/03/2024", A{2024, 3, 12}},
      {0, "DW 7/2024", A{2024, 0, 7}},      {1, "DW 5/03/24", A{2024, 3, 5}},
      {1, " DW 12/03/2024", std::nullopt},  {1, "dw 12/03/2024", std::nullopt},
      {1, "DW12/03/2024", std::nullopt},    {1, "DW    ", std::nullopt},
      {1, "FV 12/03/2024", std::nullopt},   {1, "DW 12/03/2024 korekta", A{2024, 3, 12}},
      {1, "DW 7/2024", A{2004, 20, 7}},  // read by position, as the monthly pattern places it
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tekst);
    firma().sposobNumeracjiDowodowWewnetrznych = p.numeracja;
    EXPECT_EQ(NumerDowoduWewnetrznego::parsuj(p.tekst), p.wynik);
  }
  firma().sposobNumeracjiDowodowWewnetrznych = 0;
  EXPECT_EQ(NumerDowoduWewnetrznego::format(), "nnnnn/RRRR");
  // Under yearly numbering the 03 in the text is disregarded.
  EXPECT_EQ(NumerDowoduWewnetrznego::miesiac("12/03/2024"), 0);
  firma().sposobNumeracjiDowodowWewnetrznych = 1;
  EXPECT_EQ(NumerDowoduWewnetrznego::format(), "nnnnn/MM/RRRR");
}

TEST_P(DowodWewnetrznyWpisuTest, FirstAndNextFreeNumbersOfAMonth) {
  // March has a gap at 3 and a highest number of 4, so the first free is 3 and the next is 5. May
  // starts at 2, so its first free is 1 while the next is 4.
  for (int n : {1, 2, 4}) dowod(3, n);
  for (int n : {2, 3}) dowod(5, n);
  dowod(6, 99999);
  using N = NumeracjaDowodowWewnetrznych;
  EXPECT_EQ(N::pierwszyWolny(2024, 3), 3);
  EXPECT_EQ(N::kolejnyWolny(2024, 3), 5);
  EXPECT_EQ(N::pierwszyWolny(2024, 5), 1);
  EXPECT_EQ(N::kolejnyWolny(2024, 5), 4);
  EXPECT_EQ(N::pierwszyWolny(2024, 7), 1);
  EXPECT_EQ(N::kolejnyWolny(2024, 7), 1);
  EXPECT_EQ(N::kolejnyWolny(), 5) << "the accounting year and month (March 2024)";
  // The next number stops at 99999, the largest that five digits hold, even when it is taken; the
  // answer therefore has to be checked with wolny.
  EXPECT_EQ(N::kolejnyWolny(2024, 6), 99999);
  EXPECT_FALSE(N::wolny(2024, 6, 99999));
  EXPECT_FALSE(N::wolny(2024, 3, 4));
  EXPECT_TRUE(N::wolny(2024, 3, 3));
  firma().sposobNumeracjiDowodowWewnetrznych = 0;
  // May's 2 and 3 are stored under month 5, so the search in month 0 finds nothing and begins at
  // 1.
  EXPECT_EQ(N::kolejnyWolny(2024, 5), 1) << "yearly numbering searches month 0";
  EXPECT_FALSE(N::wolny(2024, 5, 2)) << "wolny keeps the month it is given";
  EXPECT_TRUE(N::wolny(2024, 0, 2));
}

TEST_P(DowodWewnetrznyWpisuTest, DeletingTheDocumentPutsItsProofBackToNotPostedWhenTheUserWishes) {
  struct Przypadek {
    bool zmien;
    int stan;
  };
  // Deleting a document leaves its proof in DW, so the second case gets number 2.
  int numer = 0;
  for (const Przypadek& p : {Przypadek{true, 0}, Przypadek{false, 1}}) {
    ++numer;
    EdycjaWpisu e;
    przygotuj(e);
    {
      ScriptedDialogs dialogi(
          {{DialogKind::Pytanie, "Czy chcesz teraz wydrukować dowód wewnętrzny?", false}});
      ASSERT_TRUE(e.Ok());
    }
    const std::string nr = "DW " + std::to_string(numer) + "/03/2024";
    // Deletion goes by UID, which must be read while the document still exists.
    const std::string uid = kolumna(nr, kolumny::WPISY::UID);
    ASSERT_FALSE(uid.empty());
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć zaznaczony dokument " + nr, true},
         {DialogKind::Pytanie, "Czy chcesz zmienić stan zaksięgowania powiązanego dowodu wewnętrznego?",
          p.zmien}});
    dialogi.strict();
    podstawy::FunkcjeKsiegowe::usunDokumentKsiegowyWgUID("WPISY", 2024, uid, {});
    dialogi.finish();
    EXPECT_EQ(kolumna(nr, kolumny::WPISY::NUMER_DOK), "<brak dokumentu>");
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {2024, 3, numer}));
    // The save stored 1: yes puts it back to 0, no leaves it as it was.
    EXPECT_EQ(platform::FieldN(kolumny::DW::STAN), Decimal(p.stan)) << (p.zmien ? "yes" : "no");
  }
}

// Runs each test above once per backend; without it the parameterised tests would have no
// instances to run.
KSIEGI_BOTH_BACKENDS(DowodWewnetrznyWpisuTest);

}  // namespace
}  // namespace ksiegi::testy
