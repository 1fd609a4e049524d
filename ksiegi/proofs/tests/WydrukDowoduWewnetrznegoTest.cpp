// The internal-proof printout, on both backends: every item once, with its value, and the stored total.
#include <gtest/gtest.h>

#include <string>

#include "ksiegi/proofs/WydrukDowoduWewnetrznego.h"
#include "ksiegi/proofs/dictionary/DWT.h"
#include "platform/data/dictionary/DW.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/Wydruki.h"

namespace ksiegi::testy {
namespace {

using platform::testing::DopiszWiersz;
using platform::testing::n;

class WydrukDowoduWewnetrznegoTest : public platform::testing::FirmaTestowa {};

TEST_P(WydrukDowoduWewnetrznegoTest, EveryItemIsPrintedOnce) {
  namespace t = kolumny::DWT;
  for (const char* nazwa : {"Bilet kolejowy", "Nocleg"}) {
    DopiszWiersz(
        "DWT",
        {{t::MIESIAC, 3}, {t::NUMER, 4}, {t::NAZWA, nazwa}, {t::ILOSC, n("2")}, {t::CENA, n("12.50")}});
  }
  namespace d = kolumny::DW;
  const long long r = platform::testing::DopiszWierszBiezacy(
      "DW", {{d::MIESIAC, 3}, {d::NUMER, 4}, {d::RAZEM, n("50.00")}, {d::STAN, 1}});
  WydrukDowoduWewnetrznego w("Wydruk dowodu wewnętrznego", platform::Wybrany(), r);
  ASSERT_EQ(w.pozycje.size(), 2U);
  const std::string pdf = katalog() + "dowod.pdf";
  ASSERT_TRUE(w.drukuj(pdf));
  const std::string tekst = platform::testing::PdfText(pdf);
  for (const char* nazwa : {"Bilet kolejowy", "Nocleg"}) {
    EXPECT_NE(tekst.find(nazwa), std::string::npos) << tekst;
    EXPECT_EQ(tekst.find(nazwa), tekst.rfind(nazwa)) << nazwa << " once\n" << tekst;
  }
  EXPECT_NE(tekst.find("25,00"), std::string::npos);
  EXPECT_NE(tekst.find("50,00"), std::string::npos);
}

KSIEGI_BOTH_BACKENDS(WydrukDowoduWewnetrznegoTest);

}  // namespace
}  // namespace ksiegi::testy
