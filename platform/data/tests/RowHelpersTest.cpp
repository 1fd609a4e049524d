// The test fixture's row helpers on both backends: a row goes in whole, and the caller's area stays
// selected.
#include <gtest/gtest.h>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/testing/DataTest.h"

namespace platform::data::tests {
namespace {

using platform::testing::DopiszWiersz;

class RowHelpersTest : public platform::testing::DataTest {};

TEST_P(RowHelpersTest, RowsGoInAndTheCallersAreaStaysSelected) {
  const int wybrany = Wybrany();
  DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "ABC"}, {kolumny::KLIENT::NIP, "5261040828"}});
  DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "DEF"}});
  EXPECT_EQ(Wybrany(), wybrany) << "the caller's area is selected again";
  KontekstZbioru klienci;
  ASSERT_TRUE(klienci.otworz("KLIENT"));
  std::string skroty;
  for (GoTop(); !Eof(); Skip()) skroty += AllTrim(FieldC(kolumny::KLIENT::NAZWA_SKR)) + ";";
  EXPECT_NE(skroty.find("ABC;"), std::string::npos) << skroty;
  EXPECT_NE(skroty.find("DEF;"), std::string::npos) << skroty;
}

KSIEGI_BOTH_BACKENDS(RowHelpersTest);

}  // namespace
}  // namespace platform::data::tests
