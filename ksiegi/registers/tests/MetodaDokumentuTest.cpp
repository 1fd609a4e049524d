// Which journal rows a VAT register takes by the invoice method and which it leaves to their payments:
// the company's cash-method months, the settings that put marked documents under the cash method
// always, and the documents the cash method never applies to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"

namespace ksiegi::testy {
namespace {

// Runs one table of journal documents through the VAT register of March 2024 and checks which of
// them appear there. Each case first stores its settings and the month letters in FIRMA, then has
// the cash-method data refreshed, and only then adds its document and opens the register. The
// document is looked up by its number, and its row is deleted before the next case starts. All
// cases share one company, so each must set every switch it depends on.
class MetodaDokumentuTest : public FirmaRejestrow {};

TEST_P(MetodaDokumentuTest, UnpaidDocumentsOfACashMethodMonthStayOutOfTheRegister) {
  struct Przypadek {
    const char* nazwa;
    bool marzecKasowy;        // March 2024 is a cash-method month of the company
    bool kasaMK = false;      // M_KASRDOK: documents marked MK always by the cash method
    bool kasaArt19a = false;  // M_KASWDOK: documents under art. 19a always by the cash method
    bool tylkoSprzedaz = false;
    Kolumny wiersz;
    bool wRejestrze;  // taken by the invoice method (no payments are entered)
  };
  const Kolumny sprzedaz{{"REJESTR", "1"}, {"ROZL_TYP", "1"}, {"TYP_FAKT", "0"}};
  // Takes its columns by value and appends the plain sale's three to them: z({{"STORNO", "T"}})
  // gives STORNO, REJESTR 1, ROZL_TYP 1, TYP_FAKT 0.
  auto z = [&](Kolumny k) {
    k.insert(k.end(), sprzedaz.begin(), sprzedaz.end());
    return k;
  };
  // The four flags are positional, in the order of the struct. The art. 19a sale without its
  // setting has M_KASRDOK on, which shows that one setting does not stand in for the other.
  const std::vector<Przypadek> przypadki{
      {"a sale of an invoice-method month", false, false, false, false, sprzedaz, true},
      {"a sale of a cash-method month", true, false, false, false, sprzedaz, false},
      {"a bad debt", true, false, false, false, z({{"ZLY_DLUG", "T"}}), true},
      {"a cancelled document", true, false, false, false, z({{"STORNO", "T"}}), true},
      {"settled outside the settlements",
       true,
       false,
       false,
       false,
       {{"REJESTR", "1"}, {"ROZL_TYP", "0"}, {"TYP_FAKT", "0"}},
       true},
      {"an input-VAT correction of art. 89b",
       true,
       false,
       false,
       false,
       {{"REJESTR", "1"}, {"ROZL_TYP", "1"}, {"TYP_FAKT", "17"}},
       true},
      {"a transaction type the cash method leaves out",
       true,
       false,
       false,
       false,
       {{"REJESTR", "1"}, {"ROZL_TYP", "1"}, {"TYP_FAKT", "3"}},
       true},
      {"an advance invoice",
       true,
       false,
       false,
       false,
       {{"REJESTR", "1"}, {"ROZL_TYP", "1"}, {"TYP_FAKT", "2"}},
       false},
      {"a purchase of a cash-method month",
       true,
       false,
       false,
       false,
       {{"REJESTR", "2"}, {"ROZL_TYP", "1"}, {"TYP_FAKT", "0"}},
       false},
      {"a purchase when the cash method is for sales only",
       true,
       false,
       false,
       true,
       {{"REJESTR", "2"}, {"ROZL_TYP", "1"}, {"TYP_FAKT", "0"}},
       true},
      {"a sale marked MK under M_KASRDOK", false, true, false, false, z({{"OZN_VAT", "MK"}}), false},
      {"a sale marked MK without the setting", false, false, false, false, z({{"OZN_VAT", "MK"}}), true},
      {"MK without M_KASRDOK wins over art. 19a", false, false, true, false,
       z({{"OZN_VAT", "MK"}, {"KAS_VAT", "T"}}), true},
      {"a sale under art. 19a with M_KASWDOK", false, false, true, false, z({{"KAS_VAT", "T"}}), false},
      {"a sale under art. 19a without the setting", false, true, false, false, z({{"KAS_VAT", "T"}}), true},
      {"a purchase marked MK: cash method, and only sales have payments entered",
       false,
       true,
       false,
       false,
       {{"REJESTR", "2"}, {"ROZL_TYP", "1"}, {"OZN_VAT", "MK"}},
       false},
  };
  // Counts across the loop, so the documents are F/1, F/2 and so on, and no number repeats.
  int n = 0;
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    // Written for false as well as true, so that nothing set by the case before carries over.
    ustawienia().ustaw(platform::ustawienia::M_KASRDOK, p.kasaMK);
    ustawienia().ustaw(platform::ustawienia::M_KASWDOK, p.kasaArt19a);
    firma().MetodaKasowaTylkoDlaSprzedazy = p.tylkoSprzedaz;
    {
      platform::KontekstZbioru f;
      ASSERT_TRUE(f.zapytanie("FROM FIRMA WHERE ROK={1}", {2024}) || f.otworz(katalog() + "2024/FIRMA"));
      if (platform::Eof())
        platform::RecAppend(true);
      else
        ASSERT_TRUE(platform::RecLock());
      // One letter per month, January first: the T in third place makes March a cash-method month.
      platform::FieldPut("M_KASR", std::string(p.marzecKasowy ? "NNTNNNNNNNNN" : "NNNNNNNNNNNN"));
      platform::RecUnlock();
    }
    // Must follow the writes above and come before the register is opened, or the case would be
    // judged by the previous one's months.
    EwidencjaVat::odswiezMetodaKasowaNaPodstawieRozrachunkow();
    const std::string numer = "F/" + std::to_string(++n);
    Kolumny wiersz{{"NAZWA_SKR", "K"},  {"NUMER_DOK", numer},  {"DATA", "2024-03-05"}, {"MIES_VAT", "3"},
                   {"ROK_VAT", "2024"}, {"NETTO22", "100.00"}, {"VAT22", "23.00"},     {"BRUTTO", "123.00"}};
    // The common columns hold no REJESTR, ROZL_TYP or TYP_FAKT, so what the case adds never
    // duplicates them.
    wiersz.insert(wiersz.end(), p.wiersz.begin(), p.wiersz.end());
    dopisz("DZIENNIK", wiersz, 2024);

    const int obszar =
        EwidencjaVat::otworz(platform::Date::fromYmd(2024, 3, 1), platform::Date::fromYmd(2024, 3, 31));
    ASSERT_GT(obszar, 0);
    // The reading and closing calls below name no area, so the register has to be the selected
    // one.
    platform::Wybierz(obszar);
    bool jest = false;
    for (const auto& w : wiersze()) jest = jest || w.at("NUMER_DOK") == numer;
    platform::ZamknijZbior();
    // EXPECT lets a failed case go on to the deletion below, and the remaining cases still run.
    EXPECT_EQ(jest, p.wRejestrze);
    // The next case's document is the only one of the register kind asked.
    platform::KontekstZbioru d;
    ASSERT_TRUE(d.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, numer}));
    ASSERT_TRUE(platform::UsunRekord());
  }
}

KSIEGI_BOTH_BACKENDS(MetodaDokumentuTest);

}  // namespace
}  // namespace ksiegi::testy
