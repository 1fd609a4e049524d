// What a build of the tax book writes into the journal: the persistent numbers PKPIR only where they
// change, so a second build of the same period writes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "ksiegi/registers/tests/RokKsiegi.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"

namespace ksiegi::testy {
namespace {

using platform::data::StatementKind;

class KsiegaZapisyTest : public RokKsiegi {
 protected:
  void SetUp() override {
    RokKsiegi::SetUp();
    if (IsSkipped()) return;
    std::vector<Linia> linie;
    wczytaj("rok-2024.txt", linie);
    wczytaj("ksiega-2024.txt", linie);
    for (const Linia& l : linie) wpisz(l);
    ustawienia().ustaw(platform::ustawienia::PKPIR_NR, true);
  }
  // The journal rows updated by a build of March 2024.
  long long zapisyBudowy() {
    const auto przed = platform::data::CountedStatements();
    const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(platform::Date::fromYmd(2024, 3, 1),
                                                                   platform::Date::fromYmd(2024, 3, 31));
    EXPECT_GT(obszar, 0);
    platform::ZamknijZbior();
    return platform::data::CountedStatements().since(przed).sent("DZIENNIK", StatementKind::Update);
  }
};

TEST_P(KsiegaZapisyTest, ASecondBuildWritesNothingAndAnotherOrderOnlyTheNumbersThatMove) {
  // The first build by document date walks 2023 to 2025 and gives every row its identifier.
  firma().KPiRwedlugDatyDokumentu = true;
  zapisyBudowy();
  EXPECT_EQ(zapisyBudowy(), 0) << "the numbers stand: nothing to write";
  // In booking order four rows move (PRZ/8 1 -> 9, FZ/1 2 -> 3, FV/1/03 3 -> 2, RACH/3 9 -> 1).
  firma().KPiRwedlugDatyDokumentu = false;
  EXPECT_EQ(zapisyBudowy(), 4);
  EXPECT_EQ(zapisyBudowy(), 0);
  firma().KPiRwedlugDatyDokumentu = true;
  EXPECT_EQ(zapisyBudowy(), 4);
}

KSIEGI_BOTH_BACKENDS(KsiegaZapisyTest);

}  // namespace
}  // namespace ksiegi::testy
