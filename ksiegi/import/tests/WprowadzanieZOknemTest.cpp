// Entering staged rows with the entry editor shown, on both backends: a scan in a run waits for the
// user in the editor (saved, cancelled, skipped), the run going on from the editor's callbacks; one row
// ("Wybrany") is always shown; a posting run without an account offers the window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "platform/services/FrontEnd.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/Window.h"

namespace ksiegi::testy {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;

constexpr const char* kTytul = "Wprowadzanie zaimportowanego dokumentu";
constexpr const char* kOdRazu = "Czy chcesz od razu zaksięgować dokument?";

// The entry editors shown, in order.
class Edytory : public platform::FrontEnd {
 public:
  void windowOpened(platform::Window& okno) override {
    if (okno.title() == kTytul) otwarte.push_back(&okno);
    FrontEnd::windowOpened(okno);
  }
  std::vector<platform::Window*> otwarte;
};

class WprowadzanieZOknemTest : public FirmaImportu {
 protected:
  static long long wpisy(const std::string& numer) {
    return ile("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {2024, numer});
  }
  static long long wDzienniku(const std::string& numer) {
    return ile("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, numer});
  }
  static long long staged(const std::string& numer) {
    return ile("FROM IMPORT WHERE NUMER_DOK={1}", {numer});
  }
};

// The user's work in the editor shown for the scan of a run of three rows.
TEST_P(WprowadzanieZOknemTest, AScanInARunWaitsForTheEditor) {
  struct Przypadek {
    const char* nazwa;
    const char* przycisk;  // pressed in the editor
    bool przerwij;         // the answer to "stop the run?" at the next row, when asked
    int wprowadzone;
    std::vector<std::string> wImporcie;  // rows left staged (A, B, S)
    std::string reszta;                  // the notice after its first line
  };
  const std::vector<Przypadek> przypadki = {
      {"saved", "OK", false, 3, {}, ""},
      {"cancelled, run goes on", "Anuluj", false, 2, {"S"}, "S2: anulowano w oknie dokumentu"},
      {"cancelled, run stopped",
       "Anuluj",
       true,
       1,
       {"B", "S"},
       "S3: anulowano w oknie dokumentu\nB3: wprowadzanie przerwano"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    wyczyscImport();
    // Each case's own numbers: a document entered once is never staged again.
    const std::string n = std::to_string(&p - przypadki.data() + 1);
    const std::string a = "A" + n, s = "S" + n, b = "B" + n;
    ASSERT_TRUE(stage({.numer = a}));
    ASSERT_TRUE(stage({.numer = s, .ocr = true}));
    ASSERT_TRUE(stage({.numer = b}));
    const long long przed = posted();
    auto edytory = std::make_shared<Edytory>();
    platform::FrontEndScope zakres(edytory);
    ScriptedDialogs dialogi;
    const auto wynik = plan_->wprowadzWszystkie();
    EXPECT_TRUE(wynik.wstrzymany) << "the run waits on the scan's editor";
    EXPECT_EQ(wynik.wprowadzone, 1);
    EXPECT_TRUE(plan_->wprowadzanieWstrzymane());
    ASSERT_EQ(edytory->otwarte.size(), 1U);
    EXPECT_EQ(staged(s), 1) << "the shown row stays until the editor ends it";
    EXPECT_EQ(staged(b), 1) << "the rows after it wait";
    // Saved unposted, among the documents being entered.
    if (std::string(p.przycisk) == "OK") dialogi.expect({DialogKind::Pytanie, kOdRazu, false});
    if (std::string(p.przycisk) == "Anuluj")
      dialogi.expect({DialogKind::Pytanie, "Czy chcesz przerwać wprowadzanie dokumentów?", p.przerwij});
    edytory->otwarte.front()->button(p.przycisk).press();
    EXPECT_FALSE(plan_->wprowadzanieWstrzymane()) << "the run ended";
    std::string notice;
    for (const auto& a : dialogi.asked())
      if (a.request.kind == DialogKind::Powiadomienie) notice = a.request.text;
    const std::string pierwsza = "Wprowadzono dokumentów: " + std::to_string(p.wprowadzone) + ".";
    EXPECT_EQ(notice.substr(0, notice.find('\n')), pierwsza);
    if (!p.reszta.empty()) {
      const std::string reszta = notice.substr(notice.find('\n') + 1);
      EXPECT_EQ(reszta.substr(reszta.find('\n') + 1), p.reszta);
    }
    std::vector<std::string> pozostale;
    for (const std::string& r : {a, b, s})
      if (staged(r) > 0) pozostale.push_back(r.substr(0, 1));
    EXPECT_EQ(pozostale, p.wImporcie);
    // The hidden run posts; the shown editor puts the scan among the documents being entered.
    EXPECT_EQ(wpisy(s), std::string(p.przycisk) == "OK" ? 1 : 0);
    EXPECT_EQ(posted() - przed, p.wprowadzone - (std::string(p.przycisk) == "OK" ? 1 : 0));
    // No row is left claimed.
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.otworz("IMPORT"));
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      EXPECT_TRUE(platform::RecLock());
      platform::RecUnlock();
    }
  }
}

TEST_P(WprowadzanieZOknemTest, OneRowIsEnteredInTheShownEditor) {
  ASSERT_TRUE(stage({.numer = "W/1"}));
  ASSERT_TRUE(stage({.numer = "W/2"}));
  auto edytory = std::make_shared<Edytory>();
  platform::FrontEndScope zakres(edytory);
  ScriptedDialogs dialogi;
  plan_->wybierz();
  platform::GoTop();
  const auto wynik = plan_->wprowadzWybrany();
  EXPECT_EQ(wynik.wprowadzone, 0) << "the user saves it";
  ASSERT_EQ(edytory->otwarte.size(), 1U);
  dialogi.expect({DialogKind::Pytanie, kOdRazu, false});
  edytory->otwarte.front()->button("OK").press();
  EXPECT_EQ(wpisy("W/1"), 1);
  EXPECT_EQ(staged("W/1"), 0);
  EXPECT_EQ(staged("W/2"), 1) << "one row only";
  EXPECT_EQ(wpisy("W/2"), 0);
}

// The row shown in the editor is this window's own claim: entering it again beside the open editor,
// alone or in a run, is refused, and the editor's save enters it once.
TEST_P(WprowadzanieZOknemTest, ARowOpenInTheEditorIsNotEnteredAgain) {
  struct Przypadek {
    const char* nazwa;
    bool wszystkie;
  };
  for (const Przypadek& p : {Przypadek{"the same row again", false}, Przypadek{"a run of all", true}}) {
    SCOPED_TRACE(p.nazwa);
    wyczyscImport();
    const std::string numer = p.wszystkie ? "E/2" : "E/1";
    ASSERT_TRUE(stage({.numer = numer}));
    auto edytory = std::make_shared<Edytory>();
    platform::FrontEndScope zakres(edytory);
    ScriptedDialogs dialogi;
    plan_->wybierz();
    platform::GoTop();
    plan_->wprowadzWybrany();
    ASSERT_EQ(edytory->otwarte.size(), 1U);
    const long long przed = posted();
    plan_->wybierz();
    platform::GoTop();
    const auto wynik = p.wszystkie ? plan_->wprowadzWszystkie() : plan_->wprowadzWybrany();
    EXPECT_EQ(wynik.wprowadzone, 0);
    EXPECT_EQ(wynik.pozostale.size(), 1U);
    for (const auto& r : wynik.pozostale) EXPECT_EQ(r.powod, "dokument jest już otwarty w oknie dokumentu");
    EXPECT_EQ(edytory->otwarte.size(), 1U) << "no second editor";
    EXPECT_EQ(posted(), przed) << "nothing posted beside the open editor";
    EXPECT_EQ(staged(numer), 1);
    dialogi.expect({DialogKind::Pytanie, kOdRazu, false});
    edytory->otwarte.front()->button("OK").press();
    EXPECT_EQ(wpisy(numer), 1);
    EXPECT_EQ(staged(numer), 0);
  }
}

TEST_P(WprowadzanieZOknemTest, APostingRunWithoutAnAccountOffersTheWindow) {
  struct Przypadek {
    bool tak;
    size_t edytorow;
    long long wImporcie;
  };
  for (const Przypadek& p : {Przypadek{false, 0, 1}, Przypadek{true, 1, 0}}) {
    SCOPED_TRACE(p.tak ? "yes" : "no");
    wyczyscImport();
    const std::string numer = p.tak ? "K/1" : "K/2";
    ASSERT_TRUE(stage({.numer = numer, .konto = 0}));
    auto edytory = std::make_shared<Edytory>();
    platform::FrontEndScope zakres(edytory);
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "(poprzez okno wprowadzenia dokumentu)?", p.tak}});
    plan_->wprowadzWszystkie();
    ASSERT_EQ(edytory->otwarte.size(), p.edytorow);
    if (p.tak) {
      // The user gives the account the import could not find.
      auto* edytor = dynamic_cast<platform::OknoEdycji*>(edytory->otwarte.front());
      ASSERT_NE(edytor, nullptr);
      ports::EdycjaWpisu::ustawKonto(*edytor, Value(201));
      dialogi.expect({DialogKind::Pytanie, kOdRazu, false});
      edytory->otwarte.front()->button("OK").press();
    }
    EXPECT_EQ(staged(numer), p.wImporcie);
    EXPECT_EQ(wDzienniku(numer), 0);
    EXPECT_EQ(wpisy(numer), p.tak ? 1 : 0);
  }
}

KSIEGI_BOTH_BACKENDS(WprowadzanieZOknemTest);

}  // namespace
}  // namespace ksiegi::testy
