// Taking staged rows out without entering them, on both backends: the portal's documents skipped with
// their notes, a clearing that removes every row whatever the filter shows and tells the portal, and a
// row open in its entry editor kept from removals, mass edits and the ends of other rows until the
// editor ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "ksiegi/import/KlientPortalu.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/services/FrontEnd.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Window.h"

namespace ksiegi::testy {
namespace {

namespace k = kolumny::IMPORT;
using platform::DialogKind;
using platform::ScriptedDialogs;

constexpr const char* kPomin = "Zmiana statusu na \"Nie podlegający księgowaniu\"";

// The portal: what it was told.
class PortalZapisujacy : public KlientPortalu {
 public:
  bool jestZalogowany() override { return true; }
  std::string GetDocuments(platform::Date, platform::Date) override { return {}; }
  std::string GetLedgerEntries() override { return {}; }
  bool usunDokument(long long uid) override {
    usuniete.push_back(uid);
    return true;
  }
  bool oznaczNiePodlegajacyKsiegowaniu(long long uid, const std::string& notatki) override {
    pominiete.emplace_back(uid, notatki);
    return true;
  }
  bool GetBinaryData(const std::string&, const std::string&) override { return false; }
  std::vector<long long> usuniete;
  std::vector<std::pair<long long, std::string>> pominiete;
};

// The entry editors shown, in order.
class Edytory : public platform::FrontEnd {
 public:
  void windowOpened(platform::Window& okno) override {
    if (okno.title() == "Wprowadzanie zaimportowanego dokumentu") otwarte.push_back(&okno);
    FrontEnd::windowOpened(okno);
  }
  std::vector<platform::Window*> otwarte;
};

class UsuwanieWierszyImportuTest : public FirmaImportu {
 protected:
  void SetUp() override {
    FirmaImportu::SetUp();
    if (IsSkipped()) return;
    portal_ = std::make_shared<PortalZapisujacy>();
    KlientPortalu::ustaw(portal_);
  }
  void TearDown() override {
    KlientPortalu::ustaw(nullptr);
    FirmaImportu::TearDown();
  }
  // A staged row as the portal gave it.
  static void zPortalu(const std::string& numer, int uid, const std::string& notatki = {}) {
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {numer}));
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut(k::UID_SYNC, Value(uid));
    if (!notatki.empty()) platform::FieldPut(k::NOTATKI, Value(notatki));
    platform::RecUnlock();
  }
  static long long wImporcie(const std::string& numer) {
    return ile("FROM IMPORT WHERE NUMER_DOK={1}", {numer});
  }
  static std::string pole(const std::string& numer, const platform::Column& kolumna) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {numer})) return "(brak)";
    return platform::AllTrim(platform::FieldC(kolumna));
  }
  // The window's row of that number made current.
  void naWierszu(const std::string& numer) {
    plan_->wybierz();
    for (platform::GoTop(); !platform::Eof(); platform::Skip())
      if (platform::AllTrim(platform::FieldC(k::NUMER_DOK)) == numer) return;
    ADD_FAILURE() << "no row " << numer;
  }
  // The row's editor shown, as "Wybrany" shows it.
  platform::Window* otworzEdytor(const std::string& numer) {
    auto edytory = std::make_shared<Edytory>();
    platform::FrontEndScope zakres(edytory);
    ScriptedDialogs dialogi;
    naWierszu(numer);
    plan_->wprowadzWybrany();
    return edytory->otwarte.size() == 1 ? edytory->otwarte.front() : nullptr;
  }
  // Whether another process can claim the row now.
  static bool innyZablokuje(const std::string& numer) {
    platform::testing::ChildProcess inny([numer](platform::testing::ChildLink&) {
      platform::KontekstZbioru q;
      if (!q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {numer})) return 2;
      if (!platform::RecLock()) return 0;
      platform::RecUnlock();
      return 1;
    });
    return inny.wait() == 1;
  }
  std::shared_ptr<PortalZapisujacy> portal_;
};

// The notes the skip offers are the row's: left as they are, the portal gets them.
TEST_P(UsuwanieWierszyImportuTest, SkippingAPortalDocumentSendsItsNotes) {
  ASSERT_TRUE(stage({.numer = "P/1"}));
  zPortalu("P/1", 41, "Faktura wystawiona dwukrotnie");
  auto okna = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(okna);
  okna->then(kPomin, [](platform::Window& w) { w.button("OK").press(); });
  ScriptedDialogs dialogi;
  naWierszu("P/1");
  EXPECT_TRUE(plan_->pomin());
  EXPECT_TRUE(okna->finished());
  ASSERT_EQ(portal_->pominiete.size(), 1U);
  EXPECT_EQ(portal_->pominiete.front().first, 41);
  EXPECT_EQ(portal_->pominiete.front().second, "Faktura wystawiona dwukrotnie");
  EXPECT_EQ(wImporcie("P/1"), 0);
}

// "Wyczyść" asks to remove all staged rows: the rows the filter hides go too, and the portal is told of
// each of its own.
TEST_P(UsuwanieWierszyImportuTest, ClearingRemovesEveryRowAndTellsThePortal) {
  ASSERT_TRUE(stage({.numer = "C/1"}));
  ASSERT_TRUE(stage({.numer = "C/2", .kontrahent = "KOWALSKI"}));
  ASSERT_TRUE(stage({.numer = "C/3"}));
  zPortalu("C/1", 11);
  zPortalu("C/2", 12);
  std::vector<bool> z(PlanImportowania::kKryteria, false);
  std::vector<Value> f = PlanImportowania::filtrPoczatkowy();
  z[5] = true;
  f[5] = Value("NOWAK");
  plan_->aktualizujFiltr(z, f);
  {
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "usunąć wszystkie importowane dokument?", true}});
    EXPECT_EQ(plan_->wyczysc(), 3);
  }
  EXPECT_EQ(staged(), 0);
  std::vector<long long> usuniete = portal_->usuniete;
  std::sort(usuniete.begin(), usuniete.end());
  EXPECT_EQ(usuniete, (std::vector<long long>{11, 12}));
  EXPECT_EQ(plan_->Zaznacznik, z) << "the window's filter stays";
}

// A row open in its editor is not taken out beside it: cancelled there, the document would be neither
// staged nor in the books.
TEST_P(UsuwanieWierszyImportuTest, ARowOpenInTheEditorIsNotTakenOut) {
  struct Przypadek {
    const char* nazwa;
    std::function<void(PlanImportowania&)> co;
    std::vector<ScriptedDialogs::Step> dialogi;
    std::string odmowa;
  };
  const std::vector<Przypadek> przypadki = {
      {"removed",
       [](PlanImportowania& p) { EXPECT_FALSE(p.usun(true)); },
       {},
       "Nie można usunąć importowanego dokumentu E/1: jest otwarty w oknie dokumentu."},
      {"skipped",
       [](PlanImportowania& p) { EXPECT_FALSE(p.pomin()); },
       {},
       "Nie można zmienić statusu importowanego dokumentu E/2: jest otwarty w oknie dokumentu."},
      {"cleared",
       [](PlanImportowania& p) { EXPECT_EQ(p.wyczysc(), 0); },
       {{DialogKind::Pytanie, "usunąć wszystkie importowane dokument?", true}},
       "Nie można usunąć importowanego dokumentu E/3: jest otwarty w oknie dokumentu. W importowanych "
       "dokumentach pozostało 1 dok."},
  };
  int uid = 70;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    wyczyscImport();
    const std::string numer = "E/" + std::to_string(&p - przypadki.data() + 1);
    ASSERT_TRUE(stage({.numer = numer}));
    zPortalu(numer, ++uid);
    platform::Window* edytor = otworzEdytor(numer);
    ASSERT_NE(edytor, nullptr);
    {
      auto okna = std::make_shared<platform::ModalScript>();
      platform::FrontEndScope zakres(okna);
      ScriptedDialogs dialogi(p.dialogi);
      naWierszu(numer);
      p.co(*plan_);
      EXPECT_TRUE(okna->seen().empty()) << "no window offered";
      std::string odmowa;
      for (const auto& a : dialogi.asked())
        if (a.request.kind == DialogKind::Niepowodzenie) odmowa = a.request.text;
      EXPECT_EQ(odmowa, p.odmowa);
    }
    EXPECT_EQ(wImporcie(numer), 1);
    EXPECT_TRUE(portal_->usuniete.empty());
    EXPECT_TRUE(portal_->pominiete.empty());
    {
      ScriptedDialogs dialogi;
      edytor->button("Anuluj").press();
    }
    EXPECT_EQ(wImporcie(numer), 1) << "cancelled in the editor, the document stays staged";
  }
}

// A mass edit passes over a row open in its editor and keeps the editor's claim on it: no other user
// enters the document meanwhile.
TEST_P(UsuwanieWierszyImportuTest, AMassEditKeepsTheEditorsRow) {
  auto okno = std::make_shared<PlanImportowania>();
  ASSERT_TRUE(okno->init());
  plan_ = okno;
  ASSERT_TRUE(stage({.numer = "M/1"}));
  ASSERT_TRUE(stage({.numer = "M/2"}));
  ASSERT_NE(otworzEdytor("M/1"), nullptr);
  ASSERT_FALSE(innyZablokuje("M/1")) << "the editor claims its row";
  okno->Przegladarka->clearMarks();
  okno->wybierz();
  for (platform::GoTop(); !platform::Eof(); platform::Skip())
    okno->Przegladarka->mark(platform::RecNo(), true);
  {
    auto okna = std::make_shared<platform::ModalScript>();
    platform::FrontEndScope zakres(okna);
    okna->then("Zmiana masowa wybranych parametrów", [](platform::Window& w) {
      w.fieldBeside("Opis zdarzenia gosp.").type("Paliwo");
      w.button("OK").press();
    });
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "zapisać wybrane parametry", true},
         {DialogKind::Niepowodzenie, "Nie zmieniono 1 dok.: są otwarte w oknie dokumentu."}});
    EXPECT_TRUE(okno->edytujWybraneParametry());
  }
  EXPECT_EQ(pole("M/1", k::OPIS), "") << "the editor's row is left to the editor";
  EXPECT_EQ(pole("M/2", k::OPIS), "Paliwo");
  EXPECT_FALSE(innyZablokuje("M/1")) << "the editor still claims its row";
  okno->destroy();
}

// Two rows open in their editors: whatever ends one of them, or leaves a third row beside them, lets go
// of that row alone, and the other editor keeps its claim.
TEST_P(UsuwanieWierszyImportuTest, EndingOneEditorKeepsTheOthersClaim) {
  struct Przypadek {
    const char* nazwa;
    const char* przycisk;  // pressed in the first editor; none: a third row entered and left instead
    std::vector<ScriptedDialogs::Step> dialogi;
    long long pierwszyWImporcie;
  };
  const std::vector<Przypadek> przypadki = {
      {"saved", "OK", {{DialogKind::Pytanie, "Czy chcesz od razu zaksięgować dokument?", false}}, 0},
      {"cancelled", "Anuluj", {}, 1},
      {"skipped", "Pomiń", {{DialogKind::Pytanie, "Czy chcesz pominąć dokument?", true}}, 0},
      {"deleted", "Usuń", {{DialogKind::Pytanie, "Czy chcesz usunąć dokument?", true}}, 0},
      {"a third row left without an account",
       nullptr,
       {{DialogKind::Pytanie, "Czy mimo to chcesz wprowadzić dokument?", false}},
       1},
  };
  int uid = 80;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    wyczyscImport();
    const std::string n = std::to_string(&p - przypadki.data() + 1);
    const std::string pierwszy = "A/" + n, drugi = "B/" + n, trzeci = "C/" + n;
    ASSERT_TRUE(stage({.numer = pierwszy, .ocr = true}));
    ASSERT_TRUE(stage({.numer = drugi}));
    ASSERT_TRUE(stage({.numer = trzeci, .konto = 0}));
    zPortalu(pierwszy, ++uid);
    platform::Window* edytor = otworzEdytor(pierwszy);
    ASSERT_NE(edytor, nullptr);
    platform::Window* inny = otworzEdytor(drugi);
    ASSERT_NE(inny, nullptr);
    {
      auto okna = std::make_shared<platform::ModalScript>();
      platform::FrontEndScope zakres(okna);
      okna->then(kPomin, [](platform::Window& w) { w.button("OK").press(); });
      ScriptedDialogs dialogi(p.dialogi);
      if (p.przycisk) {
        edytor->button(p.przycisk).press();
      } else {
        naWierszu(trzeci);
        EXPECT_EQ(plan_->wprowadzWybrany().wprowadzone, 0);
      }
    }
    EXPECT_EQ(wImporcie(pierwszy), p.pierwszyWImporcie);
    if (p.pierwszyWImporcie > 0 && p.przycisk) {
      EXPECT_TRUE(innyZablokuje(pierwszy)) << "its own claim goes";
    }
    EXPECT_FALSE(innyZablokuje(drugi)) << "the other editor still claims its row";
    EXPECT_EQ(wImporcie(drugi), 1);
    {
      ScriptedDialogs dialogi;
      if (!p.przycisk) edytor->button("Anuluj").press();
      inny->button("Anuluj").press();
    }
    EXPECT_TRUE(innyZablokuje(drugi)) << "cancelled, its row is free";
  }
}

KSIEGI_BOTH_BACKENDS(UsuwanieWierszyImportuTest);

}  // namespace
}  // namespace ksiegi::testy
