// The list of documents being entered on both backends: its columns by the company, the sub-register
// filter, the clone, the file drop and the one question for marked deletions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ksiegi/lists/entered/PlanWpisow.h"
#include "ksiegi/lists/entered/tests/ListaWpisow.h"
#include "platform/core/Date.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Kolumna.h"
#include "platform/ui/OknoZZalacznikami.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
namespace k = kolumny::WPISY;

// Opens the entered-documents window against a prepared company and checks what it then shows or
// does: headings, cells, filtered rows, title, cloning, dropped files and deletion. The helpers go
// through plan(), which builds the window on its first call and reuses it afterwards. Company
// settings are therefore set before the first helper call, and a test that needs another layout
// destroys the window first. Rows are read from the window's own work area, so they are seen
// through whatever filter the window has set. The tests are parameterised and run through the
// instantiation at the end.
class PlanWpisowTest : public ListaWpisow {
 protected:
  // Visible headings in browser order; hidden columns are dropped, so a hidden column counts as
  // absent for the layout test. Opens the window if it isn't open yet.
  std::vector<std::string> naglowki() {
    std::vector<std::string> out;
    for (const auto& c : plan().Przegladarka->columns()) {
      if (!c->hidden()) out.push_back(c->heading());
    }
    return out;
  }
  // The match is on the whole heading, its "\r" line breaks included: "Kolumna\rPKPiR" is found,
  // "Kolumna" alone isn't.
  bool jest(const std::string& naglowek) {
    const auto n = naglowki();
    return std::find(n.begin(), n.end(), naglowek) != n.end();
  }
  // Searches the text description of the button frame. The quotes around the caption keep a short
  // caption from matching part of a longer one.
  bool przycisk(const std::string& napis) {
    std::ostringstream out;
    plan().Ramka->describe(out);
    return out.str().find("\"" + napis + "\"") != std::string::npos;
  }
  // Document numbers in the order of the window's work area. Selecting plan().WorkSpace first
  // matters: the loop's GoTop, Skip and FieldC all act on the selected area.
  std::vector<std::string> pokazane() {
    std::vector<std::string> out;
    platform::KontekstZbioru obszar;
    platform::Wybierz(plan().WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      out.push_back(platform::AllTrim(platform::FieldC(k::NUMER_DOK)));
    }
    return out;
  }
};

// One company setup with the names expected (sa) and not expected (niema). The lists are partial:
// a column or button in neither isn't checked. Both hold column headings and button captions
// alike.
struct Uklad {
  const char* nazwa;
  int rok;
  bool wVat, ryczalt, ewidencje;
  int wspolnikow;
  std::vector<const char*> sa, niema;
};

// Builds the window once per setup and looks for the listed names. Each case assigns all the
// settings it depends on, so nothing is carried over from the case before.
TEST_P(PlanWpisowTest, ColumnsAndButtonsFollowTheCompany) {
  const std::vector<Uklad> uklady = {
      {"2025, VAT payer",
       2025,
       true,
       false,
       false,
       1,
       {"Netto", "VAT", "MV", "Kolumna\rPKPiR", "KUP", "Wczytaj"},
       {"Typ\rDorv", "Numer\rDorv", "Wspólnik", "Stawka\rryczałtu", "Numer\rewidencji", "Ewidencja"}},
      {"2026: Dorv columns", 2026, true, false, false, 1, {"Typ\rDorv", "Numer\rDorv"}, {}},
      {"not a VAT payer",
       2024,
       false,
       false,
       false,
       1,
       {"Brutto"},
       {"Netto", "VAT", "MV", "Data ob.\rpodatkowego", "Rejestr\rVAT", "Transakcja", "Odliczenie\rVAT"}},
      {"two partners", 2024, true, false, false, 2, {"Kolumna\rPKPiR", "Wspólnik"}, {}},
      {"lump sum", 2024, true, true, false, 1, {"Stawka\rryczałtu"}, {"KUP", "Kolumna\rPKPiR"}},
      {"sub-registers", 2024, true, false, true, 1, {"Numer\rewidencji", "Ewidencja"}, {"Wczytaj"}},
  };
  for (const Uklad& u : uklady) {
    SCOPED_TRACE(u.nazwa);
    // The year 2024 is taken as already there from the fixture; another year has to be created
    // before the host is pointed at it.
    if (u.rok != 2024) utworzRok(u.rok);
    platform::host().RokKsiegowy = u.rok;
    firma().wVat = u.wVat;
    firma().ryczalt = u.ryczalt;
    // The tax book is the opposite of the lump sum here, and the lump sum is set both on the
    // company and on the host.
    firma().pkpir = !u.ryczalt;
    platform::host().Ryczalt = u.ryczalt;
    // Just the number of partners matters, so the entries are left at their defaults.
    firma().aWspolnik.assign(static_cast<size_t>(u.wspolnikow), {});
    podstawy::Ewidencje::EwidencjeAktywne = u.ewidencje;
    // The first jest() call opens the window with the settings above. A name passes if it is
    // either a visible column or a button; in the next loop it must be neither.
    for (const char* n : u.sa) EXPECT_TRUE(jest(n) || przycisk(n)) << n;
    for (const char* n : u.niema) EXPECT_FALSE(jest(n) || przycisk(n)) << n;
    // Without this the next case would read the window built for this one. plan_ is set here
    // because every case names at least one entry in sa, whose check opens the window.
    plan_->destroy();
    plan_.reset();
  }
}

// Heading (lines joined by "/"), width and "*" when hidden, in the browser's order.
std::vector<std::string> uklad(const platform::Plan& plan) {
  std::vector<std::string> out;
  for (const auto& c : plan.Przegladarka->columns()) {
    // A heading "Data\rksięgowania" of width 10 becomes "Data/księgowania:10"; a hidden "NIP" of
    // width 15 becomes "NIP:15*".
    out.push_back(platform::Replace(c->heading(), "\r", "/") + ":" + std::to_string(c->width()) +
                  (c->hidden() ? "*" : ""));
  }
  return out;
}

// The value a column shows on the row of the given number in the window's work area.
std::string komorka(const platform::Plan& plan, const platform::Column& numerDok, const std::string& numer,
                    const std::string& naglowek) {
  platform::KontekstZbioru obszar;
  platform::Wybierz(plan.WorkSpace);
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    // Compared without surrounding blanks; the first row with that number decides.
    if (platform::AllTrim(platform::FieldC(numerDok)) != numer) continue;
    for (const auto& c : plan.Przegladarka->columns()) {
      // The column's block is called while the work area stands on the wanted row, since it reads
      // the current record. The debug text is returned so that values of different types can be
      // compared as strings.
      if (c->heading() == naglowek) return c->content()().debugString();
    }
  }
  // Reached when the row or the heading isn't found, so a missing one shows up as a failed
  // comparison.
  return "?";
}

// The two document lists share their columns yet each keeps its own order, widths, conditions and
// empty cells: a VAT payer on the tax book, one partner, no sub-registers, 2024.
TEST_P(PlanWpisowTest, TheEnteredListAndTheJournalKeepTheirOwnColumns) {
  // The tax form and the number of partners are set here; the VAT status, the year and the
  // sub-registers stay as the fixture leaves them.
  firma().ryczalt = false;
  firma().aWspolnik.assign(1, {});
  wpis("W/1");
  dokument("D/1", {{kolumny::DZIENNIK::MIES_KS, 3}, {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 5)}});
  // The remarks column is hidden when its table lives on the SQL backend. The two tables are asked
  // separately, since each list depends on its own.
  const std::string uwagiWpisow = platform::XdlIsSqlTable("WPISY") ? "Uwagi:40*" : "Uwagi:40";
  const std::string uwagiDziennika = platform::XdlIsSqlTable("DZIENNIK") ? "Uwagi:40*" : "Uwagi:40";
  // The leading ":1" is a column with no heading, one character wide.
  const std::vector<std::string> wpisow = {":1",
                                           "Data/księgowania:10",
                                           "Konto/księgowe:8",
                                           "Kolumna/PKPiR:6",
                                           "NIP:15*",
                                           "Kontrahent:28",
                                           "Kraj:10*",
                                           "Numer/dokumentu:25",
                                           "Data/dokumentu:10",
                                           "Brutto:13",
                                           "Netto:13",
                                           "VAT:13",
                                           "Waluta:3*",
                                           "MV:3",
                                           "Data ob./podatkowego:3",
                                           "Rejestr/VAT:5",
                                           "Transakcja:10",
                                           "Oznaczenie/dokumentu/VAT:5",
                                           "Odliczenie/VAT:7",
                                           "KUP:9",
                                           "Termin/płatności:10",
                                           "Forma/płatności:20",
                                           "Zapłacono/dotychczas:16",
                                           "Opis/zdarzenia gospodarczego:40",
                                           "Najem/podnajem,/dzierżawa:13",
                                           uwagiWpisow};
  // Differs from the list above in several places: the contractor stands before NIP and is 25 wide
  // instead of 28, the two Dorv columns are present, the amount paid is 13 wide instead of 16, and
  // notes close the list.
  const std::vector<std::string> dziennika = {":1",
                                              "Data/księgowania:10",
                                              "Konto/księgowe:8",
                                              "Kolumna/PKPiR:6",
                                              "Kontrahent:25",
                                              "NIP:15*",
                                              "Kraj:10*",
                                              "Numer/dokumentu:25",
                                              "Typ/Dorv:3",
                                              "Numer/Dorv:36",
                                              "Data/dokumentu:10",
                                              "Brutto:13",
                                              "Netto:13",
                                              "VAT:13",
                                              "Waluta:3*",
                                              "MV:3",
                                              "Data ob./podatkowego:3",
                                              "Rejestr/VAT:5",
                                              "Transakcja:10",
                                              "Oznaczenie/dokumentu/VAT:5",
                                              "Odliczenie/VAT:7",
                                              "KUP:9",
                                              "Termin/płatności:10",
                                              "Forma/płatności:20",
                                              "Zapłacono/dotychczas:13",
                                              "Opis/zdarzenia gospodarczego:40",
                                              "Najem/podnajem,/dzierżawa:13",
                                              uwagiDziennika,
                                              "Notatki:20"};
  // Whole vectors are compared, so a moved, added or resized column fails as surely as a missing
  // one.
  EXPECT_EQ(uklad(plan()), wpisow);
  EXPECT_EQ(uklad(dziennik()), dziennika);
  // Rows outside the VAT registers and the settlements: the entered list leaves the cells empty, the
  // journal shows an empty text.
  struct Pusta {
    // The expected empty cell of one column in each list. Value() is a nil and Value("") an empty
    // text.
    const char* naglowek;
    platform::Value wpisow, dziennika;
  };
  const std::vector<Pusta> puste = {
      {"MV", platform::Value(), platform::Value("")},
      {"Termin\rpłatności", platform::Value(), platform::Value("")},
      {"Zapłacono\rdotychczas", platform::Value(), platform::Value("")},
      {"Forma\rpłatności", platform::Value(""), platform::Value("")},
      {"Oznaczenie\rdokumentu\rVAT", platform::Value(""), platform::Value("")},
  };
  for (const Pusta& p : puste) {
    SCOPED_TRACE(p.naglowek);
    // The comparison goes through debugString on both sides, the same rendering komorka returns.
    EXPECT_EQ(komorka(plan(), k::NUMER_DOK, "W/1", p.naglowek), p.wpisow.debugString());
    EXPECT_EQ(komorka(dziennik(), kolumny::DZIENNIK::NUMER_DOK, "D/1", p.naglowek),
              p.dziennika.debugString());
  }
}

// The row stores the part that isn't deductible or isn't a cost; the cell shows the rest up to
// 100. Z/1 stores 40 and 25.5, so it shows "60%" and "74.50%": a whole result has no decimals,
// another has two.
TEST_P(PlanWpisowTest, DeductionAndCostPercentagesAreShownAsTheRowSets) {
  wpis("S/1", {{k::REJESTR, 1}});
  wpis("Z/1", {{k::REJESTR, 2},
               {k::BEZODL_P, Decimal(40)},
               {k::KSIEGA, 9},
               {k::BEZKUP_P, platform::testing::n("25.5")}});
  wpis("Z/2", {{k::REJESTR, 2}, {k::KSIEGA, 8}, {k::BEZKUP_P, platform::testing::n("25.5")}});
  // Hides the file-level komorka inside this test: the window and the number column are fixed, so
  // a call needs just the row and the heading.
  const auto komorka = [&](const std::string& numer, const std::string& naglowek) {
    platform::KontekstZbioru obszar;
    platform::Wybierz(plan().WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      if (platform::AllTrim(platform::FieldC(k::NUMER_DOK)) != numer) continue;
      for (const auto& c : plan().Przegladarka->columns()) {
        if (c->heading() == naglowek) return c->content()().debugString();
      }
    }
    return std::string("?");
  };
  // A row in register 1 leaves the deduction cell nil rather than showing a percentage.
  EXPECT_EQ(komorka("S/1", "Odliczenie\rVAT"), platform::Value().debugString());
  EXPECT_EQ(komorka("Z/1", "Odliczenie\rVAT"), platform::Value("60%").debugString());
  EXPECT_EQ(komorka("Z/1", "KUP"), platform::Value("74.50%").debugString());
  // Z/2 stores the same 25.5 as Z/1 but has KSIEGA 8 instead of 9, and its cost cell stays nil.
  EXPECT_EQ(komorka("Z/2", "KUP"), platform::Value().debugString());
}

// Zero and no value are different choices: 0 shows the documents without a sub-register, while
// nullopt lifts the filter and shows all three rows.
TEST_P(PlanWpisowTest, TheShownSubRegisterFiltersTheRowsAndNamesTheTitle) {
  podstawy::Ewidencje::EwidencjeAktywne = true;
  wpis("E/0", {{k::NR_EWID, 0}});
  wpis("E/1", {{k::NR_EWID, 1}});
  wpis("E/2", {{k::NR_EWID, 2}});
  // Set before pokazane() opens the window, so the first filter comes from the opening itself.
  podstawy::Ewidencje::PokazNumerEwidencji = 0;
  EXPECT_EQ(pokazane(), std::vector<std::string>{"E/0"});
  EXPECT_NE(plan().title().find("[<Brak ewidencji>]"), std::string::npos) << plan().title();
  podstawy::Ewidencje::PokazNumerEwidencji = 2;
  // The window is already open, so the new choice is followed by giving it the focus before the
  // rows are read again.
  plan().setInputFocus();
  EXPECT_EQ(pokazane(), std::vector<std::string>{"E/2"});
  podstawy::Ewidencje::PokazNumerEwidencji = std::nullopt;
  plan().setInputFocus();
  EXPECT_EQ(pokazane(), (std::vector<std::string>{"E/0", "E/1", "E/2"}));
  // An exact comparison: nothing of the earlier sub-register text may be left in the title.
  EXPECT_EQ(plan().title(), PlanWpisow::kTytul);
}

// The single document is the current row, so it is the one cloned. The opened editor must carry
// both the clone's title and the number of the source document.
TEST_P(PlanWpisowTest, CloneOpensANewDocumentFilledFromTheCurrentRow) {
  wpis("FZ/1");
  plan().klonuj();
  ASSERT_EQ(edytory.size(), 1U);
  EXPECT_EQ(edytory[0]->title(), "Klonowanie dokumentu");
  EXPECT_EQ(edytory[0]->klonowany, "FZ/1");
}

// Files dropped on the list's browser: one PDF or JPEG file starts a document with it attached; other
// kinds are refused by the drop itself, telling nothing and opening nothing.
TEST_P(PlanWpisowTest, ADropOnTheListTakesOnePdfOrJpegFile) {
  // These two files are really written, because they are the ones that get attached. The other
  // names in the cases are refused earlier and need no file.
  const std::string pdf = katalog() + "faktura.pdf";
  const std::string jpeg = katalog() + "Paragon.JPEG";
  std::ofstream(pdf) << "%PDF-1.4\n";
  std::ofstream(jpeg) << "jpeg";
  // przyjete is what the drop itself returns, not whether a document was opened.
  struct Przypadek {
    std::vector<std::string> pliki;
    bool przyjete;
    const char* komunikat;  // the failure box, nullptr: none
    const char* zalacznik;  // the file attached to the new document, nullptr: no document
  };
  // An empty drop and a drop of two permitted files are accepted by the browser and then answered
  // with a box. One file of another kind refuses the whole drop, a name without an extension is
  // refused too, and ".JPEG" shows that letter case doesn't matter.
  const Przypadek przypadki[] = {
      {{}, true, "Brak plików", nullptr},
      {{"a.pdf", "b.jpg"}, true, "Nie można dodać więcej niż jeden plik jednocześnie", nullptr},
      {{"umowa.docx"}, false, nullptr, nullptr},
      {{"a.pdf", "umowa.docx"}, false, nullptr, nullptr},
      {{"pdf"}, false, nullptr, nullptr},
      {{pdf}, true, nullptr, "faktura.pdf"},
      {{jpeg}, true, nullptr, "Paragon.JPEG"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.pliki.empty() ? std::string("bez plików") : p.pliki.front());
    // Editors of the previous case are dropped so that the size checks below count this case's
    // alone.
    edytory.clear();
    {
      // A case without a message gets an empty script, which in strict mode is the expectation
      // that no box appears. The block ends the script before the editors are looked at.
      ScriptedDialogs d(p.komunikat
                            ? std::vector<ScriptedDialogs::Step>{{DialogKind::Niepowodzenie, p.komunikat}}
                            : std::vector<ScriptedDialogs::Step>{});
      d.strict();
      EXPECT_EQ(plan().Przegladarka->upusc(p.pliki), p.przyjete);
    }
    if (!p.zalacznik) {
      EXPECT_TRUE(edytory.empty());
      continue;
    }
    ASSERT_EQ(edytory.size(), 1U);
    EXPECT_EQ(edytory[0]->title(), "Nowy wprowadzany dokument");
    const std::vector<std::string> zalaczniki = edytory[0]->zalaczniki();
    ASSERT_EQ(zalaczniki.size(), 1U);
    // Just the file name is compared, so the folder the attachment is kept in doesn't matter.
    EXPECT_EQ(std::filesystem::path(zalaczniki[0]).filename(), p.zalacznik);
    edytory[0]->destroy();
    // Clears the attachments of the new document, so the next accepted drop is again expected to
    // have exactly one.
    platform::OknoZZalacznikami::usunWszystkieZalaczniki("Dokumenty", true, "NOWY");
  }
}

// Four documents are entered and three marked; the point is that one confirmation covers the
// three.
TEST_P(PlanWpisowTest, ThreeMarkedDeletionsAskOneTimedQuestion) {
  for (const char* n : {"D/1", "D/2", "D/3", "D/4"}) wpis(n);
  plan();
  for (const char* n : {"D/1", "D/2", "D/3"}) {
    platform::KontekstZbioru obszar;
    platform::Wybierz(plan().WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      // Marks go by record number, so the row is looked up by its document number first.
      if (platform::AllTrim(platform::FieldC(k::NUMER_DOK)) == n)
        plan().Przegladarka->mark(platform::RecNo(), true);
    }
  }
  {
    // The script holds a single question answered yes; a question per document would not fit it.
    ScriptedDialogs d(
        {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć wybrane dokumenty?", true}});
    d.strict();
    std::ostringstream out;
    plan().button("Usuń").press();
  }
  EXPECT_EQ(pokazane(), std::vector<std::string>{"D/4"});
  // Checked besides the window's rows, so that documents merely filtered out of view would not
  // pass for deleted ones.
  EXPECT_EQ(ile("WPISY"), 1);
}

// A TEST_P body runs only once its suite is instantiated, which this line does for the backends.
KSIEGI_BOTH_BACKENDS(PlanWpisowTest);

}  // namespace
}  // namespace ksiegi::testy
