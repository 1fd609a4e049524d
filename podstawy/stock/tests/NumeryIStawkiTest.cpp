// Printed numbers read from the current row, the rate labels of a document and the offer to change the
// numbering in a year without documents.
#include <gtest/gtest.h>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/MainWindow.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/FunkcjeMagazynu.h"
#include "podstawy/stock/NumerFaktury.h"

namespace podstawy {
namespace {

using F = FunkcjeMagazynu;
using platform::Date;
using platform::DialogKind;
using platform::Value;

// Checks rate labels against the print settings and the date, then the numbers printed from the
// current OBROTYD row. The label test changes settings shared through the host and puts them back
// at the end. The table test adds a correction row, which also serves as the document that blocks
// the offer to change the numbering.
TEST(NumeryIStawki, RateLabels) {
  const Date dzien = Date::fromYmd(2024, 3, 1);
  auto& druk = platform::host().MagDrukUstawieniaBiezace;
  // This must be a copy, as druk is a reference into the host and the last line restores from it.
  const auto zapamietane = druk;
  EXPECT_EQ(F::stawkaVATdruk(-2, dzien, 2), "");
  druk.nFakturaPodatnikiemNabywcaDrukujStawkeNP = 2;
  EXPECT_EQ(F::stawkaVATdruk(-2, dzien, 2), "OO");
  EXPECT_EQ(F::stawkaVATdruk(-2, dzien, 4), "NP");
  druk.nFakturaPozaTerytoriumKrajuDrukujStawkeNP = 1;
  EXPECT_EQ(F::stawkaVATdruk(-2, dzien, 4), "");
  EXPECT_EQ(F::stawkaVATdruk(-2, dzien, 5), "");
  // Without the third argument the print settings do not suppress the label.
  EXPECT_EQ(F::stawkaVATdruk(-2, dzien), "NP");
  // The stored 22 is a code read by date: in March 2024 it prints as 23%, and 7 likewise counts as
  // 8.
  EXPECT_EQ(F::stawkaVATdruk(22, dzien), "23%");
  EXPECT_EQ(F::stawkaVAT(-2, dzien, 9), "");
  EXPECT_EQ(F::stawkaVATwartosc(7, dzien), 8);
  druk = zapamietane;
}

class NumeryTest : public platform::testing::DataTest {};

TEST_P(NumeryTest, NumbersOfTheCurrentRowAndTheNumberingOffer) {
  {
    platform::KontekstZbioru obszar;
    ASSERT_TRUE(obszar.otworz("OBROTYD"));
    platform::testing::Dopisz({{kolumny::OBROTYD::ROK, 2024},
                               {kolumny::OBROTYD::SYMBOL, "KPZ"},
                               {kolumny::OBROTYD::MIESIAC, 0},
                               {kolumny::OBROTYD::NUMER, 15},
                               {kolumny::OBROTYD::KROK, 2024},
                               {kolumny::OBROTYD::KSYMBOL, "PZ "},
                               {kolumny::OBROTYD::KMIESIAC, 3},
                               {kolumny::OBROTYD::KNUMER, 15}});
    // Fixed widths, with month 0 kept as 00, let plain text order follow the numbers.
    EXPECT_EQ(F::numerDokumentuDoSortowania(), "KPZ 2024/00/00015");
    EXPECT_EQ(F::numerDokumentuKorekta(), "PZ 15/03/2024");
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut(kolumny::OBROTYD::KSYMBOL, "FA ");
    platform::RecUnlock();
    // For an invoice the K columns are not printed as its number; no such invoice was added here,
    // so a question mark stands in.
    EXPECT_EQ(F::numerDokumentuKorekta(), "FA ?");
  }
  // Documents exist in the year: the offer is not made, and never again in this run.
  platform::ScriptedDialogs dialogi;
  dialogi.strict();
  EXPECT_FALSE(NumerFaktury::sprawdzCzyMoznaZmienic());
  // The second call checks that the answer stays the same without a dialog.
  EXPECT_FALSE(NumerFaktury::sprawdzCzyMoznaZmienic());
  EXPECT_TRUE(dialogi.asked().empty());
}

KSIEGI_BOTH_BACKENDS(NumeryTest);

}  // namespace
}  // namespace podstawy
