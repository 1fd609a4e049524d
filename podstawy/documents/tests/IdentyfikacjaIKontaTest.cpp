// Document identity and its lookups over the years and the staging table, and the chart-of-accounts
// lookups with their short-lived answers.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/testing/FirmaTestowa.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/KontoKsiegowe.h"

namespace podstawy::testy {
namespace {

using platform::testing::DopiszWiersz;
using platform::testing::DopiszWierszBiezacy;
using platform::testing::FirmaTestowa;

using F = FunkcjeKsiegowe;

// KontoKsiegowe remembers its answers statically, so they outlive a fixture. They are dropped
// after each test, otherwise account 201 or 300 of one test could answer for a later one.
class Identyfikacja : public FirmaTestowa {
 protected:
  void TearDown() override {
    KontoKsiegowe::zapomnij();
    FirmaTestowa::TearDown();
  }
};

TEST_P(Identyfikacja, UzupelnienieUID) {
  // A row that already has a UID must keep it, and its UID_SYNC of 2 must stay as well.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::UID, "Abc0123456"}, {kolumny::WPISY::UID_SYNC, 2}});
  F::uzupelnijUIDJesliBrakuje();
  EXPECT_EQ(platform::FieldC(kolumny::WPISY::UID), "Abc0123456");
  EXPECT_EQ(platform::FieldN(kolumny::WPISY::UID_SYNC), 2);

  // Without a UID the row gets a new one of ten characters, and UID_SYNC falls from 2 to 0 in the
  // same step.
  const long long rekord = DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::UID_SYNC, 2}});
  F::uzupelnijUIDJesliBrakuje();
  const std::string uid = platform::FieldC(kolumny::WPISY::UID);
  EXPECT_EQ(uid.size(), 10u);
  EXPECT_EQ(platform::FieldN(kolumny::WPISY::UID_SYNC), 0);
  // The query shows that the UID reached the table, and the record number that the row being
  // filled is still the current one.
  EXPECT_TRUE(platform::XqlExists("FROM WPISY WHERE ROK={1} AND UID={2}", {2024, uid}));
  EXPECT_EQ(rekord, platform::RecNo());

  DopiszWierszBiezacy("IMPORT",
                      {{kolumny::IMPORT::UID_SYNC, 1}});  // a table without UID_SYNC would get only its UID
  // FieldC reads the current row, here the one in IMPORT, although the column constant comes from
  // WPISY.
  F::uzupelnijUIDJesliBrakuje();
  EXPECT_FALSE(platform::FieldC(kolumny::WPISY::UID).empty());
}

TEST_P(Identyfikacja, UIDSzukanyWLatachOdNajnowszegoDoPoprzedniego) {
  // 2023 and 2024 are not created here because the fixture brings them; the row for 2023 below
  // relies on that.
  for (int rok : {2019, 2020, 2021, 2022, 2025, 2026}) utworzRok(rok);
  // With 2024 as the accounting year the walk runs from 2026 down to 2023. The rows sit at both of
  // its ends and, with 2022, one year beyond it.
  DopiszWiersz("DZIENNIK", {{kolumny::DZIENNIK::UID, "D2026AAAAA"}}, 2026);
  DopiszWiersz("WPISY", {{kolumny::WPISY::UID, "W2023AAAAA"}}, 2023);
  DopiszWiersz("DZIENNIK", {{kolumny::DZIENNIK::UID, "D2022AAAAA"}}, 2022);
  DopiszWiersz("IMPORT", {{kolumny::IMPORT::UID, "IMPORTAAAA"},
                          {kolumny::IMPORT::DORV_REF, "1234567890-20240101-ABCDEF-12"}});
  EXPECT_TRUE(F::istniejeUID("D2026AAAAA"));
  EXPECT_TRUE(F::istniejeUID("W2023AAAAA"));
  EXPECT_TRUE(F::istniejeUID("IMPORTAAAA"));
  EXPECT_FALSE(F::istniejeUID("D2022AAAAA"));  // older than the year before the accounting year
  EXPECT_FALSE(F::istniejeUID("BRAKBRAKBR"));
  // The two references differ in the last digit only, so a match on a prefix would be caught.
  EXPECT_TRUE(F::istniejeDorv("1234567890-20240101-ABCDEF-12"));
  EXPECT_FALSE(F::istniejeDorv("1234567890-20240101-ABCDEF-13"));
}

// Regression: with the accounting year later than every year folder the walk used to start below its
// end and ask nothing, not even the staging table, so a document could be imported twice.
TEST_P(Identyfikacja, RokKsiegowyPoNajnowszymFolderzeSzukaTakze) {
  DopiszWiersz("IMPORT", {{kolumny::IMPORT::UID, "IMPORTBBBB"}, {kolumny::IMPORT::DORV_REF, "KSEF-B"}});
  DopiszWiersz("DZIENNIK", {{kolumny::DZIENNIK::UID, "D2024BBBBB"}, {kolumny::DZIENNIK::DORV_REF, "KSEF-D"}},
               2024);
  // The year changes after the rows are written, so they stay in 2024. No 2025 folder is created,
  // which leaves the accounting year ahead of the newest folder. Year and data path are changed
  // together so that they agree.
  platform::host().RokKsiegowy = 2025;
  platform::host().KatalogDanych = katalog() + "2025/";
  EXPECT_TRUE(F::istniejeUID("IMPORTBBBB"));
  EXPECT_TRUE(F::istniejeUID("D2024BBBBB"));
  EXPECT_TRUE(F::istniejeDorv("KSEF-B"));
  EXPECT_TRUE(F::istniejeDorv("KSEF-D"));
}

TEST_P(Identyfikacja, KontaIOdpowiedzi) {
  DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 201},
                         {kolumny::KONTA::NAZWA, "Przychody art. 24 ust. 1 pkt 1 LIT. C sprzedaż"},
                         {kolumny::KONTA::STRUKTURA, true},
                         {kolumny::KONTA::KSIEGA, 7},
                         {kolumny::KONTA::REJESTR, 1},
                         {kolumny::KONTA::TYP_FAKT, 0},
                         {kolumny::KONTA::NAJEM_TYP, 0}});
  EXPECT_TRUE(KontoKsiegowe::struktura(201));
  EXPECT_EQ(KontoKsiegowe::nazwa(201), "Przychody art. 24 ust. 1 pkt 1 LIT. C sprzedaż");
  // The name holds "LIT. C" and the argument is "c", so the letter is compared without regard to
  // case.
  EXPECT_TRUE(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(201, "c"));
  EXPECT_FALSE(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(201, "a"));
  EXPECT_FALSE(KontoKsiegowe::czyWystepujeNajem());

  // odpowiada takes no account number: it tests the current row, so this query has to stay open
  // through all the calls below.
  platform::KontekstZbioru zapytanie;
  ASSERT_TRUE(zapytanie.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}", {2024, 201}));
  // -1 leaves a condition out, whereas 0 is a real value and fails against KSIEGA 7.
  EXPECT_TRUE(KontoKsiegowe::odpowiada(-1, -1, -1));
  EXPECT_FALSE(KontoKsiegowe::odpowiada(0, -1, -1));
  EXPECT_TRUE(KontoKsiegowe::odpowiada(7, 1, 0));
  // In layout 4 code 7 is shown as column 9, so the same row now answers to 9 and no longer to 7.
  firma().rodzajPKPiR = 4;
  EXPECT_TRUE(KontoKsiegowe::odpowiada(9, -1, -1));
  EXPECT_FALSE(KontoKsiegowe::odpowiada(7, -1, -1));
  // With Ryczalt set, 0 is accepted for the row that refused it above.
  platform::host().Ryczalt = true;
  EXPECT_TRUE(KontoKsiegowe::odpowiada(0, -1, -1));
  zapytanie.zamknij();

  // Without an argument struktura takes the account from KONTO of the current row, here a WPISY
  // row pointing at 201.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KONTO, 201}});
  EXPECT_TRUE(KontoKsiegowe::struktura());
}

// Regression: a missing account, and an account's flag, were remembered for the whole process.
TEST_P(Identyfikacja, NoweKontoIZmienionaFlagaWidoczne) {
  // Asked before the account exists. The clock does not move before the next call, so the true
  // answer there shows that a missing account is not remembered.
  EXPECT_FALSE(KontoKsiegowe::najem(300));
  DopiszWierszBiezacy(
      "KONTA",
      {{kolumny::KONTA::KONTO, 300}, {kolumny::KONTA::NAZWA, "Najem"}, {kolumny::KONTA::NAJEM_TYP, 1}});
  EXPECT_TRUE(KontoKsiegowe::najem(300));
  EXPECT_TRUE(KontoKsiegowe::czyWystepujeNajem());

  // This call stores the answer false. The flag is then changed directly in the row, which
  // KontoKsiegowe does not notice.
  EXPECT_FALSE(KontoKsiegowe::najemPrywatny(300));
  platform::RecLock();
  platform::FieldPut(kolumny::KONTA::NAJEM_PRYW, true);
  platform::RecUnlock();
  EXPECT_FALSE(KontoKsiegowe::najemPrywatny(300));  // remembered for a minute ...
  // Answers are aged by platform::Clock, so moving it 61 seconds on outlasts the minute without
  // any waiting.
  platform::Clock::set(
      [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1710495000 + 61)); });
  EXPECT_TRUE(KontoKsiegowe::najemPrywatny(300));  // ... then asked again
  platform::RecLock();
  platform::FieldPut(kolumny::KONTA::NAJEM_PRYW, false);
  platform::RecUnlock();
  // The clock stands still from here on, so only zapomnij can make the new value visible.
  KontoKsiegowe::zapomnij(300);
  EXPECT_FALSE(KontoKsiegowe::najemPrywatny(300));  // or at once after zapomnij
}

KSIEGI_BOTH_BACKENDS(Identyfikacja);

}  // namespace
}  // namespace podstawy::testy
