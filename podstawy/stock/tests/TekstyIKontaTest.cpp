// The text fields of document rows and the bank accounts of an invoice, on both backends.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KONTAB.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/FakturaUzupelnij.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/dictionary/ZAMOWT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {
namespace {

using platform::testing::Pola;

using F = FunkcjeMagazynu;
using platform::Value;

// The fixture keeps no state of its own, so each case writes the rows it reads. The parameter of
// the suite chooses the backend, and every expectation below has to hold for both.
class TekstyIKontaTest : public platform::testing::DataTest {
 protected:
  // The result of DopiszWiersz is dropped here because no case in this suite needs the number of a
  // row it has written.
  static void dopisz(const char* tabela, const Pola& pola) { platform::testing::DopiszWiersz(tabela, pola); }
};

TEST_P(TekstyIKontaTest, TextsOfTheCurrentRow) {
  // The header carries the same year, symbol, month and number as the OBROTYT line below. POWOD_K
  // is read while the line is current, so a change to one key without the other would break that
  // check.
  dopisz("OBROTYD", {{kolumny::OBROTYD::ROK, 2024},
                     {kolumny::OBROTYD::SYMBOL, "KFA"},
                     {kolumny::OBROTYD::MIESIAC, 3},
                     {kolumny::OBROTYD::NUMER, 1},
                     {kolumny::OBROTYD::POWOD_K, "Zwrot towaru"}});
  dopisz("OBROTYT", {{kolumny::OBROTYT::ROK, 2024},
                     {kolumny::OBROTYT::SYMBOL, "KFA"},
                     {kolumny::OBROTYT::MIESIAC, 3},
                     {kolumny::OBROTYT::NUMER, 1},
                     {kolumny::OBROTYT::OPIS, "Opis {NR}"},
                     {kolumny::OBROTYT::OPIS_RZ, "przed"},
                     {kolumny::OBROTYT::NAZWA, "Śruba"},
                     {kolumny::OBROTYT::SWW, "25.1"}});
  // The order line is the first row written to ZAMOWT, as the line above is the first in OBROTYT.
  // The check that reads ZAMOWT by the current row's ID depends on the two IDs being equal, so an
  // extra row before either of them would break it.
  dopisz("ZAMOWT", {{kolumny::ZAMOWT::ROK, 2024},
                    {kolumny::ZAMOWT::SYMBOL, "ZA "},
                    {kolumny::ZAMOWT::MIESIAC, 3},
                    {kolumny::ZAMOWT::NUMER, 1},
                    {kolumny::ZAMOWT::OPIS, "Pozycja zamówienia"}});
  {
    platform::KontekstZbioru obszar;
    ASSERT_TRUE(obszar.zapytanie("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2}", {2024, "KFA"}));
    // Without the third argument the {NR} mark comes back exactly as stored.
    EXPECT_EQ(F::OPIS(), "Opis {NR}");
    EXPECT_EQ(F::OPIS(Value(5)), "Opis {NR}") << "a number reads";
    EXPECT_EQ(F::OPIS_RZ(), "przed");
    EXPECT_EQ(platform::AllTrim(F::NAZWA()), "Śruba") << "as stored, padded";
    EXPECT_EQ(platform::AllTrim(F::SWW()), "25.1");
    EXPECT_EQ(F::POWOD_K(), "Zwrot towaru") << "the header found by the line's key";
    // The invoice's variables, put in by the stock module.
    const platform::ClassRegistrar uzupelnij{
        platform::ClassDef("FakturaUzupelnij")
            .classMethod(platform::ports::FakturaUzupelnij::zmienTekst, [](std::string t) {
              // In "Opis {NR}" the mark starts at position 5 and its 4 characters are replaced.
              // The test for npos is needed because replace throws when the position lies beyond
              // the end of the text.
              const auto p = t.find("{NR}");
              if (p != std::string::npos) t.replace(p, 4, "FA 1/2024");
              return t;
            })};
    // The third argument sends the text through zmienTekst, so the class must be registered before
    // this call. The row itself keeps its {NR}.
    EXPECT_EQ(F::OPIS(Value(), std::nullopt, true), "Opis FA 1/2024");
    EXPECT_EQ(F::OPIS(Value(), "ZAMOWT"), "Pozycja zamówienia") << "another table, by the row's ID";
    // The calls with a text write to the current row, so the lock is taken before them and
    // released after both. The read after the unlock shows that the new name stayed in the row.
    ASSERT_TRUE(platform::RecLock());
    EXPECT_EQ(F::SWW_RZ(""), "");
    EXPECT_EQ(F::NAZWA_RZ("Wkręt"), "Wkręt");
    platform::RecUnlock();
    EXPECT_EQ(platform::AllTrim(F::NAZWA_RZ()), "Wkręt");
  }
  {
    // An order line reads its own table's description.
    platform::KontekstZbioru obszar;
    // No table is named in the call that follows: the area selected last decides which table OPIS
    // reads, and here that is ZAMOWT.
    ASSERT_TRUE(obszar.zapytanie("FROM ZAMOWT WHERE ROK={1}", {2024}));
    EXPECT_EQ(F::OPIS(), "Pozycja zamówienia");
  }
  // A read that fails is a failure, not an empty text: a table without the field.
  platform::KontekstZbioru obszar;
  ASSERT_TRUE(obszar.otworz("KONTAB"));
  EXPECT_ANY_THROW(F::OPIS_RZ());
}

TEST_P(TekstyIKontaTest, BankAccountsByCurrency) {
  dopisz("KONTAB", {{kolumny::KONTAB::KONTO, "PL11"},
                    {kolumny::KONTAB::BANK, "Bank A"},
                    {kolumny::KONTAB::SWIFT, "AAAAPLPW"},
                    {kolumny::KONTAB::WALUTA, "PLN"},
                    {kolumny::KONTAB::DRUKWAL, true}});
  dopisz("KONTAB", {{kolumny::KONTAB::KONTO, "PL22"},
                    {kolumny::KONTAB::BANK, "Bank B"},
                    {kolumny::KONTAB::WALUTA, "EUR"},
                    {kolumny::KONTAB::DRUKWAL, true}});
  // This account has DRUKZAW instead of DRUKWAL. It turns up below for zloty, EUR and GBP although
  // its own currency is USD.
  dopisz("KONTAB", {{kolumny::KONTAB::KONTO, "PL33"},
                    {kolumny::KONTAB::BANK, "Bank C"},
                    {kolumny::KONTAB::WALUTA, "USD"},
                    {kolumny::KONTAB::DRUKZAW, true}});
  // The blank currency counts as zloty: PL44 is listed for ZŁ and left out for EUR.
  dopisz("KONTAB", {{kolumny::KONTAB::KONTO, "PL44"},
                    {kolumny::KONTAB::BANK, "Bank D"},
                    {kolumny::KONTAB::WALUTA, ""},
                    {kolumny::KONTAB::DRUKWAL, true}});
  using Konta = F::Konta;
  // ZŁ matches the account stored as PLN. The letters B and S add the bank and the SWIFT code, but
  // only to the first account; the later entries hold the number alone.
  EXPECT_EQ(F::DodajDomyslneKontaBankoweDlaFaktury({}, Value("ZŁ"), "BS"),
            (Konta{{"PL11", "Bank A", "AAAAPLPW"}, {"PL33"}, {"PL44"}}));
  // PL22 has no SWIFT code, so its entry keeps an empty second text instead of losing the field.
  // The size of an entry follows from the letters, not from the data.
  EXPECT_EQ(F::DodajDomyslneKontaBankoweDlaFaktury({}, Value("EUR"), "S"), (Konta{{"PL22", ""}, {"PL33"}}));
  // With this setting and the letters used here, the bank name follows every number and not just
  // the first.
  platform::host().MagDrukUstawieniaBiezace.lFakturaDrukujBankDlaWszystkichKontWNaglowku = true;
  EXPECT_EQ(F::DodajDomyslneKontaBankoweDlaFaktury({}, Value("EUR"), "bB"),
            (Konta{{"PL22", "Bank B"}, {"PL33", "Bank C"}}));
  // The setting lives in the host context and not in the list, so it is put back before the
  // remaining calls.
  platform::host().MagDrukUstawieniaBiezace.lFakturaDrukujBankDlaWszystkichKontWNaglowku = false;
  // The writers' three steps: the header's account, the currency's accounts, the VAT account.
  Konta konta = F::DodajKontoBankoweDlaFaktury({}, std::nullopt, "PL33");
  // PL33 is in the list already and is not added again by its DRUKZAW mark. The account put in
  // first keeps the first place and PL22 follows it.
  konta = F::DodajDomyslneKontaBankoweDlaFaktury(konta, Value("EUR"));
  EXPECT_EQ(konta, (Konta{{"PL33"}, {"PL22"}}));
  // Spaces around the number do not matter in the comparison.
  EXPECT_TRUE(F::SprawdzCzyKontoBankoweDodaneDlaFaktury(konta, " PL22 "));
  EXPECT_EQ(F::DodajKontoBankoweDlaFaktury(konta, "B", "PL22", "Inny bank"), konta) << "listed once";
  // An empty account adds nothing: it neither takes the first place nor blocks the fallback.
  konta = F::DodajKontoBankoweDlaFaktury({}, "B", "");
  EXPECT_TRUE(konta.empty());
  // With no currency given the fallback number is used, and its bank name is looked up in KONTAB.
  // With GBP in the next check PL33 is found, so the fallback XX99 is not used.
  EXPECT_EQ(F::DodajDomyslneKontaBankoweDlaFaktury(konta, Value(), "B", "PL22"), (Konta{{"PL22", "Bank B"}}));
  EXPECT_EQ(F::DodajDomyslneKontaBankoweDlaFaktury({}, Value("GBP"), "B", "XX99"),
            (Konta{{"PL33", "Bank C"}}));
  // A number that KONTAB does not have is still listed. B and S each leave an empty text in the
  // entry.
  EXPECT_EQ(F::DodajKontoBankoweDlaFaktury({}, "BS", "XX99"), (Konta{{"XX99", "", ""}}));
}

// The cases are written with TEST_P and run only for the parameters a suite is instantiated with,
// so this line is what puts them on the backends.
KSIEGI_BOTH_BACKENDS(TekstyIKontaTest);

}  // namespace
}  // namespace podstawy
