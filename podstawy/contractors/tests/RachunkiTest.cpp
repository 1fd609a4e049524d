// Account numbers: IBAN check digits and grouping, bank names by sort code.
#include <gtest/gtest.h>

#include <stdexcept>

#include "podstawy/contractors/Bank.h"
#include "podstawy/contractors/IBAN.h"

using podstawy::Bank;
using podstawy::IBAN;

// Pins down how account numbers are calculated and read: remainders of numbers given as text or
// Decimal, check digits, grouping for display, and the bank name found from the sort code. Apart
// from the remainders, the cases sit in tables of input and expected text, and a failure prints
// the input.
TEST(IBAN, ResztaDzieleniaDlugichLiczb) {
  EXPECT_EQ(IBAN::mod("123456789012", 97), 18);
  EXPECT_EQ(IBAN::mod(platform::Decimal(123456789012LL), 97), 18);
  EXPECT_EQ(IBAN::mod("5", 97), 5);
  EXPECT_THROW(IBAN::mod("1234567", 99999), std::runtime_error);
}

TEST(IBAN, CyfryKontrolne) {
  struct Przypadek {
    const char* numer;
    const char* wynik;
  };
  // The check digits are 98 minus the remainder mod 97, with country and 00 moved to the end. For
  // PL and 24 zeros that is 252100 mod 97 = 94, so 98 - 94 gives 04; digits already there, such as
  // 99, are ignored. A bare 26-digit number is counted as Polish but returned without PL, and
  // input too short to check comes back unchanged.
  const Przypadek przypadki[] = {
      {"PL99000000000000000000000000", "PL04000000000000000000000000"},
      {"PL00 0000 0000 0000 0000 0000 0000", "PL04000000000000000000000000"},
      {"77000000000000000000000000", "04000000000000000000000000"},
      {"GB00 WEST 1234 5698 7654 32", "GB82WEST12345698765432"},
      {"DE00-3704-0044-0532-0130-00", "DE89370400440532013000"},
      {"PL61109010140000071219812874", "PL61109010140000071219812874"},
      {"61109010140000071219812874", "61109010140000071219812874"},
      {"PL00109010140000071219812874", "PL61109010140000071219812874"},
      // A dot counts for nothing in the check but keeps its place.
      {"GB00WEST.12345698765432", "GB82WEST.12345698765432"},
      {"7", "7"},
      {"PL", "PL"},
      {"AB1", "AB1"},
      {"", ""},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(IBAN::calculateCRC(p.numer), p.wynik) << p.numer;
  }
}

TEST(IBAN, Grupowanie) {
  struct Przypadek {
    const char* numer;
    const char* wynik;
  };
  // Check digits form the first group, with the country code if present, and the rest goes in
  // fours. Polish numbers are cut after 26 digits, so the trailing 9s vanish.
  const Przypadek przypadki[] = {
      {"61109010140000071219812874", "61 1090 1014 0000 0712 1981 2874"},
      {"PL61109010140000071219812874", "PL61 1090 1014 0000 0712 1981 2874"},
      {"BE68539007547034", "BE68 5390 0754 7034"},
      {"6110 9010-1400 0007 1219 8128 74", "61 1090 1014 0000 0712 1981 2874"},
      {"PL6110901014000007121981287499999", "PL61 1090 1014 0000 0712 1981 2874"},
      {"611090101400000712198128749999", "61 1090 1014 0000 0712 1981 2874"},
      {"611090", "61 1090"},
      {"", ""},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(IBAN::format(p.numer), p.wynik) << p.numer;
  }
  EXPECT_EQ(IBAN::unformat(" PL61 1090-1014 0000 0712 1981 2874 "), "PL61109010140000071219812874");
}

TEST(Bank, NazwaPoNumerzeRozliczeniowym) {
  struct Przypadek {
    const char* numer;
    const char* nazwa;
  };
  // The sort code is the four digits after the check digits: 00 1140 gives mBank, with or without
  // PL in either case.
  const Przypadek przypadki[] = {
      {"PL00114000000000000000000000", "mBank"},
      {"PL00 1140 0000 0000 0000 0000 0000", "mBank"},
      {"00113000000000000000000000", "BGK"},
      {"pl00109000000000000000000000", "Santander Bank Polska"},
      {"61 1050 1014 0000 0712 1981 2874", "ING Bank Śląski"},
      {"PL00999900000000000000000000", ""},
      {"", ""},
      {"    ", ""},
      {"brak numeru", ""},
      {"00-1140-0000", ""},
      {"0011-40", ""},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(Bank::nazwa(p.numer), p.nazwa) << p.numer;
  }
}
