// Whether an imported document is a cost document, on both backends: the register decides before the
// column, the document's own values before the account's from the chart of accounts, a lump-sum
// company is never decided by a column, an account missing from the chart decides nothing.
#include <gtest/gtest.h>

#include <optional>

#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/testing/FirmaTestowa.h"

namespace ksiegi {
namespace {

using platform::testing::DopiszWiersz;

// Runs one table of cases through CzyKoszt. The test first writes a few accounts into the chart,
// then for each case sets the company's flags and the two import switches, and compares the
// answer. The accounts are shared by the cases, while flags and options are set anew for each. The
// last line runs the whole test once per backend.
enum class Ksiegi { PKPiR, Ryczalt, PowrotNaPKPiR };

// The rows are filled by position, so the order of the fields matters: account, column and
// register come before the default and the expected answer.
struct Przypadek {
  const char* opis;
  Ksiegi ksiegi;
  bool importujVAT;
  bool importujPKPIR;
  std::optional<int> konto, kolumna, rejestr;
  std::optional<bool> domyslnie;
  bool koszt;
};

constexpr auto brak = std::nullopt;

// The default shows whether a rule decided. Column 8 with the default true still answers false, so
// the column decided; column 9 with the same default answers true, so nothing did.
const Przypadek kPrzypadki[] = {
    {"nothing given", Ksiegi::PKPiR, true, true, brak, brak, brak, brak, false},
    {"the sales register before a cost column", Ksiegi::PKPiR, true, true, brak, 14, 1, brak, false},
    {"a purchase register", Ksiegi::PKPiR, true, true, brak, 7, 5, brak, true},
    {"without VAT import the column decides", Ksiegi::PKPiR, false, true, brak, 14, 1, brak, true},
    {"column 8 is income", Ksiegi::PKPiR, true, true, brak, 8, 0, true, false},
    {"column 9 and register 0 decide nothing", Ksiegi::PKPiR, true, true, brak, 9, 0, brak, false},
    {"... so the default answers", Ksiegi::PKPiR, true, true, brak, 9, 0, true, true},
    {"without book import the column decides nothing", Ksiegi::PKPiR, true, false, brak, 14, brak, brak,
     false},
    {"a lump-sum company: never by column", Ksiegi::Ryczalt, true, true, brak, 14, brak, brak, false},
    {"a lump-sum company: the default", Ksiegi::Ryczalt, true, true, brak, 7, brak, true, true},
    {"back to the tax book: by column", Ksiegi::PowrotNaPKPiR, true, true, brak, 14, brak, brak, true},
    {"the account's cost column", Ksiegi::PKPiR, true, true, 201, brak, brak, brak, true},
    {"the account's sales register before its cost column", Ksiegi::PKPiR, true, true, 202, brak, brak, brak,
     false},
    {"the account's register without VAT import: its column", Ksiegi::PKPiR, false, true, 202, brak, brak,
     brak, true},
    {"the document's register before the account's column", Ksiegi::PKPiR, true, true, 201, brak, 1, brak,
     false},
    {"the document's income column before the account's", Ksiegi::PKPiR, true, true, 201, 7, brak, brak,
     false},
    {"an income column of the account does not replace the document's", Ksiegi::PKPiR, true, true, 703, 9,
     brak, true, true},
    {"an account in column 7 without a register: the default", Ksiegi::PKPiR, true, true, 703, brak, brak,
     brak, false},
    {"an account whose register is a purchase one", Ksiegi::Ryczalt, true, true, 204, brak, brak, brak, true},
    {"a lump-sum company does not take the account's column", Ksiegi::Ryczalt, true, true, 201, brak, brak,
     brak, false},
    {"an account missing from the chart", Ksiegi::PKPiR, true, true, 999, brak, brak, true, true},
    {"account 0 is no account", Ksiegi::PKPiR, true, true, 0, brak, brak, brak, false},
};

class CzyKosztTest : public platform::testing::FirmaTestowa {};

TEST_P(CzyKosztTest, RegisterBeforeColumnDocumentBeforeAccount) {
  // Register 0 leaves the decision to cost column 13.
  DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 201},
                         {kolumny::KONTA::NAZWA, "Zakup towarów"},
                         {kolumny::KONTA::KSIEGA, 13},
                         {kolumny::KONTA::REJESTR, 0}});
  // Register and column disagree on purpose: register 1 answers income, and without VAT import
  // column 13 answers cost.
  DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 202},
                         {kolumny::KONTA::NAZWA, "Sprzedaż z kosztem"},
                         {kolumny::KONTA::KSIEGA, 13},
                         {kolumny::KONTA::REJESTR, 1}});
  // With the document's column 9 and the default true the answer stays true, which shows that this
  // income column is not consulted.
  DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 703},
                         {kolumny::KONTA::NAZWA, "Sprzedaż towarów"},
                         {kolumny::KONTA::KSIEGA, 7},
                         {kolumny::KONTA::REJESTR, 0}});
  // Has no column, so the cost answer for a lump-sum company can only come from register 5.
  DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 204},
                         {kolumny::KONTA::NAZWA, "Zakupy"},
                         {kolumny::KONTA::KSIEGA, 0},
                         {kolumny::KONTA::REJESTR, 5}});
  // Entered for 2023, so the account does not count as present in the year under test.
  DopiszWiersz("KONTA",
               {{kolumny::KONTA::KONTO, 999},
                {kolumny::KONTA::NAZWA, "Konto innego roku"},
                {kolumny::KONTA::KSIEGA, 13}},
               2023);
  for (const Przypadek& p : kPrzypadki) {
    SCOPED_TRACE(p.opis);
    // The company outlives the loop's rounds, so all three flags are assigned in each round.
    firma().pkpir = p.ksiegi != Ksiegi::Ryczalt;
    firma().ryczalt = p.ksiegi != Ksiegi::PKPiR;
    firma().powrotNaPkpir = p.ksiegi == Ksiegi::PowrotNaPKPiR;
    // The line above gave true for this case. Clearing it leaves powrotNaPkpir as the only
    // difference from a lump-sum company, so that flag alone makes column 14 decide.
    if (p.ksiegi == Ksiegi::PowrotNaPKPiR) firma().pkpir = false;
    OpcjeWpisu opcje;
    opcje.lImportujVAT = p.importujVAT;
    opcje.lImportujPKPIR = p.importujPKPIR;
    // EXPECT rather than ASSERT lets the remaining cases run after a failure; the trace names the
    // failing one.
    EXPECT_EQ(opcje.CzyKoszt(p.konto, p.kolumna, p.rejestr, p.domyslnie), p.koszt);
  }
}

// A TEST_P body runs only when instantiated, which happens here.
KSIEGI_BOTH_BACKENDS(CzyKosztTest);

}  // namespace
}  // namespace ksiegi
