// The accounts built from a NIP: the tax micro-account and the social-insurance contribution account,
// given, stored or followed from the NIP.
#include <gtest/gtest.h>

#include "podstawy/contractors/IBAN.h"
#include "podstawy/contractors/MikroRachunek.h"
#include "podstawy/contractors/NRS.h"

using podstawy::IBAN;
using podstawy::MikroRachunek;
using podstawy::NRS;

// Checks the two accounts built from a ten-digit NIP. generuj builds 26 digits, whose first two
// are the IBAN check digits, so calculateCRC must hand the number back unchanged; pobierz prefers
// a given number to a generated one, and doZapisu picks the text to store.
TEST(MikroRachunek, ZNipu) {
  const std::string zNipu = MikroRachunek::generuj("5261040828");
  ASSERT_EQ(zNipu.size(), 26u);
  EXPECT_EQ(zNipu.substr(2), "101000712222526104082800");
  EXPECT_EQ(IBAN::calculateCRC(zNipu), zNipu);
  EXPECT_EQ(MikroRachunek::generuj("526-104-08-28"), zNipu);
  EXPECT_EQ(MikroRachunek::generuj("526104082"), "");

  EXPECT_EQ(MikroRachunek::pobierz("12 3456", "5261040828"), "12 3456");
  EXPECT_EQ(MikroRachunek::pobierz("", "5261040828"), zNipu);
  EXPECT_EQ(MikroRachunek::pobierz("", "526104082"), "");
  // The generated number is stored as empty text, from which pobierz builds it again. The
  // comparison is by exact text, so the same number with spaces is kept.
  EXPECT_EQ(MikroRachunek::doZapisu(zNipu, "5261040828"), "");
  EXPECT_EQ(MikroRachunek::doZapisu(IBAN::format(zNipu), "5261040828"), IBAN::format(zNipu));
}

TEST(NRS, ZNipu) {
  const std::string zNipu = NRS::generuj("5261040828");
  ASSERT_EQ(zNipu.size(), 26u);
  EXPECT_EQ(zNipu.substr(2), "600000020260015261040828");
  EXPECT_EQ(IBAN::calculateCRC(zNipu), zNipu);
  EXPECT_EQ(NRS::generuj("52610408"), "");
  EXPECT_EQ(NRS::pobierz("", "5261040828"), zNipu);
  EXPECT_EQ(NRS::doZapisu(zNipu, "5261040828"), "");
  EXPECT_EQ(NRS::doZapisu("11", "5261040828"), "11");
}
