// The way from an accounting document to its stock document: nothing found, one shown at once, several
// offered in the chooser, on both backends. The invoice list the document opens in is a stand-in here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/PlanFaktur.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Przegladarka.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/WyszukajDokumentMagazynowy.h"
#include "podstawy/stock/tests/OknaMagazynu.h"

namespace podstawy {
namespace {

using platform::DialogKind;
using platform::Value;
using platform::Window;

// Registered at namespace scope so that it is in place before a test body runs. The creator builds
// a new list over OBROTYD for each request, keyed on the FAKTURA column, and the document the
// search opens is looked for there.
const platform::ClassRegistrar kPlanFaktur{
    platform::ClassDef(platform::ports::PlanFaktur::klasa).creates(platform::ports::PlanFaktur::nowy, [] {
      return std::make_shared<testy::ListaTestowa>(platform::ports::PlanFaktur::klasa, "Faktury", "OBROTYD",
                                                   kolumny::OBROTYD::FAKTURA, "Faktura");
    })};

// The tests read two inherited members: skrypt_, which answers modal windows and records those
// seen, and pokazany(), which gives the document shown or an empty optional.
class WyszukajDokumentMagazynowyTest : public testy::OknaMagazynuTest {
 protected:
  // Answers the new row's identifier, which the tests compare with pokazany() and hand to wybierz.
  // The number is also the day of March in the invoice date, so it must stay within 1 to 31:
  // number 2 gives 2024-03-02.
  long long dokument(const char* symbol, int numer, const char* faktura, const char* kontrahent,
                     const char* wartosc) {
    return platform::testing::DopiszWiersz(
        "OBROTYD", {{kolumny::OBROTYD::ROK, 2024},
                    {kolumny::OBROTYD::SYMBOL, symbol},
                    {kolumny::OBROTYD::MIESIAC, 3},
                    {kolumny::OBROTYD::NUMER, numer},
                    {kolumny::OBROTYD::FAKTURA, faktura},
                    {kolumny::OBROTYD::NAZWA_SKR, kontrahent},
                    {kolumny::OBROTYD::DATA_FAKT, platform::Date::fromYmd(2024, 3, numer)},
                    {kolumny::OBROTYD::WARTOSC_F, platform::Decimal::parse(wartosc)}});
  }
  // Leaves the journal open and selected on a new row with the number, as the journal's list does.
  void wierszDziennika(const char* numer) {
    platform::testing::DopiszWierszBiezacy(
        "DZIENNIK", {{kolumny::OBROTYD::ROK, 2024}, {kolumny::DZIENNIK::NUMER_DOK, numer}});
  }
};

TEST_P(WyszukajDokumentMagazynowyTest, NothingFoundIsAFailureAndOpensNoWindow) {
  // The WZ has no invoice number: a journal row without a number must not take it for its own.
  dokument("WZ ", 4, "", "Odbiorca", "10");
  // An unknown number, an empty one and one of blanks only. The last two are the ones that could
  // match the WZ above, whose FAKTURA is empty.
  for (const char* numer : {"FA 99/2024", "", "   "}) {
    SCOPED_TRACE(numer);
    wierszDziennika(numer);
    platform::ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, std::string(WyszukajDokumentMagazynowy::kNieZnaleziono)}});
    dialogi.strict();
    // Taken after the journal row is made, so the check below proves that a failed search leaves
    // the journal selected.
    const int obszar = platform::Wybrany();
    EXPECT_FALSE(WyszukajDokumentMagazynowy().wyszukaj());
    EXPECT_EQ(platform::Wybrany(), obszar);
    EXPECT_FALSE(pokazany().has_value());
    // Closes the journal this pass opened. After the last pass no table is left selected, which
    // the call by name below depends on.
    platform::ZamknijZbior();
  }
  // No table selected at all: the same answer, by name as the journal calls it.
  platform::ScriptedDialogs dialogi(
      {{DialogKind::Niepowodzenie, std::string(WyszukajDokumentMagazynowy::kNieZnaleziono)}});
  EXPECT_EQ(platform::ClassRegistry::callClassMethod("WyszukajDokumentMagazynowy", "wyszukaj"), Value(false));
  EXPECT_TRUE(skrypt_->seen().empty());
}

TEST_P(WyszukajDokumentMagazynowyTest, OneFoundIsShownWithoutAChooser) {
  dokument("FA ", 1, "FA 7/2024", "Inny", "50");
  // The row for FA 7/2024 comes first in the table, so a search that simply took the first
  // document would show the wrong one.
  const long long fa = dokument("FA ", 2, "FA 12/2024", "Kowalski", "1230");
  wierszDziennika("FA 12/2024");
  platform::ScriptedDialogs dialogi;
  dialogi.strict();
  EXPECT_EQ(platform::ClassRegistry::callClassMethod("WyszukajDokumentMagazynowy", "wyszukaj"), Value(true));
  EXPECT_EQ(pokazany(), fa);
  EXPECT_TRUE(skrypt_->seen().empty()) << "no chooser for a single document";
}

TEST_P(WyszukajDokumentMagazynowyTest, SeveralAreOfferedInTheChooser) {
  // The same invoice kept once with its symbol and once without it, indented.
  const long long zSymbolem = dokument("FA ", 1, "FA 12/2024", "Kowalski", "1230");
  const long long bezSymbolu = dokument("FA ", 2, "  12/2024", "Nowak", "615.5");
  // Pairs what the user does in the chooser with the document expected afterwards; nullopt means
  // that none may open.
  struct Przypadek {
    const char* nazwa;
    std::function<void(platform::Przegladarka&, Window&)> wybor;
    std::optional<long long> pokazany;
  };
  // The chooser opens on its first row, so OK alone takes zSymbolem, and one step down reaches
  // bezSymbolu.
  const Przypadek przypadki[] = {
      {"OK na pierwszym", [](platform::Przegladarka&, Window& w) { w.button("OK").press(); }, zSymbolem},
      {"OK na drugim",
       [](platform::Przegladarka& p, Window& w) {
         p.down();
         w.button("OK").press();
       },
       bezSymbolu},
      {"Enter na drugim",
       [](platform::Przegladarka& p, Window&) {
         p.down();
         p.select();
       },
       bezSymbolu},
      {"Anuluj", [](platform::Przegladarka&, Window& w) { w.button("Anuluj").press(); }, std::nullopt},
  };
  wierszDziennika("FA 12/2024");
  const int dziennik = platform::Wybrany();
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    // The search starts from the selected table's current row, so each pass goes back to the
    // journal whatever the previous one left selected.
    platform::Wybierz(dziennik);
    std::vector<std::vector<Value>> wiersze;
    // Queued before the search because the chooser is answered while wyszukaj is still running.
    // The captured references stay valid, as the call ends within the same pass.
    skrypt_->then(std::string(WyszukajDokumentMagazynowy::kTytulWyboru), [&](Window& w) {
      auto* lista = testy::przegladarka(w);
      // A failed ASSERT here leaves only the lambda, not the test. The rows then stay empty and
      // the size check after the search stops the test before it indexes them.
      ASSERT_NE(lista, nullptr);
      // Copied before the choice is made, since choosing ends the window and the cells are checked
      // only later.
      wiersze = lista->cells();
      p.wybor(*lista, w);
    });
    platform::ScriptedDialogs dialogi;
    dialogi.strict();
    // True for Anuluj as well: the answer says that documents were found, not that one was opened.
    EXPECT_TRUE(WyszukajDokumentMagazynowy().wyszukaj());
    EXPECT_TRUE(skrypt_->finished());
    EXPECT_EQ(pokazany(), p.pokazany);
    ASSERT_EQ(wiersze.size(), 2u);
    EXPECT_EQ(wiersze[0][0].toText().substr(0, 8), "Kowalski");
    EXPECT_EQ(wiersze[0][3], Value(platform::Date::fromYmd(2024, 3, 1)));
    EXPECT_EQ(wiersze[0][4], Value(platform::Decimal(1230)));
    EXPECT_EQ(wiersze[1][0].toText().substr(0, 5), "Nowak");
    EXPECT_EQ(wiersze[1][4], Value(platform::Decimal::parse("615.5")));
    // Without this the document opened in one pass would still be there in the next, and the
    // Anuluj case, which follows one that shows bezSymbolu, could not expect an empty pokazany().
    platform::GOkno().closeAll();
  }
}

TEST_P(WyszukajDokumentMagazynowyTest, ChooserByNameLeavesOutADeletedDocument) {
  const long long pierwszy = dokument("FA ", 1, "FA 1/2024", "Kowalski", "10");
  const long long drugi = dokument("FA ", 2, "FA 2/2024", "Nowak", "20");
  size_t wierszy = 0;
  skrypt_->then(std::string(WyszukajDokumentMagazynowy::kTytulWyboru), [&](Window& w) {
    auto* lista = testy::przegladarka(w);
    ASSERT_NE(lista, nullptr);
    wierszy = lista->aArray.size();
    lista->down();
    w.button("OK").press();
  });
  // The middle identifier has no row in OBROTYD. Three positions go in and two rows are offered,
  // so one step down lands on row index 1, which must lead to the position at index 2, drugi.
  const platform::Array pozycje{platform::Array{"OBROTYD", pierwszy}, platform::Array{"OBROTYD", 999999},
                                platform::Array{"OBROTYD", drugi}};
  platform::ClassRegistry::callClassMethod("WyszukajDokumentMagazynowy", "wybierz", {Value(pozycje)});
  EXPECT_EQ(wierszy, 2u);
  EXPECT_EQ(pokazany(), drugi) << "the second row stands for the second document found, not the missing one";
}

TEST_P(WyszukajDokumentMagazynowyTest, NoChooserWithoutARowToChoose) {
  platform::ScriptedDialogs dialogi(
      {{DialogKind::Niepowodzenie, std::string(WyszukajDokumentMagazynowy::kNieZnaleziono)}});
  dialogi.strict();
  // The table has neither identifier, so the list to offer is empty; the user gets the same
  // failure message as for a search without a match, and no window.
  WyszukajDokumentMagazynowy().wybierz({{"OBROTYD", 999998}, {"OBROTYD", 999999}});
  EXPECT_TRUE(skrypt_->seen().empty());
  EXPECT_FALSE(pokazany().has_value());
}

// The TEST_P bodies run only once the suite is instantiated; this does it for both backends.
KSIEGI_BOTH_BACKENDS(WyszukajDokumentMagazynowyTest);

}  // namespace
}  // namespace podstawy
