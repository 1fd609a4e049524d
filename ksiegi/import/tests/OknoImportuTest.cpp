// The import window on both backends: its columns and buttons by company kind, the one-file import
// (refusals, a reader's failure mid-file, the clean-up of this import's rows only, the notice), archives,
// the sources (file, several files, dropped, a folder, cancelled half-way) with the same file twice
// staging nothing, the filter's criteria, the mass edits and the shop.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "FirmaImportu.h"
#include "dorv/ports/DorvImport.h"
#include "ksiegi/import/KlientSklepu.h"
#include "ksiegi/import/RozpakowanieZip.h"
#include "ksiegi/ports/CzytnikiImportu.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/FrontEnd.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PelnyDysk.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TemporaryFolderAs.h"
#include "platform/testing/WierszInnejStacji.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/Kolumna.h"
#include "platform/ui/OknoPostepu.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/XBPCUSTOMMENU.h"

namespace ksiegi::testy {
namespace {

using platform::testing::DopiszWiersz;

namespace fs = std::filesystem;
namespace cz = ports::CzytnikiImportu;
namespace k = kolumny::IMPORT;
using platform::DialogKind;
using platform::ScriptedDialogs;

// A reader of lines "NUMBER;SHORT NAME;TAX NUMBER;GROSS" as the readers of other programs stage them:
// the file named to the writer, each line a document; a line "BLAD" fails the file there.
int CzytnikWierszy(const std::shared_ptr<platform::Plan>& okno, const std::string& plik) {
  // The cast to a reference throws when the window is not the import window, so a reader called
  // with a wrong one cannot go on with a null pointer.
  auto& plan = dynamic_cast<PlanImportowania&>(*okno);
  std::ifstream we(plik, std::ios::binary);
  std::stringstream tresc;
  tresc << we.rdbuf();
  // A file without the heading is not this reader's. It returns 0 before it names a source or adds
  // a row, so nothing of the attempt is left in the plan.
  if (tresc.str().rfind("DOKUMENTY", 0) != 0) return 0;
  // The file is named to the writer before the first row is added, so every row below is written
  // with its source already known.
  plan.zrodlo(plik, tresc.str());
  int ile = 0;
  std::string linia;
  std::getline(tresc, linia);
  while (std::getline(tresc, linia)) {
    // The exception leaves the rows already passed to recUnlock in the table. The test of a
    // failure mid-file relies on that: the row before this line is kept and counted, the one after
    // it is never read.
    if (linia == "BLAD") throw std::runtime_error("niezrozumiały wiersz pliku");
    const auto p = platform::Split(linia, ";");
    if (p.size() < 4) continue;
    // A name's line breaks come written as "|" (CR LF) and "^" (LF).
    const std::string nazwa = platform::Replace(platform::Replace(p[1], "|", "\r\n"), "^", "\n");
    // A document is written between recAppend, which opens the row, and recUnlock, which closes
    // it; the fields have to be put in between.
    plan.recAppend(p[0], nazwa);
    plan.fieldPut("NUMER_DOK", Value(p[0]));
    plan.fieldPut("NAZWA_SKR", Value(nazwa));
    plan.fieldPut("NAZWA_PEL", Value(nazwa));
    plan.fieldPut("NIP", Value(p[2]));
    // An empty gross leaves both the amount and the date unset, which makes the line ";;;" a row
    // with nothing in it.
    if (!p[3].empty()) {
      plan.fieldPut("KWOTA", Value(d(p[3].c_str())));
      plan.fieldPut("DATA", Value(Date::fromYmd(2024, 3, 10)));
    }
    // recUnlock may refuse the row, for instance one already staged, and only accepted rows are
    // counted. This is why the same file read again returns 0 and the notice says that nothing was
    // imported.
    if (plan.recUnlock(&plan.oOpcjeWpisu)) ++ile;
  }
  return ile;
}

// Registers the scripted readers under the class name the import looks them up by, for as long as
// the object lives. One reader takes nothing and returns 0; the other three share CzytnikWierszy.
// A text file could therefore be taken by more than one of them, which the test of text files
// needs.
struct Czytniki {
  platform::ClassRegistrar r{platform::ClassDef(std::string(cz::klasa))
                                 .classMethod(cz::importujIni, &CzytnikWierszy)
                                 .classMethod(cz::ImportujSymfonia, [](const std::shared_ptr<platform::Plan>&,
                                                                       const std::string&) { return 0; })
                                 .classMethod(cz::ImportujKadryIPlace, &CzytnikWierszy)
                                 .classMethod(cz::ImportujComarchErpKlasyka, &CzytnikWierszy)};
};

void Zapisz(const std::string& plik, const std::string& tresc) {
  std::ofstream(plik, std::ios::binary) << tresc;
}

// An archive of the entries given; an entry named with "->" is a link to what follows it.
void Archiwum(const std::string& plik, const std::vector<std::pair<std::string, std::string>>& wpisy) {
  int blad = 0;
  // ZIP_TRUNCATE drops what an older file of the same path held. The archive tests write
  // "paczka.zip" again for each case and must not find the entries of the case before.
  zip_t* z = zip_open(plik.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
  ASSERT_NE(z, nullptr);
  for (const auto& [nazwa, tresc] : wpisy) {
    std::string n = nazwa;
    const bool link = n.find("->") != std::string::npos;
    if (link) n = n.substr(0, n.find("->"));
    // The last argument of zip_source_buffer hands the buffer to libzip, which releases it with
    // free, so it has to come from malloc. libzip reads it only when the archive is closed, so a
    // pointer into a string that may be gone by then would not do. The extra byte keeps the
    // request above zero for an empty entry.
    auto* bufor = static_cast<char*>(malloc(tresc.size() + 1));
    std::copy(tresc.begin(), tresc.end(), bufor);
    zip_source_t* zrodlo = zip_source_buffer(z, bufor, tresc.size(), 1);
    const zip_int64_t i = zip_file_add(z, n.c_str(), zrodlo, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(i, 0);
    // With the Unix system given, the upper 16 bits of the attributes hold the file mode. Octal
    // 0120777 is a symbolic link with all permissions, so the entry is a link by its mode, while
    // its content is the target.
    if (link)
      zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
  }
  // The archive is written only here; until then the entries are merely queued, so a failure to
  // write shows up in this result.
  ASSERT_EQ(zip_close(z), 0);
}

// The fixture keeps a temporary folder for the files of a test and the scripted readers for the
// time the test runs. The company, the table and the import window in plan_ come from the base
// class.
class OknoImportuTest : public FirmaImportu {
 protected:
  void SetUp() override {
    FirmaImportu::SetUp();
    if (IsSkipped()) return;
    czytniki_ = std::make_unique<Czytniki>();
  }
  void TearDown() override {
    // The readers are registered outside the test object, so they go before the company does. A
    // test that registers other readers of the same class resets them earlier, and a second reset
    // does nothing.
    czytniki_.reset();
    FirmaImportu::TearDown();
  }
  std::string plik(const std::string& nazwa, const std::string& tresc) {
    std::string p = katalog_.file(nazwa);
    Zapisz(p, tresc);
    return p;
  }
  // The numbers are sorted, so the expected lists hold on both backends whatever order the rows
  // come back in.
  static std::vector<std::string> numery() {
    std::vector<std::string> n;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM IMPORT")) {
      while (q.nastepny()) n.push_back(platform::AllTrim(platform::FieldC(k::NUMER_DOK)));
    }
    std::sort(n.begin(), n.end());
    return n;
  }
  // The notice an import ends with, and every failure box before it.
  struct Wynik {
    std::vector<std::string> bledy;
    std::string powiadomienie;
  };
  template <class F>
  static Wynik zapisane(F&& akcja) {
    // Runs the action with no answers scripted and afterwards sorts what was shown by kind.
    // Failure boxes are kept in order, while a later notice replaces an earlier one, so the field
    // holds the last. With no notice shown the text stays empty, which is how the cases of refused
    // files tell it from a count of nothing.
    ScriptedDialogs dialogi;
    akcja();
    Wynik w;
    for (const auto& a : dialogi.asked()) {
      if (a.request.kind == DialogKind::Niepowodzenie) w.bledy.push_back(a.request.text);
      if (a.request.kind == DialogKind::Powiadomienie) w.powiadomienie = a.request.text;
    }
    return w;
  }

  platform::TempFolder katalog_;
  std::unique_ptr<Czytniki> czytniki_;
};

TEST_P(OknoImportuTest, ColumnsAndButtonsByCompanyKind) {
  struct Przypadek {
    const char* opis;
    bool wVat;
    bool pkpir;
    int rok;
    std::vector<std::string> obecne;
    std::vector<std::string> nieobecne;
  };
  // The headings are compared with their line break, written as "\r". Only the columns that tell
  // the cases apart are named; the others are not checked. The third case also fixes a place: the
  // first e-invoice column must stand directly after the last date column.
  const std::vector<Przypadek> przypadki = {
      {"a VAT payer keeping the book in 2024",
       true,
       true,
       2024,
       {"Kolumna\rPKPiR", "Transakcja", "Oznaczenie\rVAT"},
       {"Typ\rDorv", "UID", "Numer\rewidencji"}},
      {"no VAT, no book", false, false, 2024, {"Rejestr\rVAT"}, {"Kolumna\rPKPiR", "Transakcja"}},
      {"2026: the e-invoice columns after the dates", true, true, 2026, {"Typ\rDorv", "Numer\rDorv"}, {}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // The company and the year are set before the window is made, because init builds the columns
    // from them. A window is therefore made anew for each case and destroyed at its end.
    firma().wVat = p.wVat;
    firma().pkpir = p.pkpir;
    platform::host().RokKsiegowy = p.rok;
    auto okno = std::make_shared<PlanImportowania>();
    ASSERT_TRUE(okno->init());
    std::vector<std::string> naglowki;
    for (const auto& c : okno->Przegladarka->columns()) naglowki.push_back(c->heading());
    for (const auto& n : p.obecne)
      EXPECT_NE(std::find(naglowki.begin(), naglowki.end(), n), naglowki.end()) << n;
    for (const auto& n : p.nieobecne)
      EXPECT_EQ(std::find(naglowki.begin(), naglowki.end(), n), naglowki.end()) << n;
    if (p.rok == 2026) {
      const auto dorv = std::find(naglowki.begin(), naglowki.end(), "Typ\rDorv") - naglowki.begin();
      EXPECT_EQ(naglowki[static_cast<size_t>(dorv - 1)], "Data\rob. pod.");
    }
    std::vector<std::string> przyciski;
    for (const auto& c : okno->Ramka->children()) przyciski.push_back(c->caption());
    // The whole list is compared, in order, for all three kinds of company, so a button added,
    // dropped or moved by a setting fails here. The function keys below are checked for four of
    // the buttons only.
    EXPECT_EQ(przyciski,
              (std::vector<std::string>{"Z pliku", "Z katalogu", "Z Dorv", "Z portalu", "Ze sklepu", "Filtry",
                                        "Wprowadź", "Zaznacz", "Z/O zmień", "Inne", "Usuń", "Wyczyść"}));
    for (const auto& [przycisk, klawisz] : std::vector<std::pair<std::string, int>>{
             {"Z pliku", 3}, {"Filtry", 6}, {"Wprowadź", 7}, {"Usuń", 8}})
      EXPECT_EQ(okno->button(przycisk).hotKey(), platform::KlawiszF(klawisz)) << przycisk;
    okno->destroy();
  }
  // The last case leaves the year at 2026, so the year the other checks work with is put back.
  platform::host().RokKsiegowy = 2024;
}

// A pop-up menu as the user sees it: each item's caption, "(wyłączona)" after a disabled one, a line as
// "—".
std::vector<std::string> Pozycje(platform::Window& okno) {
  std::vector<std::string> out;
  for (const platform::Control* c : dynamic_cast<platform::XBPCUSTOMMENU&>(okno).entries()) {
    // An entry that is not a button is taken for a separating line, which keeps its place in the
    // list and so lets the tests check the grouping too.
    if (!dynamic_cast<const platform::Button*>(c)) {
      out.emplace_back("—");
    } else {
      out.push_back(c->caption() + (c->isEnabled() ? "" : " (wyłączona)"));
    }
  }
  return out;
}

TEST_P(OknoImportuTest, MenusByMarksCurrentRowAndBackend) {
  // The two rows differ in UID_SYNC: P/2 carries a number there and counts as a portal's row, P/1
  // has none. The item about documents not to be booked is enabled only with P/2 current.
  DopiszWiersz("IMPORT", {{k::NUMER_DOK, "P/1"}, {k::UID, "P000000001"}});
  DopiszWiersz("IMPORT", {{k::NUMER_DOK, "P/2"}, {k::UID, "P000000002"}, {k::UID_SYNC, 7}});
  auto okno = std::make_shared<PlanImportowania>();
  ASSERT_TRUE(okno->init());
  // The mass edits are for year folders only: on the server they stay disabled.
  const std::string naSerwerze = platform::XdlIsSqlTable("IMPORT") ? " (wyłączona)" : "";
  struct Przypadek {
    const char* opis;
    bool zaznaczone;
    std::string biezacy;
    std::vector<std::string> inne, wprowadz;
  };
  // The number in brackets is the count of marked rows, 0 or 2 here. With no marks the items that
  // work on marks are disabled, and the "Wprowadź" menu leaves out "Zaznaczone" altogether instead
  // of showing it disabled.
  const std::vector<Przypadek> przypadki = {
      {"nothing marked, a row of no portal's",
       false,
       "P/1",
       {"Edytuj masowo wybrane parametry [0] (wyłączona)",
        "Zmień oznaczenie wielu dokumentów [0] (wyłączona)", "—",
        "Oznacz dokument jako \"Nie podlegający księgowaniu\" (wyłączona)", "—",
        "~Drukuj załączniki [0] (wyłączona)", "~Zapisz załączniki [0] (wyłączona)"},
       {"Wybrany", "Wszystkie"}},
      {"both marked, the portal's row current",
       true,
       "P/2",
       {"Edytuj masowo wybrane parametry [2]" + naSerwerze,
        "Zmień oznaczenie wielu dokumentów [2]" + naSerwerze, "—",
        "Oznacz dokument jako \"Nie podlegający księgowaniu\"", "—", "~Drukuj załączniki [2]",
        "~Zapisz załączniki [2]"},
       {"Wybrany", "Zaznaczone", "Wszystkie"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // The window is used for both cases, so the marks are cleared first; the count in the captions
    // would otherwise carry over.
    okno->Przegladarka->clearMarks();
    okno->wybierz();
    long long biezacy = 0;
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      if (p.zaznaczone) okno->Przegladarka->mark(platform::RecNo(), true);
      if (platform::AllTrim(platform::FieldC(k::NUMER_DOK)) == p.biezacy) biezacy = platform::RecNo();
    }
    // The loop has run to the end of the table, past the last row. The menu looks at the current
    // row, so the wanted one is made current again before the button is pressed.
    platform::GoTo(biezacy);
    std::vector<std::string> inne, wprowadz;
    auto okna = std::make_shared<platform::ModalScript>();
    platform::FrontEndScope zakres(okna);
    // The two answers are used in the order the menus open, first for "Inne" and then for
    // "Wprowadź". Each closes its menu, since a menu left open would keep the press below from
    // returning.
    okna->then("Menu",
               [&](platform::Window& menu) {
                 inne = Pozycje(menu);
                 menu.close();
               })
        .then("Menu", [&](platform::Window& menu) {
          wprowadz = Pozycje(menu);
          menu.close();
        });
    okno->button("Inne").press();
    okno->button("Wprowadź").press();
    EXPECT_EQ(inne, p.inne);
    EXPECT_EQ(wprowadz, p.wprowadz);
  }
  okno->destroy();
}

TEST_P(OknoImportuTest, NoticesCountDocumentsInTheirPolishForm) {
  // The values sit on the borders of the Polish forms. 22 and 104 end in 2 and 4 and take the form
  // of 2, 12 and 112 are teens and take the form of 5, and 21 takes that form as well, since only
  // 1 itself is singular. Zero has a sentence of its own.
  const std::vector<std::pair<int, std::string>> przypadki = {
      {0, "Nie zaimportowano żadnego dokumentu"}, {1, "Zaimportowano 1 dokument"},
      {2, "Zaimportowano 2 dokumenty"},           {4, "Zaimportowano 4 dokumenty"},
      {5, "Zaimportowano 5 dokumentów"},          {12, "Zaimportowano 12 dokumentów"},
      {21, "Zaimportowano 21 dokumentów"},        {22, "Zaimportowano 22 dokumenty"},
      {104, "Zaimportowano 104 dokumenty"},       {112, "Zaimportowano 112 dokumentów"}};
  for (const auto& [ile, tekst] : przypadki) EXPECT_EQ(PlanImportowania::powiadomienie(ile), tekst) << ile;
}

TEST_P(OknoImportuTest, OneFileRefusedReadCleanedAndCounted) {
  // A row staged before this import, with "brak" for a name: not this import's, so left as it is.
  DopiszWiersz("IMPORT", {{k::NUMER_DOK, "STARY/1"}, {k::NAZWA_PEL, "brak"}, {k::UID, "STARY00001"}});
  struct Przypadek {
    const char* opis;
    std::string nazwa, tresc;
    std::vector<std::string> bledy;  // parts of the failure boxes
    std::string powiadomienie;
    std::vector<std::string> numery;  // staged afterwards, the old row included
  };
  // The cases build on each other in one table, so their order matters: the numbers expected after
  // each include those staged by the ones before. The last repeats the second file word for word
  // and must add nothing, although another file was imported in between.
  const std::vector<Przypadek> przypadki = {
      {"a missing file", "", "", {"Nie mogę odnaleźć pliku danych"}, "", {"STARY/1"}},
      {"a kind outside the twelve",
       "umowa.doc",
       "x",
       {"Nierozpoznany typ importowanego pliku."},
       "",
       {"STARY/1"}},
      {"an INI file in capitals, its rows cleaned; a row left empty goes",
       "FAKTURY.INI",
       "DOKUMENTY\nA/1;ABC|Sp. z o.o.;brak;100\nA/2;DEF^X;  BRAK ;200\n;;;\n",
       {},
       "Zaimportowano 2 dokumenty",
       {"A/1", "A/2", "STARY/1"}},
      {"a failure mid-file: the rows before it kept, cleaned and counted",
       "blad.ini",
       "DOKUMENTY\nB/1;GHI;;300\nBLAD\nB/2;JKL;;400\n",
       {"Wystąpił nieoczekiwany problem w trakcie wczytywania pliku.", "blad.ini",
        "Plik może być nieprawidłowy."},
       "Zaimportowano 1 dokument",
       {"A/1", "A/2", "B/1", "STARY/1"}},
      {"the same file again stages nothing",
       "FAKTURY.INI",
       "DOKUMENTY\nA/1;ABC|Sp. z o.o.;brak;100\nA/2;DEF^X;  BRAK ;200\n;;;\n",
       {},
       "Nie zaimportowano żadnego dokumentu",
       {"A/1", "A/2", "B/1", "STARY/1"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // A case without a name uses a path at which nothing was written, which is the missing file.
    const std::string sciezka = p.nazwa.empty() ? katalog_.file("brak.ini") : plik(p.nazwa, p.tresc);
    const Wynik w = zapisane([&] { plan_->importuj(sciezka); });
    // The parts listed for a case all belong to one box, so a case has either no failure box or
    // exactly one, and each part is looked for in that one.
    ASSERT_EQ(w.bledy.size(), p.bledy.empty() ? 0U : 1U);
    for (const auto& b : p.bledy) EXPECT_NE(w.bledy[0].find(b), std::string::npos) << w.bledy[0];
    EXPECT_EQ(w.powiadomienie, p.powiadomienie);
    EXPECT_EQ(numery(), p.numery);
  }
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {"A/1"}));
  // The reader turned "ABC|Sp. z o.o." into a name with CR LF in it, and the clean-up makes a
  // single space of the pair, not two. For A/2 a lone LF becomes a space in the same way. A tax
  // number of "brak" is emptied, also in capitals and with spaces around it.
  EXPECT_EQ(platform::AllTrim(platform::FieldC(k::NAZWA_PEL)), "ABC Sp. z o.o.");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(k::NIP)), "");
  ASSERT_TRUE(q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {"A/2"}));
  EXPECT_EQ(platform::AllTrim(platform::FieldC(k::NAZWA_PEL)), "DEF X");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(k::NIP)), "");
  ASSERT_TRUE(q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {"STARY/1"}));
  EXPECT_EQ(platform::AllTrim(platform::FieldC(k::NAZWA_PEL)), "brak")
      << "another import's row is not cleaned";
}

TEST_P(OknoImportuTest, ATextFileGoesToTheFirstReaderThatTakesIt) {
  // Several scripted readers would accept this content, and one that takes nothing is registered
  // beside them. Exactly one document in the notice shows that a result of 0 passes the file on
  // and a positive one ends the search.
  const std::string p = plik("dane.txt", "DOKUMENTY\nT/1;ABC;;100\n");
  const Wynik w = zapisane([&] { plan_->importuj(p); });
  EXPECT_EQ(w.powiadomienie, "Zaimportowano 1 dokument") << "staged by one reader, not by both that take it";
  EXPECT_EQ(numery(), std::vector<std::string>{"T/1"});
}

TEST_P(OknoImportuTest, Archives) {
  // The unpacked folders are counted where only this test unpacks: the same test on the other backend, or
  // any program beside it, unpacks into the system's temporary folder.
  const platform::testing::TemporaryFolderAs tmp(katalog_.file("tmp"));
  const std::string ini = "DOKUMENTY\nZ/1;ABC;;100\n";
  struct Przypadek {
    const char* opis;
    std::vector<std::pair<std::string, std::string>> wpisy;
    std::string blad;  // part of the failure box; "" none
    std::vector<std::string> numery;
  };
  // An archive is refused as a whole: in the case of the entry leaving its folder, "ok.ini" comes
  // first and is good, yet Z/4 must not be staged. "a.ini" and "./a.ini" are different names of
  // one path, so comparing the names as text would not find the repetition.
  const std::vector<Przypadek> przypadki = {
      {"an INI file and a DOC file: the DOC passed over silently",
       {{"a.ini", ini}, {"umowa.doc", "x"}},
       "",
       {"Z/1"}},
      {"a subfolder is visited", {{"rok/marzec/b.ini", "DOKUMENTY\nZ/2;ABC;;100\n"}}, "", {"Z/2"}},
      {"an archive inside the archive",
       {{"wewn.zip", ""}},  // filled below
       "",
       {"Z/3"}},
      {"an entry leaving the folder refuses the archive",
       {{"ok.ini", "DOKUMENTY\nZ/4;A;;1\n"}, {"../x.ini", ini}},
       "ścieżka poza archiwum",
       {}},
      {"two entries of one path refuse the archive, neither overwritten unseen",
       {{"a.ini", ini}, {"./a.ini", "DOKUMENTY\nZ/5;ABC;;100\n"}},
       "powtórzona nazwa pliku",
       {}},
      {"an absolute path", {{"/tmp/x.ini", ini}}, "ścieżka bezwzględna", {}},
      {"a link", {{"a.ini->/etc/passwd", "/etc/passwd"}}, "dowiązanie", {}},
      {"an empty archive",
       {},
       "Archiwum nie może być rozpakowane lub brak plików w archiwum\r\n\r\npaczka.zip",
       {}},
      {"a broken archive",
       {{"", "PK\x03\x04 to nie jest archiwum"}},
       "Archiwum nie może być rozpakowane lub brak plików w archiwum\r\n\r\npaczka.zip",
       {}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // Each case starts from an empty table. Z/1 comes in more than one case and would otherwise be
    // refused as already staged.
    wyczyscImport();
    const std::string zip = katalog_.file("paczka.zip");
    auto wpisy = p.wpisy;
    // The content of the inner archive has to be made by libzip, so the table holds only its name,
    // and the bytes are filled in here on a copy of the entries.
    if (!wpisy.empty() && wpisy[0].first == "wewn.zip") {
      const std::string wewn = katalog_.file("wewn.zip");
      Archiwum(wewn, {{"c.ini", "DOKUMENTY\nZ/3;ABC;;100\n"}});
      std::ifstream we(wewn, std::ios::binary);
      std::stringstream s;
      s << we.rdbuf();
      wpisy[0].second = s.str();
    }
    // The table describes three kinds of archive. No entries means an archive holding only an
    // empty folder, an empty first name means raw bytes written as they are, and anything else is
    // packed entry by entry.
    if (wpisy.empty()) {
      Archiwum(zip, {{"pusty/", ""}});
    } else if (wpisy[0].first.empty()) {
      Zapisz(zip, wpisy[0].second);
    } else {
      Archiwum(zip, wpisy);
    }
    // The unpacked folders are counted before and after the import, for refused archives as well
    // as good ones, so a folder left by a failure half-way through unpacking shows too.
    const size_t tymczasowych = static_cast<size_t>(std::count_if(
        fs::directory_iterator(fs::temp_directory_path()), fs::directory_iterator{},
        [](const auto& e) { return e.path().filename().string().rfind("ksiegi-zip.", 0) == 0; }));
    const Wynik w = zapisane([&] { plan_->importuj(zip); });
    if (p.blad.empty()) {
      EXPECT_TRUE(w.bledy.empty()) << (w.bledy.empty() ? "" : w.bledy[0]);
    } else {
      ASSERT_EQ(w.bledy.size(), 1U);
      EXPECT_NE(w.bledy[0].find(p.blad), std::string::npos) << w.bledy[0];
    }
    EXPECT_EQ(numery(), p.numery);
    const size_t po = static_cast<size_t>(std::count_if(
        fs::directory_iterator(fs::temp_directory_path()), fs::directory_iterator{},
        [](const auto& e) { return e.path().filename().string().rfind("ksiegi-zip.", 0) == 0; }));
    EXPECT_EQ(po, tymczasowych) << "the unpacked folder is gone";
  }
  {
    SCOPED_TRACE("a broken archive dropped after a good file: the file's rows kept and counted");
    wyczyscImport();
    const std::string zepsuty = plik("zepsuty.zip", "PK\x03\x04 to nie jest archiwum");
    // The failure of the second file must neither undo the first nor silence the notice: one box
    // names the broken archive and the count still says one document.
    const Wynik w = zapisane([&] { plan_->importujZPlikow({plik("dobry.ini", ini), zepsuty}); });
    ASSERT_EQ(w.bledy.size(), 1U);
    EXPECT_NE(w.bledy[0].find("zepsuty.zip"), std::string::npos) << w.bledy[0];
    EXPECT_EQ(w.powiadomienie, "Zaimportowano 1 dokument");
    EXPECT_EQ(numery(), std::vector<std::string>{"Z/1"});
  }
  // One past the bound of unpacked bytes, and of entries.
  const std::string duzy = katalog_.file("duzy.zip");
  Archiwum(duzy, {{"a.ini", std::string(1000, 'x')}, {"b.ini", std::string(1001, 'x')}});
  // The bounds are given as the number of entries and then the bytes. The two files hold 1000 +
  // 1001 = 2001 bytes, so 2001 is just enough and 2000 is one short. The sum has to be counted
  // over the whole archive, since each file alone would pass.
  EXPECT_NO_THROW({ const RozpakowanieZip w(duzy, RozpakowanieZip::Granice{10, 2001}); });
  try {
    const RozpakowanieZip w(duzy, RozpakowanieZip::Granice{10, 2000});
    // Reached only when the constructor did not throw, so without this line an archive over the
    // bound would pass the test unnoticed.
    ADD_FAILURE() << "one byte past the bound unpacked";
  } catch (const RozpakowanieZip::BladArchiwum& e) {
    EXPECT_NE(std::string(e.what()).find("przekracza dopuszczalny rozmiar"), std::string::npos);
  }
  // Here the bytes are far below the bound of 1048576, so only the two entries against an allowed
  // one can be the reason for the refusal.
  EXPECT_THROW(
      {
        const RozpakowanieZip w(duzy, RozpakowanieZip::Granice{1, 1u << 20});
      },
      RozpakowanieZip::BladArchiwum);
}

TEST(RozpakowanieZip, AFileCutShortWhenItsLastBytesAreWrittenRefusesTheArchive) {
  const platform::TempFolder katalog;
  const platform::testing::TemporaryFolderAs tmp(katalog.file("tmp"));
  const std::string zip = katalog.file("paczka.zip");
  // Small enough to wait in the stream's buffer until the file is closed.
  Archiwum(zip, {{"a.ini", "DOKUMENTY\n" + std::string(400, 'x')}});
  // An optional tells an archive that unpacked without an error from one that was refused,
  // whatever the text of the refusal.
  std::optional<std::string> blad;
  {
    // Nothing but the unpacking writes while the bound holds, not even this test's report.
    const platform::testing::PelnyDysk pelny(100);
    // The file to unpack has 10 + 400 = 410 bytes and the bound is 100, so it cannot be written
    // whole. The error is only kept here; the checks wait until the block has ended and the bound
    // is lifted, because their report has to be written as well.
    try {
      const RozpakowanieZip w(zip);
    } catch (const RozpakowanieZip::BladArchiwum& e) {
      blad = e.what();
    }
  }
  ASSERT_TRUE(blad) << "a file cut short at 100 bytes unpacked";
  EXPECT_NE(blad->find("rozpakowany plik nie może zostać zapisany (a.ini)"), std::string::npos) << *blad;
  // The temporary folder was redirected to one that only this test uses, so it can be checked for
  // being empty rather than for a prefix.
  EXPECT_TRUE(fs::is_empty(katalog.file("tmp"))) << "the unpacked folder is gone";
}

// Closes the progress window after the given number of steps, as a user would.
class ZamknijPoKrokach : public platform::FrontEnd {
 public:
  explicit ZamknijPoKrokach(long long kroki) : kroki_(kroki) {}
  void progressed(platform::OknoPostepu& okno) override {
    // The comparison is for equality, so the window is closed at one step only and not again at a
    // later one.
    if (okno.done() == kroki_) okno.destroy();
  }

 private:
  long long kroki_;
};

TEST_P(OknoImportuTest, SeveralFilesAFolderAndACancelHalfWay) {
  // Five files of one document each, numbered P/1 to P/5 in the order of the list, so the numbers
  // staged tell how far an import got.
  std::vector<std::string> pliki;
  for (int i = 1; i <= 5; ++i)
    pliki.push_back(plik("p" + std::to_string(i) + ".ini",
                         "DOKUMENTY\nP/" + std::to_string(i) + ";ABC;;" + std::to_string(i * 100) + "\n"));
  {
    auto zamknij = std::make_shared<ZamknijPoKrokach>(2);
    platform::FrontEndScope zakres(zamknij);
    const Wynik w = zapisane([&] { plan_->importujZPlikow(pliki); });
    // Closing the progress window after two steps ends the import without undoing it: the two
    // files already read stay staged, and the notice counts them.
    EXPECT_EQ(w.powiadomienie, "Zaimportowano 2 dokumenty");
    EXPECT_EQ(numery(), (std::vector<std::string>{"P/1", "P/2"}));
  }
  struct Przypadek {
    const char* opis;
    std::function<void()> zrodlo;
    std::string powiadomienie;
  };
  // Drives the folder import through its dialog. The script has to be in place before the import
  // is called, because the dialog is answered while that call runs.
  auto folder = [&] {
    auto okna = std::make_shared<platform::ModalScript>();
    platform::FrontEndScope zakres(okna);
    okna->then("Wybierz katalog", [&](platform::Window& w) {
      w.fieldBeside("Katalog").type(katalog_.path());
      w.button("OK").press();
    });
    plan_->importujZKatalogu();
  };
  auto wybrane = [&] {
    auto okna = std::make_shared<platform::ModalScript>();
    platform::FrontEndScope zakres(okna);
    okna->then("Importuj dane z pliku...", [&](platform::Window& w) {
      // Several files are given in one field, separated by semicolons. The first and the last are
      // chosen, one staged before the cancelling and one after it.
      w.fieldBeside("Plik").type(pliki[0] + ";" + pliki[4]);
      w.button("OK").press();
    });
    plan_->importujZPliku();
  };
  // The order matters here too. Two of the five files were staged before the cancelling, so the
  // folder adds 5 - 2 = 3, and from then on every source finds all five known.
  const std::vector<Przypadek> przypadki = {
      {"the folder: the three files not yet staged", folder, "Zaimportowano 3 dokumenty"},
      {"the folder again", folder, "Nie zaimportowano żadnego dokumentu"},
      {"two chosen files already staged", wybrane, "Nie zaimportowano żadnego dokumentu"},
      {"dropped files already staged", [&] { plan_->importujZPlikow(pliki); },
       "Nie zaimportowano żadnego dokumentu"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    ScriptedDialogs dialogi;
    // The table already holds rows in each of these cases, so the question about them is answered
    // with yes to let the import go on.
    dialogi.expect({DialogKind::Pytanie, "znajdują się już dokumenty", true});
    p.zrodlo();
    std::string powiadomienie;
    for (const auto& a : dialogi.asked())
      if (a.request.kind == DialogKind::Powiadomienie) powiadomienie = a.request.text;
    EXPECT_EQ(powiadomienie, p.powiadomienie);
  }
  EXPECT_EQ(numery().size(), 5U);
  // The import remembers the folder last used in the options, here the one that holds the test's
  // files, given without a file name.
  EXPECT_EQ(platform::opcje().KsiegowoscKatalogImportowaniaDokumentow,
            fs::path(pliki[0]).parent_path().string());
}

TEST_P(OknoImportuTest, FilesDroppedOnTheList) {
  auto okno = std::make_shared<PlanImportowania>();
  ASSERT_TRUE(okno->init());
  plan_ = okno;
  const std::string ini = plik("upuszczony.INI", "DOKUMENTY\nU/1;ABC;;100\n");
  const std::string doc = plik("umowa.doc", "x");
  // The drop is refused as a whole: the INI file beside the DOC is good, yet nothing of it is
  // staged. Its ending in capitals is accepted when it is dropped alone below.
  EXPECT_FALSE(okno->Przegladarka->upusc({ini, doc})) << "a kind outside the twelve refuses the drop";
  EXPECT_TRUE(numery().empty());
  const Wynik w = zapisane([&] { EXPECT_TRUE(okno->Przegladarka->upusc({ini})); });
  EXPECT_EQ(w.powiadomienie, "Zaimportowano 1 dokument");
  EXPECT_EQ(numery(), std::vector<std::string>{"U/1"});
  ScriptedDialogs dialogi({{DialogKind::Pytanie, "dokumenty z katalogu zostaną dodane", true},
                           {DialogKind::Powiadomienie, "Nie zaimportowano żadnego dokumentu"}});
  // The result of a drop says whether the files were taken, not whether rows came of them, so it
  // is true here although the notice says that nothing was imported. The question comes up now
  // because the table is no longer empty.
  EXPECT_TRUE(okno->Przegladarka->upusc({ini})) << "the same file dropped again stages nothing";
  okno->destroy();
}

TEST_P(OknoImportuTest, TheListShowsTheRowsTheFilterPassesAfterAClearingToo) {
  auto okno = std::make_shared<PlanImportowania>();
  ASSERT_TRUE(okno->init());
  plan_ = okno;
  const std::string p = plik("dwa.ini", "DOKUMENTY\nC/1;ALFA;;100\nC/2;BETA;;200\n");
  zapisane([&] { okno->importuj(p); });
  std::vector<bool> z(PlanImportowania::kKryteria, false);
  std::vector<Value> f = PlanImportowania::filtrPoczatkowy();
  // The arrays count from 0 and the criteria from 1, so index 5 is the sixth criterion, the short
  // name. Both arrays have to be set: z switches the criterion on and f holds its value.
  z[5] = true;
  f[5] = Value("NIKT");
  okno->aktualizujFiltr(z, f);
  EXPECT_TRUE(okno->Przegladarka->rows().empty()) << "no row passes: none listed";
  // With no row passing there is no current record either, so a step on the current row cannot
  // reach one that is hidden by the filter.
  EXPECT_EQ(okno->Przegladarka->current(), 0);
  f[5] = Value("ALFA");
  okno->aktualizujFiltr(z, f);
  ASSERT_EQ(okno->Przegladarka->rows().size(), 1U);
  {
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "usunąć wszystkie importowane dokument?", true}});
    okno->button("Wyczyść").press();
  }
  EXPECT_TRUE(okno->Przegladarka->rows().empty()) << "the rows cleared are not listed";
  // Clearing the table removes the rows but leaves the criteria as the user set them.
  EXPECT_EQ(okno->Zaznacznik, z);
  {
    ScriptedDialogs dialogi;
    okno->importuj(p);
  }
  // The file can be staged again because its rows were deleted. It brings in both C/1 and C/2, but
  // only ALFA passes the filter still in force, so one row is listed.
  ASSERT_EQ(okno->Przegladarka->rows().size(), 1U) << "the filter holds over the emptied table";
  okno->destroy();
}

TEST_P(OknoImportuTest, EveryCriterionOfTheFilter) {
  struct Wiersz {
    std::string numer, skrot, opis, uwagi, forma, oznaczenie;
    int mies, konto, rejestr, typ, rozl;
    bool zly;
    Date data;
    std::string znaki;  // the special VAT marks set, separated by ","
  };
  // The values are chosen so that the criteria can tell the rows apart: F/1 and G/3 share a short
  // name, F/1 and F/2 a month, and F/2 and G/3 a form of payment. The account 45 has two digits
  // where the others have three, which matters for the patterns with question marks.
  const std::vector<Wiersz> wiersze = {
      {"F/1", "ALFA", "Zakup paliwa", "pilne", "gotówka", "RO", 3, 401, 2, 0, 0, false,
       Date::fromYmd(2024, 3, 5), "GTU_01"},
      {"F/2", "BETA", "Sprzedaż usług", "", "przelew", "", 3, 731, 1, 1, 1, true, Date::fromYmd(2024, 3, 25),
       ""},
      {"G/3", "ALFA", "zakup TOWARU", "Pilne!", "przelew", "WEW", 4, 45, 5, 0, 2, false,
       Date::fromYmd(2024, 4, 2), "GTU_01,TP"},
  };
  for (const auto& w : wiersze) {
    plan_->recAppend(w.numer, w.skrot);
    plan_->fieldPut("NUMER_DOK", Value(w.numer));
    plan_->fieldPut("NAZWA_SKR", Value(w.skrot));
    plan_->fieldPut("OPIS", Value(w.opis));
    plan_->fieldPut("UWAGI", Value(w.uwagi));
    plan_->fieldPut("FORMA_P", Value(w.forma));
    plan_->fieldPut("OZN_VAT", Value(w.oznaczenie));
    plan_->fieldPut("DATA", Value(w.data));
    plan_->fieldPut("MIES_KS", Value(w.mies));
    plan_->fieldPut("KONTO", Value(w.konto));
    plan_->fieldPut("REJESTR", Value(w.rejestr));
    plan_->fieldPut("TYP_FAKT", Value(w.typ));
    plan_->fieldPut("ROZL_TYP", Value(w.rozl));
    plan_->fieldPut("ZLY_DLUG", Value(w.zly));
    // A special mark has a column of its own name, so each name in the list is put as a field set
    // to true. The empty text of F/2 sets none.
    for (const auto& znak : platform::Split(w.znaki, ","))
      if (!znak.empty()) plan_->fieldPut(znak, Value(true));
    // The rows are written without the options the file readers pass, and each must be accepted,
    // or the cases below would fail for want of a row and not because of the filter.
    ASSERT_TRUE(plan_->recUnlock(nullptr));
  }
  struct Przypadek {
    int kryterium;
    Value wartosc;
    std::vector<std::string> numery;
  };
  const std::vector<Przypadek> przypadki = {
      {1, Value(3), {"F/1", "F/2"}},
      {4, Value(45), {"G/3"}},
      {4, Value(0), {"F/1", "F/2", "G/3"}},
      {5, Value("4??"), {"F/1"}},
      {5, Value("?0?"), {"F/1"}},
      {5, Value("?3?"), {"F/2"}},
      {5, Value("4?1"), {"F/1"}},
      {5, Value("???"), {"F/1", "F/2", "G/3"}},
      {5, Value("45"), {"G/3"}},
      {5, Value("?"), {}},
      {5, Value(""), {}},
      {6, Value("ALFA "), {"F/1", "G/3"}},
      {7, Value("zakup"), {"F/1", "G/3"}},
      {8, Value("pilne"), {"F/1", "G/3"}},
      {8, Value("'; DROP"), {}},
      {9, Value("przelew"), {"F/2", "G/3"}},
      {10, Value(Date::fromYmd(2024, 3, 25)), {"F/2", "G/3"}},
      {11, Value(Date::fromYmd(2024, 3, 25)), {"F/1", "F/2"}},
      {12, Value(1), {"F/2"}},
      {13, Value("f/"), {"F/1", "F/2"}},
      {13, Value("_"), {}},  // the pattern's own characters are no wildcards
      {13, Value("/1"), {"F/1"}},
      {7, Value("100%"), {}},
      {7, Value("ŁUG"), {"F/2"}},
      {14, Value(true), {"F/2"}},
      {14, Value(false), {"F/1", "G/3"}},
      {15, Value(3), {"G/3"}},
      {16, Value("RO"), {"F/1"}},
      {16, Value("ro"), {}},
      {17, Value("GTU_01"), {"F/1", "G/3"}},
      {17, Value(" TP , GTU_01 "), {"G/3"}},
      {17, Value("XYZ,TP"), {"G/3"}},  // a mark the button does not know is no condition
      {17, Value("XYZ"), {"F/1", "F/2", "G/3"}},
      {17, Value(""), {"F/1", "F/2", "G/3"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE("criterion " + std::to_string(p.kryterium) + " " + p.wartosc.toText());
    std::vector<bool> z(PlanImportowania::kKryteria, false);
    std::vector<Value> f = PlanImportowania::filtrPoczatkowy();
    // The case names the criterion as the list of criteria counts it, from 1, and the arrays are
    // indexed from 0.
    z[static_cast<size_t>(p.kryterium - 1)] = true;
    f[static_cast<size_t>(p.kryterium - 1)] = p.wartosc;
    plan_->aktualizujFiltr(z, f);
    std::vector<std::string> widoczne;
    plan_->wybierz();
    for (platform::GoTop(); !platform::Eof(); platform::Skip())
      widoczne.push_back(platform::AllTrim(platform::FieldC(k::NUMER_DOK)));
    // The rows come in the order of the table or index in use, so they are sorted before the
    // comparison.
    std::sort(widoczne.begin(), widoczne.end());
    EXPECT_EQ(widoczne, p.numery);
    // Spaces, wildcards and unknown marks are dealt with while the condition is built. The stored
    // value must stay as it was typed, since the filter dialog shows it again.
    EXPECT_EQ(plan_->Filtr[static_cast<size_t>(p.kryterium - 1)], p.wartosc)
        << "the dialog's value is kept as it was";
  }
  // With no criterion switched on, all three rows must come back, which shows that nothing of the
  // last condition is left behind.
  plan_->aktualizujFiltr(std::vector<bool>(PlanImportowania::kKryteria, false),
                         PlanImportowania::filtrPoczatkowy());
  long long wszystkie = 0;
  plan_->wybierz();
  for (platform::GoTop(); !platform::Eof(); platform::Skip()) ++wszystkie;
  EXPECT_EQ(wszystkie, 3);
}

TEST_P(OknoImportuTest, MassEditsOfMarkedRows) {
  auto okno = std::make_shared<PlanImportowania>();
  ASSERT_TRUE(okno->init());
  plan_.reset();
  plan_ = okno;
  // Register 1 is a sales register, 2 and 5 are purchase registers. M/4 also has a transaction
  // type different from the rest, so marking it makes the types mixed.
  for (const auto& [numer, rejestr, typ] : std::vector<std::tuple<std::string, int, int>>{
           {"M/1", 2, 0}, {"M/2", 5, 0}, {"M/3", 1, 0}, {"M/4", 5, 3}}) {
    okno->recAppend(numer, "NOWAK");
    okno->fieldPut("NUMER_DOK", Value(numer));
    okno->fieldPut("REJESTR", Value(rejestr));
    okno->fieldPut("TYP_FAKT", Value(typ));
    ASSERT_TRUE(okno->recUnlock(nullptr));
  }
  // Marks exactly the rows named. Older marks are cleared first, so the scenes below do not add
  // up, and an empty list leaves nothing marked.
  const auto zaznacz = [&](const std::vector<std::string>& ktore) {
    okno->Przegladarka->clearMarks();
    okno->wybierz();
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      const std::string n = platform::AllTrim(platform::FieldC(k::NUMER_DOK));
      if (std::find(ktore.begin(), ktore.end(), n) != ktore.end())
        okno->Przegladarka->mark(platform::RecNo(), true);
    }
  };
  {
    SCOPED_TRACE("a sales and a purchase row refused");
    // Registers 2 and 1 are of different kinds, so the edit is refused before its window opens: no
    // script for a window is set here, only the failure box.
    zaznacz({"M/1", "M/3"});
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "dla różnych rejestrów VAT"}});
    EXPECT_FALSE(okno->edytujWiele());
  }
  {
    SCOPED_TRACE("no row marked");
    zaznacz({});
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Proszę zaznaczyć przynajmniej jeden dokument"}});
    EXPECT_FALSE(okno->edytujWiele());
  }
  {
    SCOPED_TRACE("purchase rows of registers 2 and 5 with two transaction types");
    zaznacz({"M/1", "M/2", "M/4"});
    // Another user holds one of them: it is passed over and counted.
    platform::testing::WierszInnejStacji inny([](platform::KontekstZbioru& obszar) {
      return obszar.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {"M/4"}) && platform::RecLock();
    });
    // The test waits until the other station really holds the lock on M/4. Without this the edit
    // could come first and change all three rows.
    ASSERT_TRUE(inny.waitReady());
    auto okna = std::make_shared<platform::ModalScript>();
    platform::FrontEndScope zakres(okna);
    okna->then("Zmiana oznaczenia dokumentów", [&](platform::Window& w) {
      EXPECT_FALSE(w.fieldBeside("Transakcja").isEnabled()) << "two types: the type stays";
      // Only the document mark is filled in. The type cannot be changed, so each row has to keep
      // its own, 0 for M/1 and M/2 and 3 for M/4.
      w.fieldBeside("Ozn. dok.").type("WEW");
      w.button("OK").press();
    });
    ScriptedDialogs d(
        {{DialogKind::Pytanie, "zapisać oznaczenia dokumentu", true},
         {DialogKind::Niepowodzenie, "Nie zmieniono 1 dok.: wprowadza je teraz inny użytkownik."}});
    EXPECT_TRUE(okno->edytujWiele());
    // Two boxes and no more: the question before saving, and one message at the end with the count
    // of rows passed over.
    EXPECT_EQ(d.asked().size(), 2U) << "the row passed over is told";
    // The other station is ended here, and with it its hold on M/4, before the rows are read back.
    inny.kill();
  }
  platform::KontekstZbioru q;
  // M/1 and M/2 got the mark. M/3 was not marked and M/4 was locked, so both stay empty, and the
  // types are what they were in all four.
  for (const auto& [numer, ozn, typ] : std::vector<std::tuple<std::string, std::string, int>>{
           {"M/1", "WEW", 0}, {"M/2", "WEW", 0}, {"M/3", "", 0}, {"M/4", "", 3}}) {
    ASSERT_TRUE(q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {numer}));
    EXPECT_EQ(platform::AllTrim(platform::FieldC(k::OZN_VAT)), ozn) << numer;
    EXPECT_EQ(platform::FieldN(k::TYP_FAKT).toLongLong(), typ) << numer;
  }
  {
    SCOPED_TRACE("only a description");
    // The same pair of a sales and a purchase row that the other edit refuses is allowed here,
    // because only a description is changed. The registers are read back below to show that fields
    // left blank in the window are not written over the rows.
    zaznacz({"M/1", "M/3"});
    auto okna = std::make_shared<platform::ModalScript>();
    platform::FrontEndScope zakres(okna);
    okna->then("Zmiana masowa wybranych parametrów", [&](platform::Window& w) {
      w.fieldBeside("Opis zdarzenia gosp.").type("Paliwo");
      w.button("OK").press();
    });
    ScriptedDialogs d({{DialogKind::Pytanie, "zapisać wybrane parametry", true}});
    EXPECT_TRUE(okno->edytujWybraneParametry());
  }
  for (const auto& [numer, opis, rejestr] : std::vector<std::tuple<std::string, std::string, int>>{
           {"M/1", "Paliwo", 2}, {"M/2", "", 5}, {"M/3", "Paliwo", 1}}) {
    ASSERT_TRUE(q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {numer}));
    EXPECT_EQ(platform::AllTrim(platform::FieldC(k::OPIS)), opis) << numer;
    EXPECT_EQ(platform::FieldN(k::REJESTR).toLongLong(), rejestr) << numer;
  }
  okno->destroy();
}

// The shops as their client answers: recorded invoices.
class SklepNagrany : public KlientSklepu {
 public:
  bool jestZalogowany() override { return true; }
  // The dates asked for are ignored and everything recorded is returned, so keeping to the range
  // has to be the work of the import itself.
  std::vector<FakturaSklepu> GetInvoices(Date, Date) override { return faktury; }
  std::vector<FakturaSklepu> faktury;
};

TEST_P(OknoImportuTest, ShopInvoices) {
  auto sklep = std::make_shared<SklepNagrany>();
  // The client is set through a static call and stays for whatever runs next, so it is taken out
  // again at the end of the test.
  KlientSklepu::ustaw(sklep);
  const auto faktura = [](std::string numer, Date data, std::string nip, std::string firma, std::string kraj,
                          Decimal brutto, std::vector<LiniaPodsumowania> linie) {
    FakturaSklepu f;
    f.cInvoiceNumber = std::move(numer);
    f.dDate = f.dSaleDate = data;
    f.nTotal = brutto;
    // The first address is left empty and only the second is filled, so the import has to find the
    // buyer in the one with data. The invoice date and the sale date are the same.
    f.adresy = {AdresSklepu{}, AdresSklepu{std::move(firma), "", "ul. Sklepowa 1", "Miasto", "00-001",
                                           std::move(kraj), std::move(nip)}};
    f.aTaxSummaryLines = std::move(linie);
    return f;
  };
  // The dates lie around the range asked for, 1 to 31 March: S/0 is one day before it and must be
  // left out, while S/1 and S/3 fall on its first and last day and must be taken. That leaves
  // three of the four.
  sklep->faktury = {
      faktura("S/0", Date::fromYmd(2024, 2, 29), "PL1111111111", "Przed zakresem", "Polska", d("123"),
              {{d("23"), d("100"), d("23")}}),
      faktura("S/1", Date::fromYmd(2024, 3, 1), "PL5260250274",
              "Bardzo długa nazwa sklepu internetowego spółka", "Polska", d("123"),
              {{d("23"), d("100"), d("23")}}),
      faktura("S/2", Date::fromYmd(2024, 3, 15), "DE123456789", "Kunde GmbH", "Niemcy", d("100"),
              {{d("0"), d("100"), d("0")}}),
      faktura("S/3", Date::fromYmd(2024, 3, 31), "US98765", "Buyer Inc", "USA", d("50"),
              {{d("-2"), d("50"), d("0")}}),
  };
  struct Oczekiwany {
    std::string numer, nip, kod;
    long long typ;
  };
  const Wynik w =
      zapisane([&] { plan_->importujECommerce(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31)); });
  EXPECT_EQ(w.powiadomienie, "Zaimportowano 3 dokumenty");
  EXPECT_EQ(numery(), (std::vector<std::string>{"S/1", "S/2", "S/3"}));
  platform::KontekstZbioru q;
  // The prefix of a tax number is split off for Poland and Germany: "DE123456789" becomes the code
  // DE and the number 123456789. "US98765" is kept whole with an empty code. A type of -1 in the
  // table means that the type is not checked for that invoice.
  for (const Oczekiwany& o :
       {Oczekiwany{"S/1", "5260250274", "PL", -1}, Oczekiwany{"S/2", "123456789", "DE", 1},
        Oczekiwany{"S/3", "US98765", "", -1}}) {
    ASSERT_TRUE(q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {o.numer}));
    EXPECT_EQ(platform::AllTrim(platform::FieldC(k::NIP)), o.nip) << o.numer;
    EXPECT_EQ(platform::AllTrim(platform::FieldC(k::NIP_KOD)), o.kod) << o.numer;
    if (o.typ >= 0) {
      EXPECT_EQ(platform::FieldN(k::TYP_FAKT).toLongLong(), o.typ) << o.numer;
    }
    // The shop's name for S/1 is longer than a short name is meant to be, so it has to be cut to
    // the width of the client table's column. The length is counted in characters and not bytes,
    // because Polish letters take two bytes in UTF-8.
    EXPECT_LE(platform::Utf8Length(platform::RTrim(platform::FieldC(k::NAZWA_SKR))),
              static_cast<size_t>(platform::XdlLength("KLIENT", "NAZWA_SKR")));
  }
  const Wynik drugi =
      zapisane([&] { plan_->importujECommerce(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31)); });
  EXPECT_EQ(drugi.powiadomienie, "Nie zaimportowano żadnego dokumentu") << "the same invoices again";
  {
    SCOPED_TRACE("a failing invoice in the middle of three: told, the other two staged");
    // The total of S/5 has 17 digits and makes that invoice fail. The loop must go on after it:
    // the box names S/5, S/6 is still staged, and the notice counts 3 - 1 = 2.
    sklep->faktury = {faktura("S/4", Date::fromYmd(2024, 3, 2), "PL5260250274", "Nowak", "Polska", d("123"),
                              {{d("23"), d("100"), d("23")}}),
                      faktura("S/5", Date::fromYmd(2024, 3, 2), "PL5260250274", "Nowak", "Polska",
                              d("12345678901234567"), {{d("23"), d("100"), d("23")}}),
                      faktura("S/6", Date::fromYmd(2024, 3, 2), "PL5260250274", "Nowak", "Polska", d("123"),
                              {{d("23"), d("100"), d("23")}})};
    const Wynik w =
        zapisane([&] { plan_->importujECommerce(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31)); });
    ASSERT_EQ(w.bledy.size(), 1U);
    EXPECT_NE(w.bledy[0].find("S/5"), std::string::npos) << w.bledy[0];
    EXPECT_EQ(w.powiadomienie, "Zaimportowano 2 dokumenty");
    EXPECT_EQ(numery(), (std::vector<std::string>{"S/1", "S/2", "S/3", "S/4", "S/6"}));
  }
  KlientSklepu::ustaw(nullptr);
}

// A file imported before in the same window does not name the shop's invoices: fetched again, in this
// window or in another, they are known and staged once.
TEST_P(OknoImportuTest, ShopInvoicesAfterAFileAreStagedOnce) {
  auto sklep = std::make_shared<SklepNagrany>();
  KlientSklepu::ustaw(sklep);
  // The buyer stands in the first address here, and it is the only one, unlike in the test above
  // where the first is empty.
  FakturaSklepu f;
  f.cInvoiceNumber = "S/1";
  f.dDate = f.dSaleDate = Date::fromYmd(2024, 3, 5);
  f.nTotal = d("123");
  f.adresy = {AdresSklepu{"Nowak", "", "ul. Sklepowa 1", "Miasto", "00-001", "Polska", "PL5260250274"}};
  f.aTaxSummaryLines = {{d("23"), d("100"), d("23")}};
  sklep->faktury = {f};
  const std::string p = plik("faktury.ini", "DOKUMENTY\nA/1;ABC;;100\nA/2;DEF;;200\n");
  // The file comes first on purpose: it leaves its name in the window as the source of rows, and
  // the shop import that follows must not take that name over.
  EXPECT_EQ(zapisane([&] { plan_->importuj(p); }).powiadomienie, "Zaimportowano 2 dokumenty");
  const auto zeSklepu = [](PlanImportowania& plan) {
    return zapisane([&] { plan.importujECommerce(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31)); })
        .powiadomienie;
  };
  EXPECT_EQ(zeSklepu(*plan_), "Zaimportowano 1 dokument");
  EXPECT_EQ(zeSklepu(*plan_), "Nie zaimportowano żadnego dokumentu") << "again in the same window";
  // A second window has no memory of the first, so the invoice can be known only from what was
  // stored with its row.
  const auto drugie = std::make_shared<PlanImportowania>();
  EXPECT_EQ(zeSklepu(*drugie), "Nie zaimportowano żadnego dokumentu") << "again in another window";
  EXPECT_EQ(numery(), (std::vector<std::string>{"A/1", "A/2", "S/1"}));
  KlientSklepu::ustaw(nullptr);
}

// The e-invoice system's client as it answers: a listing of recorded invoices, each one's XML fetched
// once; the e-invoice reader staging one row per invoice file.
struct SystemEFaktur {
  // The two lists are static because the registered functions capture nothing. They therefore
  // outlive the object, and the test sets them before it uses them.
  static inline std::vector<std::array<std::string, 2>> lista;
  static inline std::vector<std::string> pobrane;
  platform::ClassRegistrar klient{
      platform::ClassDef(std::string(dorv::ports::DorvImport::klasa))
          .classMethod(dorv::ports::DorvImport::ensureAuthenticated, [] { return true; })
          .classMethod(dorv::ports::DorvImport::InvoicesExport,
                       [](const std::string&, Date,
                          Date) -> std::optional<std::vector<std::array<std::string, 2>>> { return lista; })
          .classMethod(dorv::ports::DorvImport::GetInvoice,
                       [](const std::string& numer) -> std::optional<std::string> {
                         // Every fetch is noted, which lets the test tell an invoice taken from
                         // the system from one read out of the file kept earlier.
                         pobrane.push_back(numer);
                         return "<Faktura>" + numer + "</Faktura>";
                       })};
  platform::ClassRegistrar czytnik{
      platform::ClassDef(std::string(cz::klasa))
          .classMethod(cz::importujDorv,
                       [](const std::shared_ptr<platform::Plan>& okno, const std::string& plik,
                          const std::string& numer, const std::string&) {
                         auto& plan = dynamic_cast<PlanImportowania&>(*okno);
                         plan.recAppend(numer, "NOWAK");
                         // Skips the ten digits and the hyphen and takes the eight digits of the
                         // date: "5260250274-20240305-..." gives "FV 20240305". The invoices of
                         // the test have different dates, so their document numbers differ.
                         plan.fieldPut("NUMER_DOK", Value("FV " + numer.substr(11, 8)));
                         plan.fieldPut("NAZWA_SKR", Value("NOWAK"));
                         plan.fieldPut("DORV_REF", Value(numer));
                         plan.fieldPut("KWOTA", Value(d("123")));
                         static_cast<void>(plik);
                         // A row refused by the writer counts as 0, so an invoice read again from
                         // its kept file does not raise the total.
                         return plan.recUnlock(&plan.oOpcjeWpisu) ? 1 : 0;
                       })};
};

TEST_P(OknoImportuTest, EInvoiceSystem) {
  // The fixture's readers and those of SystemEFaktur are registered under the same class name, so
  // the first have to go before the others come in.
  czytniki_.reset();
  SystemEFaktur system;
  const std::string a = "5260250274-20240305-0100801D2B5E-26", b = "5260250274-20240306-0100801D2B5F-27",
                    c = "7010005518-20240307-ABCDEF012345-0A";
  // The third entry has no invoice number but a path. It must never be fetched, nor become a file
  // name, and still counts among the listed ones, which gives the "2 z 3" of the first message.
  SystemEFaktur::lista = {{a, "2024-03-05"}, {b, "2024-03-06"}, {"../../etc/passwd", "2024-03-07"}};
  SystemEFaktur::pobrane.clear();
  struct Przypadek {
    const char* opis;
    bool pomijaj;
    std::string komunikat;
    std::vector<std::string> pobrane;
  };
  // The runs follow one another over the same listing. After the first, both invoices have a row
  // and a kept XML file, so nothing is fetched in the second or third, whether known numbers are
  // passed over or not.
  const std::vector<Przypadek> przypadki = {
      {"two good numbers of three",
       true,
       "Zaimportowano 2 z 3 faktur. Proszę sprawdzić zawartość.\r\n\r\nUwaga!",
       {a, b}},
      {"again: both known and passed over", true, "Nie zaimportowano żadnej faktury.", {}},
      {"again without passing over: the files kept are read, not fetched; the writer still refuses them",
       false,
       "Nie zaimportowano żadnej faktury.",
       {}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    SystemEFaktur::pobrane.clear();
    ScriptedDialogs dialogi;
    plan_->ImportujZDorv("Subject2", p.pomijaj, Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31));
    ASSERT_FALSE(dialogi.asked().empty());
    // Only the start of the last box is compared, since the message goes on after the part given
    // in the table.
    EXPECT_EQ(dialogi.asked().back().request.text.substr(0, p.komunikat.size()), p.komunikat);
    EXPECT_EQ(SystemEFaktur::pobrane, p.pobrane);
  }
  EXPECT_EQ(numery().size(), 2U);
  // The XML is kept in the data folder under the full number of the invoice, and the third run
  // above reads it from there.
  EXPECT_TRUE(fs::exists(platform::host().KatalogDanych + "Dorv/" + a + ".xml"));
  SystemEFaktur::lista = {{c, "2024-03-07"}};
  {
    ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "Zaimportowano 1 fakturę"}});
    plan_->ImportujZDorv("Subject2", true, Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31));
  }
  // When all are imported the message gives one number, and with none imported it has one sentence
  // whatever the total. Otherwise it gives both, and the noun follows the first number: "1 z 4
  // faktury" but "2 z 4 faktur". Again 12 goes with 5 and 22 with 3.
  const std::vector<std::tuple<int, int, std::string>> komunikaty = {
      {1, 1, "Zaimportowano 1 fakturę"},
      {3, 3, "Zaimportowano 3 faktury"},
      {5, 5, "Zaimportowano 5 faktur"},
      {22, 22, "Zaimportowano 22 faktury"},
      {12, 12, "Zaimportowano 12 faktur"},
      {0, 4, "Nie zaimportowano żadnej faktury."},
      {1, 4, "Zaimportowano 1 z 4 faktury. Proszę sprawdzić zawartość."},
      {2, 4, "Zaimportowano 2 z 4 faktur. Proszę sprawdzić zawartość."}};
  for (const auto& [n, m, tekst] : komunikaty)
    EXPECT_EQ(PlanImportowania::komunikatDorv(n, m).substr(0, tekst.size()), tekst) << n << " z " << m;
}

TEST_P(OknoImportuTest, EInvoiceRangeDialog) {
  platform::host().RokKsiegowy = 2026;
  platform::host().MiesiacKsiegowy = 1;
  struct Przypadek {
    Date doDnia;
    std::string blad;
  };
  // Both ranges start on 1 January 2026. Up to 12 April that makes 31 + 28 + 31 + 12 = 102 days,
  // which is too wide. The other ends on 31 December 2025, one day before it starts.
  for (const Przypadek& p : {Przypadek{Date::fromYmd(2026, 4, 12), "Zbyt szeroki zakres dat."},
                             Przypadek{Date::fromYmd(2025, 12, 31), "Wybrano zły zakres dat"}}) {
    SCOPED_TRACE(p.blad);
    auto okna = std::make_shared<platform::ModalScript>();
    platform::FrontEndScope zakres(okna);
    // The checks run inside the answer to the dialog, while it is open. After the refusal it must
    // still be there for the dates to be corrected, so it is left by "Anuluj", without which the
    // import call would not return.
    okna->then("Wybierz zakres", [&](platform::Window& w) {
      w.field("Od").type("01.01.2026");
      w.field("Do").type(platform::FormatujDate(p.doDnia, "DD.MM.RRRR"));
      w.button("OK").press();
      EXPECT_FALSE(w.isDestroyed()) << "the dialog stays open";
      w.button("Anuluj").press();
    });
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, p.blad}});
    plan_->ImportujZDorv();
  }
  // The year and month belong to the shared host settings and not to the window, so they are put
  // back for what runs afterwards.
  platform::host().RokKsiegowy = 2024;
  platform::host().MiesiacKsiegowy = 3;
}

// Runs the fixture's tests on both backends. The test named RozpakowanieZip is a plain one without
// a company, so it is not part of this and runs once.
KSIEGI_BOTH_BACKENDS(OknoImportuTest);

}  // namespace
}  // namespace ksiegi::testy
