// The journal window on both backends: its columns by the company's kind, opening on the last row, the
// panel, refreshing only on a changed stamp, edit and clone through the entry editor's classes, deleting,
// the source document found in its row's year, the printout.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "FirmaDziennika.h"
#include "ksiegi/ports/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "platform/core/Date.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/EWID.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/Wydruki.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Field.h"
#include "platform/ui/Kolumna.h"
#include "platform/ui/Napis.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/Window.h"
#include "podstawy/rates/StawkiVAT.h"

// EWIDTEST is declared by the tests at run time: its handles are declared here.
namespace kolumny::EWIDTEST {
// The handle carries just the column's name, so the tests that use it call
// zarejestrujTabeleTestowe before writing a row.
inline const platform::Column DATA{"DATA"};
inline const platform::Column NUMER_DOK{"NUMER_DOK"};
inline const platform::Column ROK_KS{"ROK_KS"};
inline const platform::Column UID{"UID"};
}  // namespace kolumny::EWIDTEST

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
using platform::testing::DopiszWierszBiezacy;

// Collects the headings of the visible columns in browse order. A heading broken over lines holds
// a carriage return, which becomes a space here, so the tests can compare "Kolumna PKPiR" as one
// line.
std::vector<std::string> naglowki(PlanDziennika& d) {
  std::vector<std::string> wynik;
  for (const auto& k : d.Przegladarka->columns()) {
    if (!k->hidden()) wynik.push_back(platform::Replace(k->heading(), "\r", " "));
  }
  return wynik;
}

bool ma(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// Captions come in the order the frame holds its buttons and are not trimmed, so a comparison
// covers both the order and any leading spaces.
std::vector<std::string> przyciski(PlanDziennika& d) {
  std::vector<std::string> wynik;
  for (auto* b : d.Ramka->przyciski) wynik.push_back(b->caption());
  return wynik;
}

// Adds nothing to the fixture: it gives these tests a suite name of their own, which the
// instantiation at the end of the file refers to.
class Dziennik : public FirmaDziennika {};

// Each case sets the company first and opens the journal afterwards, because the columns are
// chosen when the window is built. The lists sa and brak name headings that must and must not be
// visible; other columns are not checked.
TEST_P(Dziennik, ColumnsFollowTheCompanysKind) {
  struct Przypadek {
    const char* opis;
    bool pkpir, ryczalt, powrot, wVat;
    int wspolnikow;
    std::vector<std::string> sa, brak;
  } przypadki[] = {
      {"tax book, VAT, two partners",
       true,
       false,
       false,
       true,
       2,
       {"Kolumna PKPiR", "Wspólnik", "Netto", "VAT", "MV", "Rejestr VAT", "KUP"},
       {"Stawka ryczałtu"}},
      {"tax book, one partner, no VAT",
       true,
       false,
       false,
       false,
       1,
       {"Kolumna PKPiR", "Brutto"},
       {"Wspólnik", "Netto", "VAT", "MV", "Stawka ryczałtu"}},
      {"lump sum",
       false,
       true,
       false,
       true,
       0,
       {"Stawka ryczałtu"},
       {"Kolumna PKPiR", "Wspólnik", "Pozycja PKPiR", "KUP"}},
      {"lump sum back on the tax book",
       false,
       true,
       true,
       true,
       0,
       {"Stawka ryczałtu", "Kolumna PKPiR"},
       {"Pozycja PKPiR"}},
  };
  // Switched on for all four cases, so the lump-sum cases prove that the setting alone does not
  // bring the "Pozycja PKPiR" column: the company's kind has to agree.
  ustawienia().zapisz(platform::ustawienia::PKPIR_NR, true);
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    firma().pkpir = p.pkpir;
    firma().ryczalt = p.ryczalt;
    firma().powrotNaPkpir = p.powrot;
    firma().wVat = p.wVat;
    // The host flag has to match the company record: true for the plain lump sum, false for the
    // company that went back to the tax book, although its ryczalt stays true.
    platform::host().Ryczalt = p.ryczalt && !p.powrot;
    // The number of partners is what decides "Wspólnik": the case with two expects the column, the
    // case with one expects it gone.
    firma().aWspolnik.assign(static_cast<size_t>(p.wspolnikow),
                             platform::Wspolnik{"80010112345", "Nowak", "Jan"});
    const auto n = naglowki(dziennik());
    for (const auto& s : p.sa) EXPECT_TRUE(ma(n, s)) << s;
    for (const auto& s : p.brak) EXPECT_FALSE(ma(n, s)) << s;
    // The NIP column is left out by naglowki because it is hidden, whatever the company's kind.
    EXPECT_FALSE(ma(n, "NIP")) << "hidden";
    if (p.pkpir && !p.powrot) {
      EXPECT_TRUE(ma(n, "Pozycja PKPiR"));
    }
    // Without closing, the next pass would go on with the window built for the previous case and
    // its columns.
    zamknijDziennik();
  }
}

// Vectors are compared whole, so a new, renamed or moved button fails here. This first opening has
// neither warehouse management nor active sub-registers, so their two buttons are absent from the
// expected list.
TEST_P(Dziennik, ButtonsAndTitle) {
  const auto b = przyciski(dziennik());
  const std::vector<std::string> oczekiwane{"Podgląd",  "Klonuj", "Edytuj", "Zaznacz",     "Z/O zmień",
                                            "Faktura",  "Drukuj", "Filtry", "Zestawienie", "Storno",
                                            "Zły dług", "Inne",   "Usuń",   "Odksięguj",   "Wyszukaj"};
  EXPECT_EQ(b, oczekiwane);
  EXPECT_EQ(dziennik().title(), "Ewidencja dokumentów zaksięgowanych");
  zamknijDziennik();
  // Both switches change while the journal is closed, since the button row is made on opening. The
  // reopened window must then hold the two extra buttons; their places in the row are not checked.
  firma().gospodarkaMagazynowa = true;
  podstawy::Ewidencje::EwidencjeAktywne = true;
  const auto z = przyciski(dziennik());
  EXPECT_TRUE(ma(z, "     Dokument mag"));
  EXPECT_TRUE(ma(z, "Ewidencja"));
}

// The two rows differ in register, amounts, received date and GTU mark, so a panel still showing
// the other row is noticed at once.
TEST_P(Dziennik, OpensOnTheLastRowAndShowsThePanel) {
  dokument("FV 1", {{kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 1)},
                    {kolumny::DZIENNIK::NAZWA_SKR, "ALFA"},
                    {kolumny::DZIENNIK::REJESTR, 1},
                    {kolumny::DZIENNIK::NETTO22, Decimal(100)},
                    {kolumny::DZIENNIK::VAT22, Decimal(23)},
                    {kolumny::DZIENNIK::BRUTTO, Decimal(123)}});
  dokument("FZ 2", {{kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 2)},
                    {kolumny::DZIENNIK::NAZWA_SKR, "BETA"},
                    {kolumny::DZIENNIK::REJESTR, 5},
                    {kolumny::DZIENNIK::NETTO22, Decimal(50)},
                    {kolumny::DZIENNIK::VAT22, Decimal::parse("11.50")},
                    {kolumny::DZIENNIK::BRUTTO, Decimal::parse("61.50")},
                    {kolumny::DZIENNIK::BEZODL_P, Decimal(50)},
                    {kolumny::DZIENNIK::BEZKUP_P, Decimal(25)},
                    {kolumny::DZIENNIK::DATA_OTRZ, Date::fromYmd(2024, 3, 4)},
                    {kolumny::DZIENNIK::GTU_01, true}});
  auto& d = dziennik();
  // FieldC reads the current work area, so the journal's own area has to be selected before its
  // row can be checked.
  platform::Wybierz(d.WorkSpace);
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK)), "FZ 2");
  // Taking the focus is what this test relies on to have the panel filled before its fields are
  // read.
  d.setInputFocus();
  EXPECT_EQ(d.PoleZbiornika[1]->PobierzDana(), Value("BETA"));
  EXPECT_EQ(d.PoleZbiornika[9]->PobierzDana().toNumber(), Decimal::parse("61.50"));
  EXPECT_EQ(d.PoleZbiornika[12]->PobierzDana().toNumber(), Decimal(50));
  EXPECT_EQ(d.PoleZbiornika[14]->PobierzDana().toNumber(), Decimal(75));
  // The label of the extra date changes with the row: the register 5 row with a DATA_OTRZ reads
  // "Data wpływu" and field 10 shows 4 March, while the register 1 row without that date reads
  // "Data sprzedaży".
  EXPECT_EQ(d.Dodatek->caption(), "Data wpływu");
  EXPECT_EQ(d.PoleZbiornika[16]->PobierzDana(), Value("GTU_01"));
  EXPECT_EQ(d.PoleZbiornika[10]->PobierzDana(), Value(Date::fromYmd(2024, 3, 4)));
  // No focus call follows this move, so the new panel values can come only from the cursor's
  // movement.
  d.Przegladarka->up();
  EXPECT_EQ(d.PoleZbiornika[1]->PobierzDana(), Value("ALFA")) << "the panel follows the cursor";
  EXPECT_EQ(d.Dodatek->caption(), "Data sprzedaży");
  const auto& stopka = d.Przegladarka->stopka();
  const auto& kolumny = d.Przegladarka->columns();
  // The footer runs parallel to the columns, hidden ones included, so a total is found through the
  // index of its heading. Both rows count: 123 + 61.50 = 184.50.
  for (size_t i = 0; i < kolumny.size(); ++i) {
    if (kolumny[i]->heading() == "Brutto") {
      EXPECT_EQ(stopka[i].toNumber(), Decimal::parse("184.50"));
    }
  }
}

// The footer's totals come from aggregate queries where the engine can answer the filter, and equal the
// rows' own totals (the register rule of the gross, documents kept in euro converted row by row).
TEST_P(Dziennik, FooterTotalsEqualTheRowsOwnTotals) {
  // The stored gross 123.01 differs on purpose from what the amounts 100, 23 and 5 can add up to,
  // so the gross as stored and the gross from the amounts give different totals.
  dokument("S", {{kolumny::DZIENNIK::REJESTR, 1},
                 {kolumny::DZIENNIK::NETTO22, Decimal(100)},
                 {kolumny::DZIENNIK::VAT22, Decimal(23)},
                 {kolumny::DZIENNIK::BRUTTO, Decimal::parse("123.01")},
                 {kolumny::DZIENNIK::NETTO_NP, Decimal(5)},
                 {kolumny::DZIENNIK::MIES_KS, 3}});
  // The same for a purchase at another rate: 10 + 0.80 = 10.80 against a stored gross of 11.
  dokument("Z", {{kolumny::DZIENNIK::REJESTR, 5},
                 {kolumny::DZIENNIK::NETTO07, Decimal(10)},
                 {kolumny::DZIENNIK::VAT07, Decimal::parse("0.80")},
                 {kolumny::DZIENNIK::BRUTTO, Decimal(11)},
                 {kolumny::DZIENNIK::MIES_KS, 3}});
  // Register 0 adds its 200 to the gross but must stay out of the net and VAT totals, so the 7 in
  // NETTO22 would show up if the footer summed blindly. It is also the only document of month 4.
  dokument("P", {{kolumny::DZIENNIK::REJESTR, 0},
                 {kolumny::DZIENNIK::BRUTTO, Decimal(200)},
                 {kolumny::DZIENNIK::NETTO22, Decimal(7)},
                 {kolumny::DZIENNIK::MIES_KS, 4}});
  // The one row in a currency. Its net of 10 counts as about 43.21 at the rate 4.3211, so a plain
  // SUM over NETTO22 would be far off and the row has to be converted separately.
  dokument("OSS", {{kolumny::DZIENNIK::REJESTR, 1},
                   {kolumny::DZIENNIK::TYP_FAKT, 21},
                   {kolumny::DZIENNIK::WALUTA, "EUR"},
                   {kolumny::DZIENNIK::KURS, Decimal::parse("4.3211")},
                   {kolumny::DZIENNIK::NETTO22, Decimal(10)},
                   {kolumny::DZIENNIK::VAT22, Decimal::parse("2.10")},
                   {kolumny::DZIENNIK::BRUTTO, Decimal::parse("12.10")},
                   {kolumny::DZIENNIK::MIES_KS, 3}});
  // Computes the expected totals the slow way, by walking the rows the journal currently shows and
  // asking StawkiVAT for each row's amounts. The result is ordered gross, net, VAT, and stopka
  // uses the same order so that the two arrays can be compared directly.
  const auto wyrocznia = [&](PlanDziennika& d) {
    std::array<Decimal, 3> s{};
    platform::KontekstZbioru obszar;
    platform::Wybierz(d.WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      s[0] += podstawy::StawkiVAT::FieldTotalBrutto();
      // Comes after the gross has been added: a document outside the VAT registers counts in the
      // gross only.
      if (platform::FieldN("REJESTR").isZero()) continue;
      s[1] += podstawy::StawkiVAT::FieldTotalNetto();
      s[2] += podstawy::StawkiVAT::FieldTotalVat();
    }
    return s;
  };
  // Forces the footer to be computed anew, then picks its totals by heading. A missing column
  // leaves its total at zero.
  const auto stopka = [](PlanDziennika& d) {
    d.Przegladarka->refreshFooter();
    std::array<Decimal, 3> s{};
    const auto& k = d.Przegladarka->columns();
    const auto& f = d.Przegladarka->stopka();
    for (size_t i = 0; i < k.size(); ++i) {
      if (k[i]->heading() == "Brutto") s[0] = f[i].toNumber();
      if (k[i]->heading() == "Netto") s[1] = f[i].toNumber();
      if (k[i]->heading() == "VAT") s[2] = f[i].toNumber();
    }
    return s;
  };
  // Runs everything under both settings of REJVBRT. The journal is closed after the setting is
  // written and opened again, so the totals are computed under the new value.
  for (const bool zKwot : {false, true}) {
    SCOPED_TRACE(zKwot ? "gross from the amounts" : "gross as stored");
    ustawienia().zapisz(platform::ustawienia::REJVBRT, zKwot ? 1 : 0);
    zamknijDziennik();
    auto& d = dziennik();
    // rowsSummed counts the rows walked for the footer. If it stands still while the totals are
    // right, they came from aggregate queries.
    const long long przed = d.Przegladarka->rowsSummed();
    EXPECT_EQ(stopka(d), wyrocznia(d));
    EXPECT_EQ(d.Przegladarka->rowsSummed(), przed) << "no walk of the rows";
    // Criteria are numbered from 1 and their flags and values are indexed from 0, so element 0 is
    // criterion 1, the posting month. The values start as a copy of the journal's own, which
    // leaves the other 25 as they were.
    std::vector<bool> zaz(26, false);
    zaz[0] = true;
    auto f = d.Filtr;
    f[0] = 3;
    d.aktualizujFiltr(zaz, f);
    EXPECT_EQ(stopka(d), wyrocznia(d)) << "the month's rows";
    // Checked on the server alone, because the year folders may walk the rows once a criterion is
    // set.
    if (isSql()) {
      EXPECT_EQ(d.Przegladarka->rowsSummed(), przed) << "the server answers the filter";
    }
    // The rows in a currency are read only when there are some: April's totals are one query alone.
    const auto selects = [&](int miesiac) {
      // Sets the month, then counts the SELECT statements on DZIENNIK sent for the footer and the
      // expected totals together. The latter's share is in both results, so a difference between
      // two months is due to the footer. The inner przed is a statement count and hides the row
      // count outside.
      f[0] = miesiac;
      d.aktualizujFiltr(zaz, f);
      const auto przed = platform::data::CountedStatements();
      EXPECT_EQ(stopka(d), wyrocznia(d)) << miesiac;
      return platform::data::CountedStatements().since(przed).sent("DZIENNIK",
                                                                   platform::data::StatementKind::Select);
    };
    if (isSql()) {
      // March holds the euro document and April does not, so March needs one extra query to read
      // the currency rows. Each call sets its own month, so it makes no difference which of the
      // two is evaluated first.
      EXPECT_EQ(selects(4) + 1, selects(3));
    } else {
      EXPECT_EQ(selects(4), selects(3)) << "the year folders walk the rows a criterion selects";
    }
  }
}

TEST_P(Dziennik, RefreshesOnlyWhenTheStampChanged) {
  dokument("A", {{kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 1)}});
  auto& d = dziennik();
  EXPECT_EQ(numery(), std::vector<std::string>{"A"});
  // Written straight to the table without announcing a change, so the stamp stays as it was. This
  // is the situation in which the journal must not reload.
  dokument("B", {{kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 2)}});
  // Reads the rows once before the counter is taken, so that the baseline includes any reading
  // still outstanding.
  d.Przegladarka->rows();
  const long long przeczytane = d.Przegladarka->rowsRead();
  d.setInputFocus();
  d.Przegladarka->rows();
  EXPECT_EQ(d.Przegladarka->rowsRead(), przeczytane) << "the stamp did not change: nothing is read again";
  // Moves the clock five seconds on, so that the stamp set next differs from the one the journal
  // remembers; within the same second the change could go unnoticed.
  platform::Clock::set([] {
    return std::chrono::system_clock::time_point(std::chrono::seconds(platform::testing::kTeraz + 5));
  });
  podstawy::FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  d.setInputFocus();
  // The one announced change brings in B, which had been in the table all along.
  EXPECT_EQ(numery(), (std::vector<std::string>{"A", "B"}));
  platform::Wybierz(d.WorkSpace);
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK)), "A")
      << "a reload on focus stays where the user was";
}

// Three ways of opening a document lead to three editor classes. The fixture records each opening
// in edytory, so the test looks at the class and arguments asked for and needs no real editor.
TEST_P(Dziennik, EditAndCloneOpenTheEntryEditorsClasses) {
  dokument("FV 7", {{kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 7)}, {kolumny::DZIENNIK::UID, "U7"}});
  auto& d = dziennik();
  {
    // The script expects one question, matched by a part of its text, and answers yes. It is
    // confined to this block because cloning and selecting below run without a scripted question.
    ScriptedDialogs dialog({{DialogKind::Pytanie, "edytować zaksięgowany", true}});
    d.edytuj();
  }
  // ASSERT rather than EXPECT, since the next lines index into the vector.
  ASSERT_EQ(edytory.size(), 1u);
  EXPECT_EQ(edytory[0]->klasa, "EdycjaZaksiegowanegoDokumentu");
  EXPECT_EQ(edytory[0]->numer, "FV 7");
  d.klonuj();
  ASSERT_EQ(edytory.size(), 2u);
  EXPECT_EQ(edytory[1]->klasa, "EdycjaWpisu");
  EXPECT_EQ(edytory[1]->numer, "") << "a new document of WPISY";
  EXPECT_EQ(edytory[1]->klonowany, "FV 7");
  // Choosing the row in the browse, as opposed to pressing the edit button, opens the class that
  // also allows the posting to be undone.
  d.Przegladarka->select();
  ASSERT_EQ(edytory.size(), 3u);
  EXPECT_EQ(edytory[2]->klasa, "EdycjaDziennikaZMozliwosciaOdksiegowania");
}

TEST_P(Dziennik, DeletesTheCurrentRowAfterItsQuestion) {
  dokument("FV 1", {{kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 1)}, {kolumny::DZIENNIK::UID, "U1"}});
  dokument("FV 2", {{kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 2)}, {kolumny::DZIENNIK::UID, "U2"}});
  auto& d = dziennik();
  {
    // The question names the document and its date, so the user sees what would be deleted. The
    // answer here is no, and both rows must survive it.
    ScriptedDialogs dialog(
        {{DialogKind::Pytanie, "usunąć zaznaczony dokument FV 2 z dnia 02.03.2024", false}});
    d.button("Usuń").press();
  }
  EXPECT_EQ(ile("DZIENNIK"), 2);
  {
    // The same question answered yes. Just the current row FV 2 goes, and FV 1 stays.
    ScriptedDialogs dialog({{DialogKind::Pytanie, "usunąć zaznaczony dokument FV 2", true}});
    d.button("Usuń").press();
  }
  EXPECT_EQ(numery(), std::vector<std::string>{"FV 1"});
}

// A register work table may hold rows of an earlier year: the source is edited in that year.
TEST_P(Dziennik, SourceDocumentIsFoundInTheRowsYear) {
  zarejestrujTabeleTestowe();
  dokument("FV 2023",
           {{kolumny::DZIENNIK::DATA, Date::fromYmd(2023, 12, 30)}, {kolumny::DZIENNIK::UID, "U23"}}, 2023);
  dokument("FV 2023",
           {{kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 1, 2)}, {kolumny::DZIENNIK::UID, "U24"}});
  // The work table row points at its source through ROK_KS and UID. The helper leaves this table
  // selected, which is why its work area can be taken right afterwards.
  DopiszWierszBiezacy("EWIDTEST", {{kolumny::EWIDTEST::ROK_KS, 2023},
                                   {kolumny::EWIDTEST::UID, "U23"},
                                   {kolumny::EWIDTEST::NUMER_DOK, "FV 2023"},
                                   {kolumny::EWIDTEST::DATA, Date::fromYmd(2023, 12, 30)}});
  const int obszar = platform::Wybrany();
  PlanDokumentuZaksiegowanego lista;
  ASSERT_TRUE(lista.init(nullptr, {600, 400}, "Rejestr", std::nullopt, 1));
  // This window has no browse of its own, so it is told by hand which work area holds the current
  // row.
  lista.WorkSpace = obszar;
  {
    ScriptedDialogs dialog({{DialogKind::Pytanie, "edytować zaksięgowany", true}});
    lista.edytujDokument();
  }
  ASSERT_EQ(edytory.size(), 1u);
  // U23 and not U24: the editor received the document of the row's year.
  EXPECT_EQ(platform::AllTrim(edytory[0]->uid), "U23");
  {
    // The date in the question belongs to the 2023 document; its namesake would be asked about
    // with 02.01.2024.
    ScriptedDialogs dialog({{DialogKind::Pytanie, "FV 2023 z dnia 30.12.2023", true}});
    lista.usunDokument();
  }
  EXPECT_EQ(ile("DZIENNIK", 2023), 0);
  EXPECT_EQ(ile("DZIENNIK", 2024), 1) << "the same number in the accounting year is left alone";
  lista.destroy();
}

// A register view over a work table of document copies, rebuilt as its subclasses rebuild it.
class ListaRejestru : public PlanDokumentuZaksiegowanego {
 public:
  // The order matters: the browse needs the initialised window as its parent, its work area exists
  // after create, and filtruj uses the browse. Returns false if the window cannot be initialised,
  // before anything else is set up.
  bool otworz() {
    if (!init(nullptr, {600, 400}, "Rejestr", std::nullopt, 1)) return false;
    Przegladarka = &drawingArea().add<platform::PROSTAPRZEGLADARKA>(this, platform::Point{5, 5},
                                                                    platform::Size{590, 300}, "EWIDTEST");
    Przegladarka->create();
    WorkSpace = Przegladarka->workArea();
    Przegladarka->addColumn([] { return platform::FieldGet("NUMER_DOK"); }, 20, "Numer", "C");
    show();
    filtruj();
    return true;
  }
  // Counts the rebuild and rereads the rows before the base class does its part, so the base works
  // on the refreshed list.
  void filtruj() override {
    ++przebudowy;
    Przegladarka->RefreshAll();
    PlanDokumentuZaksiegowanego::filtruj();
  }
  // Opening already counts one rebuild, so the test compares differences and not absolute numbers.
  int przebudowy = 0;
};

// Covers the way back from an editor: no rebuild while the stamp is unchanged, exactly one after a
// change, and the cursor on the row where editing began.
TEST_P(Dziennik, AfterAnEditTheRebuiltListStandsOnTheRowItBeganOn) {
  zarejestrujTabeleTestowe();
  for (const std::string n : {"1", "2", "3"}) {
    dokument("R" + n, {{kolumny::DZIENNIK::UID, "U" + n}});
    DopiszWiersz("EWIDTEST", {{kolumny::EWIDTEST::ROK_KS, 2024},
                              {kolumny::EWIDTEST::UID, "U" + n},
                              {kolumny::EWIDTEST::NUMER_DOK, "R" + n}});
  }
  ListaRejestru lista;
  ASSERT_TRUE(lista.otworz());
  platform::Wybierz(lista.WorkSpace);
  EXPECT_EQ(platform::AllTrim(platform::FieldC("NUMER_DOK")), "R3") << "a new list stands on its last row";
  // GoTop moves the work area alone; idzDoRekordu then brings the browse to the same record, so
  // that the edit starts on R1 for both.
  platform::GoTop();
  ASSERT_TRUE(lista.Przegladarka->idzDoRekordu(platform::RecNo()));
  {
    ScriptedDialogs dialog({{DialogKind::Pytanie, "edytować zaksięgowany", true}});
    lista.edytujDokument();
  }
  ASSERT_EQ(edytory.size(), 1u);
  // Moves the cursor away to the end of the list. If R1 is current after the rebuild, it was
  // restored from the edit and not just left standing.
  lista.Przegladarka->skoczNaKoniec();
  const int przed = lista.przebudowy;
  lista.setInputFocus();
  EXPECT_EQ(lista.przebudowy, przed) << "the editor saved nothing: no rebuild";
  // A later time gives the stamp set below a new value, playing the part of an editor that saved
  // its document.
  platform::Clock::set([] {
    return std::chrono::system_clock::time_point(std::chrono::seconds(platform::testing::kTeraz + 7));
  });
  podstawy::FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  lista.setInputFocus();
  EXPECT_EQ(lista.przebudowy, przed + 1);
  platform::Wybierz(lista.WorkSpace);
  EXPECT_EQ(platform::AllTrim(platform::FieldC("NUMER_DOK")), "R1");
  // The rebuild has used up the change, so a further focus must leave the counter alone.
  lista.setInputFocus();
  EXPECT_EQ(lista.przebudowy, przed + 1) << "returning again without changes rebuilds nothing";
  lista.destroy();
}

// The row has a year and a number but no UID, so its source cannot be identified. Editing and
// deleting each refuse with a message pointing to the journal, and neither asks its question or
// opens an editor.
TEST_P(Dziennik, RowWithoutUidIsNotEdited) {
  zarejestrujTabeleTestowe();
  DopiszWierszBiezacy("EWIDTEST",
                      {{kolumny::EWIDTEST::ROK_KS, 2024}, {kolumny::EWIDTEST::NUMER_DOK, "BEZ UID"}});
  PlanDokumentuZaksiegowanego lista;
  ASSERT_TRUE(lista.init(nullptr, {600, 400}, "Rejestr", std::nullopt, 1));
  // Taken after init, so it relies on init leaving the table selected by the helper as the current
  // one.
  lista.WorkSpace = platform::Wybrany();
  // The messages are listed in the order the two calls below produce them: edit first, then
  // delete.
  ScriptedDialogs dialog(
      {{DialogKind::Niepowodzenie, "Edytuj dokument z poziomu \"Ewidencji dokumentów zaksięgowanych\"."},
       {DialogKind::Niepowodzenie, "Usuń dokument z poziomu \"Ewidencji dokumentów zaksięgowanych\"."}});
  lista.edytujDokument();
  lista.usunDokument();
  EXPECT_TRUE(edytory.empty());
  lista.destroy();
}

TEST_P(Dziennik, BookValueAndMarkedRowColours) {
  // The book amounts 60 + 30 = 90 stay 10 short of the gross 100, and this row is expected to be
  // coloured. The FP document below has its whole gross of 10 in K_7.
  dokument("K", {{kolumny::DZIENNIK::KSIEGA, 13},
                 {kolumny::DZIENNIK::BRUTTO, Decimal(100)},
                 {kolumny::DZIENNIK::K_13, Decimal(60)},
                 {kolumny::DZIENNIK::K_10, Decimal(30)}});
  dokument("FP", {{kolumny::DZIENNIK::OZN_VAT, "FP"},
                  {kolumny::DZIENNIK::KSIEGA, 7},
                  {kolumny::DZIENNIK::BRUTTO, Decimal(10)},
                  {kolumny::DZIENNIK::K_7, Decimal(10)}});
  auto& d = dziennik();
  naWierszu("K");
  // colorBlock judges the row of the current work area, so the journal's area is selected again
  // before each call.
  platform::Wybierz(d.WorkSpace);
  const Value czerwony = d.colorBlock();
  ASSERT_TRUE(czerwony.isArray());
  EXPECT_EQ(czerwony.asArray()[1], Value(21976025));
  // Marking the row must win over the colour it had: the second element changes while the document
  // stays the same.
  d.Zaznacz();
  platform::Wybierz(d.WorkSpace);
  EXPECT_EQ(d.colorBlock().asArray()[1], Value(28801587));
  naWierszu("FP");
  platform::Wybierz(d.WorkSpace);
  const Value szary = d.colorBlock();
  ASSERT_TRUE(szary.isArray());
  EXPECT_EQ(szary.asArray()[0], Value(8));
  // The FP row sets the first element alone; nil in the second leaves that part without a colour
  // of its own.
  EXPECT_TRUE(szary.asArray()[1].isNil());
}

// The journal filtered by that contractor alone.
void filtrujKontrahenta(PlanDziennika& d, const std::string& skrot) {
  // Index 6 is criterion 7, the contractor. The other flags are off, so this replaces whatever
  // filter was set before.
  std::vector<bool> z(26, false);
  z[6] = true;
  auto f = d.Filtr;
  f[6] = skrot;
  d.aktualizujFiltr(z, f);
}

TEST_P(Dziennik, PrintsTheFilteredRowsWithTheirTotalsToPdf) {
  // Polish letters in the number and the contractor check that they survive both the filter and
  // the PDF's text.
  dokument("FV/ŁÓDŹ/1", {{kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 1)},
                         {kolumny::DZIENNIK::NAZWA_SKR, "ŻÓŁW"},
                         {kolumny::DZIENNIK::BRUTTO, Decimal::parse("123.45")}});
  dokument("FV 2", {{kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 2)},
                    {kolumny::DZIENNIK::NAZWA_SKR, "INNY"},
                    {kolumny::DZIENNIK::BRUTTO, Decimal(1000)}});
  dokument("FV 3", {{kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 3)},
                    {kolumny::DZIENNIK::NAZWA_SKR, "ŻÓŁW"},
                    {kolumny::DZIENNIK::BRUTTO, Decimal::parse("76.55")}});
  auto& d = dziennik();
  filtrujKontrahenta(d, "ŻÓŁW");
  ScriptedDialogs dialog({{DialogKind::Powiadomienie, "Wydruki"}});
  ASSERT_TRUE(d.drukuj());
  // Ends the first script here, because a second one is set up further down in the same scope.
  dialog.finish();
  std::string pdf;
  // The printout may lie in a subfolder of Wydruki, hence the recursive search. There is one print
  // so far, so any PDF found is the right one.
  for (const auto& e : std::filesystem::recursive_directory_iterator(katalog() + "Wydruki")) {
    if (e.path().extension() == ".pdf") pdf = e.path().string();
  }
  ASSERT_FALSE(pdf.empty());
  const std::string tekst = platform::testing::PdfText(pdf);
  EXPECT_NE(tekst.find("Ewidencja dokumentów zaksięgowanych"), std::string::npos);
  EXPECT_NE(tekst.find("Kontrahent - ŻÓŁW"), std::string::npos) << "the filter in words";
  EXPECT_NE(tekst.find("FV/ŁÓDŹ/1"), std::string::npos);
  EXPECT_NE(tekst.find("FV 3"), std::string::npos);
  EXPECT_EQ(tekst.find("FV 2"), std::string::npos) << "a row the filter leaves out";
  // The two rows of the contractor give 123.45 + 76.55 = 200.00, printed with a decimal comma.
  EXPECT_NE(tekst.find("200,00"), std::string::npos) << "the total of the rows printed\n" << tekst;
  EXPECT_NE(tekst.find("Strona 1 z 1"), std::string::npos);
  EXPECT_TRUE(d.Przegladarka->IsPaging()) << "paging is back on";

  // A second print from the same window shows that the first left the journal and its filter
  // usable.
  ScriptedDialogs wgKont({{DialogKind::Powiadomienie, "Wydruki"}});
  ASSERT_TRUE(d.drukujWgKontKsiegowych());
}

// The newest printout whose file name starts with that title, as poppler reads it.
std::string TekstWydruku(const std::string& katalog, const std::string& tytul) {
  // A file matches when its name begins with the title followed by a space. No match gives an
  // empty text, which the caller has to test before searching in it.
  std::filesystem::path pdf;
  for (const auto& e : std::filesystem::recursive_directory_iterator(katalog + "Wydruki")) {
    if (e.path().filename().string().rfind(tytul + " ", 0) == 0) pdf = e.path();
  }
  return pdf.empty() ? std::string() : platform::testing::PdfText(pdf.string());
}

TEST_P(Dziennik, PrintsTheFilteredRowsByAccountInOneGroupEachAscending) {
  namespace K = kolumny::DZIENNIK;
  // All rows get the same date, so the date cannot influence the order within a group.
  const auto wiersz = [this](const char* numer, int konto, const char* kontrahent, const char* brutto) {
    dokument(numer, {{K::DATA, Date::fromYmd(2024, 3, 1)},
                     {K::NAZWA_SKR, kontrahent},
                     {K::KONTO, konto},
                     {K::BRUTTO, Decimal::parse(brutto)}});
  };
  // The accounts alternate, so the printout has to gather the rows itself. Account 400 gets 20 + 5
  // = 25, account 700 gets 100 + 30 = 130, together 155. FV 3 belongs to another contractor, and
  // its 999 would spoil the account 700 subtotal if it slipped in.
  wiersz("FV 1", 700, "ŻÓŁW", "100.00");
  wiersz("FZ 2", 400, "ŻÓŁW", "20.00");
  wiersz("FV 3", 700, "INNY", "999.00");
  wiersz("FV 4", 700, "ŻÓŁW", "30.00");
  wiersz("FZ 5", 400, "ŻÓŁW", "5.00");
  auto& d = dziennik();
  filtrujKontrahenta(d, "ŻÓŁW");
  ScriptedDialogs dialog({{DialogKind::Powiadomienie, "Wydruki"}});
  ASSERT_TRUE(d.drukujWgKontKsiegowych());
  dialog.finish();
  const std::string tekst =
      TekstWydruku(katalog(), "Ewidencja dokumentów zaksięgowanych według kont księgowych");
  ASSERT_FALSE(tekst.empty());
  EXPECT_NE(tekst.find("Kontrahent - ŻÓŁW"), std::string::npos) << "the filter in words\n" << tekst;
  EXPECT_EQ(tekst.find("FV 3"), std::string::npos) << "a row the filter leaves out\n" << tekst;
  // Account 400 before 700, each once, its rows in the journal's order, each with its subtotal.
  const size_t k400 = tekst.find("Konto 400"), k700 = tekst.find("Konto 700");
  ASSERT_NE(k400, std::string::npos) << tekst;
  ASSERT_NE(k700, std::string::npos) << tekst;
  // Each heading once: the next time its name stands is in its subtotal.
  const size_t razem = std::string("Razem ").size();
  // The subtotal line "Razem Konto 400" contains the heading's text, six characters after its
  // start. If the next occurrence after the heading is exactly there, the group was not opened a
  // second time.
  EXPECT_EQ(tekst.find("Konto 400", k400 + 1), tekst.find("Razem Konto 400") + razem) << tekst;
  EXPECT_EQ(tekst.find("Konto 700", k700 + 1), tekst.find("Razem Konto 700") + razem) << tekst;
  // These comparisons form one chain of positions: heading 400, FZ 2, FZ 5, heading 700, FV 1, FV
  // 4. Each group thus keeps the order in which its documents were entered.
  EXPECT_LT(k400, tekst.find("FZ 2"));
  EXPECT_LT(tekst.find("FZ 2"), tekst.find("FZ 5"));
  EXPECT_LT(tekst.find("FZ 5"), k700);
  EXPECT_LT(k700, tekst.find("FV 1"));
  EXPECT_LT(tekst.find("FV 1"), tekst.find("FV 4"));
  // The search for an amount begins at its label, so equal figures printed earlier cannot satisfy
  // it. A missing label fails too, since a search starting from npos finds nothing.
  EXPECT_NE(tekst.find("25,00", tekst.find("Razem Konto 400")), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("130,00", tekst.find("Razem Konto 700")), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("155,00", tekst.find("Ogółem")), std::string::npos) << tekst;
}

TEST_P(Dziennik, SearchFindsTheNextRowHoldingTheText) {
  dokument("FV 1", {{kolumny::DZIENNIK::NAZWA_SKR, "ALFA"}});
  dokument("FV 2", {{kolumny::DZIENNIK::NAZWA_SKR, "BETA"}});
  dokument("FV 3", {{kolumny::DZIENNIK::NAZWA_SKR, "ALFA 100%"}});
  auto& d = dziennik();
  // The starting row itself contains the text. Ending on FV 3 proves that the search begins after
  // the current row, and the lower-case "alfa" that it ignores case.
  naWierszu("FV 1");
  // The handler has to be registered before the button is pressed: it runs when the window with
  // that title opens and plays the user's part.
  okna().then("Wyszukaj", [](platform::Window& w) {
    w.field("Szukany tekst").UstawDana("alfa");
    w.button("Szukaj").press();
  });
  d.button("Wyszukaj").press();
  platform::Wybierz(d.WorkSpace);
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK)), "FV 3");
  okna().then("Wyszukaj", [](platform::Window& w) {
    // As a wildcard, "_" would match the first 0 in "ALFA 100%" and the row would be found. Taken
    // as a plain character it occurs nowhere.
    w.field("Szukany tekst").UstawDana("a 1_");
    ScriptedDialogs dialog({{DialogKind::Niepowodzenie, "Nie znaleziono \"a 1_\"."}});
    w.button("Szukaj").press();
    // A failed search leaves the window open, so it has to be closed explicitly.
    w.button("Anuluj").press();
  });
  d.button("Wyszukaj").press();
  platform::Wybierz(d.WorkSpace);
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK)), "FV 3")
      << "not found: it stays";
}

TEST_P(Dziennik, ShownSubRegisterChangedElsewhereRebuildsTheList) {
  // Sub-registers are switched on before the journal opens, so that it takes part in their
  // filtering from the start.
  podstawy::Ewidencje::EwidencjeAktywne = true;
  DopiszWiersz("EWID", {{kolumny::EWID::NR_EWID, 2}, {kolumny::EWID::OPIS, "Sklep"}});
  dokument("E1", {{kolumny::DZIENNIK::NR_EWID, 1}});
  dokument("E2", {{kolumny::DZIENNIK::NR_EWID, 2}});
  auto& d = dziennik();
  EXPECT_EQ(numery(), (std::vector<std::string>{"E1", "E2"}));
  // The shown sub-register is state shared by windows, changed here behind the journal's back. No
  // change of documents is announced, so the rebuild on focus must come from comparing this
  // number.
  podstawy::Ewidencje::PokazNumerEwidencji = 2;
  d.setInputFocus();
  EXPECT_EQ(numery(), std::vector<std::string>{"E2"});
  EXPECT_EQ(d.title(), "Ewidencja dokumentów zaksięgowanych [" + podstawy::Ewidencje::PelenNumer(2) + "]");
  // Zero selects documents without a sub-register and does not mean all of them. E1 has 1 and E2
  // has 2, so the list is empty.
  podstawy::Ewidencje::PokazNumerEwidencji = 0;
  d.setInputFocus();
  EXPECT_TRUE(numery().empty());
}

// The tax book's numbering, a recording stand-in: the months built in one numbering context.
TEST_P(Dziennik, TaxBookNumbersAreRecomputedOnlyWhenTheBooksChanged) {
  // Declared before the registered class, whose methods write into it by reference. The entries
  // show the order of the calls.
  std::vector<std::string> wywolania;
  platform::ClassRegistrar ksiega{
      platform::ClassDef(std::string(ports::PodatkowaKsiegaPrzychodowIRozchodow::klasa))
          .classMethod(ports::PodatkowaKsiegaPrzychodowIRozchodow::rozpocznijKontekst,
                       [&] { wywolania.push_back("początek"); })
          .classMethod(ports::PodatkowaKsiegaPrzychodowIRozchodow::otworz,
                       [&](Date od, Date, std::optional<int>) {
                         wywolania.push_back(std::to_string(od.month()));
                         // Hands an open table to the caller, which must close it again; the check
                         // of the work area below depends on that.
                         return platform::OtworzZbior("DZIENNIK");
                       })
          .classMethod(ports::PodatkowaKsiegaPrzychodowIRozchodow::zakonczKontekst,
                       [&] { wywolania.push_back("koniec"); })};
  ustawienia().zapisz(platform::ustawienia::PKPIR_NR, true);
  // One renumbering opens one context, so counting "początek" counts the renumberings.
  const auto przeliczenia = [&] { return std::count(wywolania.begin(), wywolania.end(), "początek"); };
  auto& d = dziennik();
  wywolania.clear();  // the class stamp lives for the process: opening may have renumbered once already
  // Remembers the selected work area, to show later that the monthly tables did not leave another
  // one behind.
  const int obszary = platform::Wybrany();
  platform::Clock::set([] {
    return std::chrono::system_clock::time_point(std::chrono::seconds(platform::testing::kTeraz + 60));
  });
  podstawy::FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  d.setInputFocus();
  ASSERT_EQ(przeliczenia(), 1);
  // One start, twelve months and one end make 14 calls. January stands at index 1 and December at
  // index 12, all within a single context.
  EXPECT_EQ(wywolania.size(), 14u);
  EXPECT_EQ(wywolania[1], "1");
  EXPECT_EQ(wywolania[12], "12");
  EXPECT_EQ(wywolania.back(), "koniec");
  EXPECT_EQ(platform::Wybrany(), obszary) << "every month's table closed";
  d.setInputFocus();
  // A second window has no history of its own. It still must not renumber, because the stamp is
  // shared by the class.
  auto drugi = std::make_shared<PlanDziennika>();
  ASSERT_TRUE(drugi->init());
  EXPECT_EQ(przeliczenia(), 1) << "unchanged books: a second journal does not renumber";
  drugi->destroy();
  // The stamp is moved again below, so the lump-sum flag is the only thing that can hold the
  // renumbering back.
  platform::host().Ryczalt = true;
  platform::Clock::set([] {
    return std::chrono::system_clock::time_point(std::chrono::seconds(platform::testing::kTeraz + 90));
  });
  podstawy::FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  d.setInputFocus();
  EXPECT_EQ(przeliczenia(), 1) << "the lump sum keeps no tax-book numbers";
}

// The same with the tax book itself, numbered through the year: a document posted out of its date order
// takes its place in the book's running numbers (PKPIR of the journal) and the later ones move on, when
// the journal refreshes.
TEST_P(Dziennik, RefreshGivesTheTaxBooksNumbersInBookingOrder) {
  ustawienia().zapisz(platform::ustawienia::PKPIR_NR, true);
  // The host settings outlive the test, so the value is kept and put back at the end.
  const int typNumeracji = platform::host().TypNumeracji;
  platform::host().TypNumeracji = 1;
  // Posts a document on the 10th of the given month with its whole amount in K_7, so that it has a
  // line in the tax book to be numbered.
  const auto ksiegowy = [&](const std::string& numer, int miesiac) {
    namespace d = kolumny::DZIENNIK;
    dokument(numer, {{d::UID, "U-" + numer},
                     {d::NAZWA_SKR, "ALFA"},
                     {d::DATA, Date::fromYmd(2024, miesiac, 10)},
                     {d::DZIEN, 10},
                     {d::MIES_KS, miesiac},
                     {d::KSIEGA, 7},
                     {d::K_7, Decimal(100)},
                     {d::BRUTTO, Decimal(100)}});
  };
  // Reads the saved numbers from the table with a query of its own, past the journal's rows.
  // Sorting by document number keeps the output steady whatever the posting order; an entry looks
  // like "A 1=1".
  const auto numeryKsiegi = [&] {
    std::vector<std::string> wynik;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM DZIENNIK WHERE ROK={1} ORDER BY NUMER_DOK", {2024})) {
      while (q.nastepny()) {
        wynik.push_back(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK)) + "=" +
                        platform::FieldN(kolumny::DZIENNIK::PKPIR).toString());
      }
    }
    return wynik;
  };
  ksiegowy("A 1", 1);
  ksiegowy("A 3", 3);
  auto& d = dziennik();
  // Each call needs a later offset than the one before, or the new stamp might equal the old one
  // and the journal would not refresh.
  const auto odswiez = [&](int sekundy) {
    platform::Clock::set([sekundy] {
      return std::chrono::system_clock::time_point(std::chrono::seconds(platform::testing::kTeraz + sekundy));
    });
    podstawy::FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
    d.setInputFocus();
  };
  odswiez(60);
  EXPECT_EQ(numeryKsiegi(), (std::vector<std::string>{"A 1=1", "A 3=2"}));
  // Entered last but dated February, so it takes number 2 and pushes A 3 from 2 to 3.
  ksiegowy("A 2", 2);
  odswiez(120);
  EXPECT_EQ(numeryKsiegi(), (std::vector<std::string>{"A 1=1", "A 2=2", "A 3=3"}));
  EXPECT_EQ(numery().size(), 3u);
  platform::host().TypNumeracji = typNumeracji;
}

// Parameterised tests do not run until they are instantiated; this line runs the whole suite once
// for each backend.
KSIEGI_BOTH_BACKENDS(Dziennik);

}  // namespace
}  // namespace ksiegi::testy
