// One staged row put into the books through the editor's setters, on both backends: a stock document
// (TYP 1) by its own sequence, the additional VAT marks as the type's option takes them, a scan that
// found no party's tax number told beside the shown editor, and a row of no known kind refused.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "ksiegi/options/OpcjeWpisuTypu.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/services/FrontEnd.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Window.h"

namespace ksiegi::testy {
namespace {

namespace k = kolumny::IMPORT;
using platform::DialogKind;
using platform::ScriptedDialogs;

// Every window shown, in order.
class Okna : public platform::FrontEnd {
 public:
  // Records the window before handing it on, so the base class still does its own part of the
  // showing.
  void windowOpened(platform::Window& okno) override {
    otwarte.push_back(&okno);
    FrontEnd::windowOpened(okno);
  }
  // Gives the earliest shown window with exactly this title, or null when none was shown, so
  // callers assert on the result before using it.
  platform::Window* pierwsze(const std::string& tytul) const {
    for (auto* o : otwarte)
      if (o->title() == tytul) return o;
    return nullptr;
  }
  // Plain pointers that own nothing; a window destroyed later leaves its entry here dangling.
  std::vector<platform::Window*> otwarte;
};

class WprowadzanieDokumentuTest : public FirmaImportu {
 protected:
  // The staged row of that number changed as a reader that knows more would have staged it.
  static void zmien(const std::string& numer,
                    const std::vector<std::pair<const platform::Column*, Value>>& pola) {
    // The query makes the found row current. RecLock and FieldPut name no row, so they act on
    // whatever this context selected.
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {numer}));
    // The lock comes before the writes and is released after the last of them. A failed ASSERT
    // returns from this helper only; the calling test runs on with the failure recorded.
    ASSERT_TRUE(platform::RecLock());
    for (const auto& [c, w] : pola) platform::FieldPut(*c, w);
    platform::RecUnlock();
  }
  // A field of the posted document of that number; NIL when none is posted.
  static Value wDzienniku(const std::string& numer, const std::string& pole) {
    // The year is fixed at 2024, so a document posted under another year counts as not posted.
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, numer})) return {};
    return platform::FieldGet(pole);
  }
};

TEST_P(WprowadzanieDokumentuTest, AStockDocumentIsPostedFromItsOwnHeader) {
  struct Przypadek {
    const char* nazwa;
    std::string waluta;
    Decimal kurs;
    bool wprowadzony;
    Decimal netto;  // NETTO22 posted
    std::string powod;
  };
  // The expected net follows from the rate: 100 in euro at 4.3 is posted as 430, while 100 in
  // złoty needs no rate and stays 100. The third case has the same currency but an empty rate, and
  // must be refused with a reason instead of posted as 100.
  const std::vector<Przypadek> przypadki = {
      {"in złoty", "PLN", Decimal(), true, d("100"), ""},
      {"in euro, converted at its rate", "EUR", d("4.3"), true, d("430"), ""},
      {"in euro without a rate", "EUR", Decimal(), false, Decimal(), "brak kursu waluty EUR"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    // The number comes from the case's position in the vector, FM/1 to FM/3. This works only
    // because p is a reference into przypadki; a copy would have an unrelated address.
    const std::string numer = "FM/" + std::to_string(&p - przypadki.data() + 1);
    ASSERT_TRUE(stage({.numer = numer, .waluta = p.waluta, .kurs = p.kurs}));
    // Turns the staged row into a stock document. DATA_OTRZ is 8 March, two days before the DATA
    // expected below, so a posting that took its date from this field would fail.
    zmien(numer, {{&k::TYP, Value(1)},
                  {&k::SYMBOL, Value("FA")},
                  {&k::NUMER_D2, Value("MAG/" + numer)},
                  {&k::LFAKT, Value(true)},
                  {&k::DATA_OTRZ, Value(Date::fromYmd(2024, 3, 8))},
                  {&k::NOTATKI, Value("z magazynu")}});
    ScriptedDialogs dialogi;
    const auto wynik = plan_->wprowadzWszystkie();
    EXPECT_EQ(wynik.wprowadzone, p.wprowadzony ? 1 : 0);
    if (p.wprowadzony) {
      EXPECT_EQ(wDzienniku(numer, "NETTO22").toNumber(), p.netto);
      EXPECT_EQ(wDzienniku(numer, "NAZWA_SKR").toText().substr(0, 5), "NOWAK");
      EXPECT_EQ(wDzienniku(numer, "DATA").toDate(), Date::fromYmd(2024, 3, 10)) << "the invoice's date";
      EXPECT_EQ(platform::AllTrim(wDzienniku(numer, "NOTATKI").toText()), "z magazynu");
      EXPECT_EQ(wDzienniku(numer, "REJESTR").toNumber(), Decimal(1)) << "the row's own register";
      EXPECT_EQ(platform::AllTrim(wDzienniku(numer, "WALUTA").toText()), "") << "converted into złoty";
      EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {numer}), 0);
    } else {
      // Asserted, not just expected, because the next line indexes the first element.
      ASSERT_EQ(wynik.pozostale.size(), 1U);
      EXPECT_EQ(wynik.pozostale[0].powod, p.powod);
      EXPECT_TRUE(wDzienniku(numer, "NETTO22").isNil()) << "foreign amounts never enter as złoty";
      EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {numer}), 1);
    }
    // Each case enters all staged rows, so one left behind would be counted in the next case's
    // result.
    wyczyscImport();
  }
}

TEST_P(WprowadzanieDokumentuTest, ARowOfNoKnownKindStaysStaged) {
  ASSERT_TRUE(stage({.numer = "X/1"}));
  // The first test enters a row with TYP 1; 2 is a value the import refuses, and the number itself
  // appears in the reason.
  zmien("X/1", {{&k::TYP, Value(2)}});
  ScriptedDialogs dialogi;
  const auto wynik = plan_->wprowadzWszystkie();
  EXPECT_EQ(wynik.wprowadzone, 0);
  ASSERT_EQ(wynik.pozostale.size(), 1U);
  EXPECT_EQ(wynik.pozostale[0].powod, "nieznany rodzaj dokumentu (2)");
  EXPECT_EQ(staged(), 1);
  EXPECT_EQ(posted(), 0);
}

// Calls the preparation of marks directly for each option, then enters both rows to see that the
// marks reach the posted documents.
TEST_P(WprowadzanieDokumentuTest, TheRowsVatMarksFollowTheTypesOption) {
  ASSERT_TRUE(stage({.numer = "M/0"}));
  ASSERT_TRUE(stage({.numer = "M/1"}));
  zmien("M/1", {{&k::GTU_06, Value(true)}, {&k::TP, Value(true)}, {&k::KAS_VAT, Value(true)}});
  using Lista = std::optional<std::vector<std::string>>;
  const Lista oba = std::vector<std::string>{"GTU_06", "TP", "KAS_VAT"};
  // An empty list is not the same as no list: a row without marks gives this one, while "z konta
  // ksiegowego" gives nullopt.
  const Lista zadne = std::vector<std::string>{};
  struct Przypadek {
    const char* numer;
    const char* opcja;
    // The flag goes in by reference and may be overwritten, so each case gives its value before
    // the call and the one expected after it.
    bool zKontaPrzed;
    Lista oznaczenia;
    bool zKonta;
  };
  // "z dokumentu" turns the flag off and the other two named options turn it on, whatever the row
  // holds. An empty option leaves it alone, which is why that option is tried with both starting
  // values: true stays true and false stays false.
  const std::vector<Przypadek> przypadki = {
      {"M/1", "z dokumentu", true, oba, false},
      {"M/1", "automatyczne", false, oba, true},
      {"M/1", "z konta ksiegowego", false, {}, true},
      {"M/1", "", true, oba, true},
      {"M/1", "", false, oba, false},
      {"M/0", "z dokumentu", true, zadne, false},
      {"M/0", "automatyczne", true, zadne, true},
      {"M/0", "z konta ksiegowego", true, {}, true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.numer) + " " + p.opcja);
    OpcjeWpisuTypu typu;
    typu.cOznaczenieVATZKontaKsiegowego = p.opcja;
    // The function under test receives no row, only the options and the flag, so the row to read
    // has to be current when it is called.
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {p.numer}));
    bool zKonta = p.zKontaPrzed;
    EXPECT_EQ(PlanImportowania::PrzygotujOznaczeniaDodatkoweVAT(typu, zKonta), p.oznaczenia);
    EXPECT_EQ(zKonta, p.zKonta);
  }
  // Entered, the document carries the row's marks.
  plan_->oOpcjeWpisu.oPrzychod.cOznaczenieVATZKontaKsiegowego = "z dokumentu";
  ScriptedDialogs dialogi;
  EXPECT_EQ(plan_->wprowadzWszystkie().wprowadzone, 2);
  EXPECT_TRUE(wDzienniku("M/1", "GTU_06").toLogical());
  EXPECT_TRUE(wDzienniku("M/1", "KAS_VAT").toLogical());
  EXPECT_FALSE(wDzienniku("M/0", "GTU_06").toLogical());
}

TEST_P(WprowadzanieDokumentuTest, AScanWithoutAPartysTaxNumberIsToldBesideTheEditor) {
  ASSERT_TRUE(stage({.numer = "B/1"}));
  zmien("B/1", {{&k::NOTATKI, Value("Brak NIP ")}});
  auto okna = std::make_shared<Okna>();
  // The recording front end must be in place before the row is entered, since windows are noted
  // only as they open.
  platform::FrontEndScope zakres(okna);
  ScriptedDialogs dialogi;
  plan_->wybierz();
  // B/1 is the only row staged here, so the first row is the one to enter.
  platform::GoTop();
  plan_->wprowadzWybrany();
  auto* edytor = okna->pierwsze("Wprowadzanie zaimportowanego dokumentu");
  auto* uwaga = okna->pierwsze("Uwaga");
  ASSERT_NE(edytor, nullptr);
  ASSERT_NE(uwaga, nullptr);
  std::vector<std::string> napisy;
  // Collects every child's caption, so an additional label in the notice would fail the comparison
  // too.
  for (const auto& c : uwaga->drawingArea().children()) napisy.push_back(c->caption());
  EXPECT_EQ(napisy,
            std::vector<std::string>{"W dokumencie nie odnaleziono numeru NIP 5260250274. Proszę sprawdzić "
                                     "czy jest to dokument kontrahenta oraz sprawdzić dane kontrahenta."});
  // The answer is queued before OK is pressed, because the question is asked while the press is
  // being handled.
  dialogi.expect({DialogKind::Pytanie, "Czy chcesz od razu zaksięgować dokument?", true});
  edytor->button("OK").press();
  EXPECT_FALSE(uwaga->isOpen()) << "the notice goes with the editor";
  EXPECT_EQ(platform::AllTrim(wDzienniku("B/1", "NOTATKI").toText()), "") << "the words are no notes";
}

KSIEGI_BOTH_BACKENDS(WprowadzanieDokumentuTest);

}  // namespace
}  // namespace ksiegi::testy
