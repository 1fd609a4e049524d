// NIP and PESEL: cleaning, check digits, keys, birth dates of every century and sex.
#include <gtest/gtest.h>

#include "podstawy/contractors/NIP.h"
#include "podstawy/contractors/PESEL.h"

using platform::Date;
using podstawy::NIP;
using podstawy::PESEL;

TEST(NIP, NormalizujZPrefiksemIBez) {
  struct Przypadek {
    const char* tekst;
    bool bezPrefiksu;
    const char* wynik;
  };
  const Przypadek przypadki[] = {
      {"PL 123-456-78-90", false, "PL1234567890"}, {"PL 123-456-78-90", true, "1234567890"},
      {"DE 123 456 789", true, "DE123456789"},     {"12PL34", true, "12PL34"},
      {"pl1234567890", true, "pl1234567890"},  // only the capitals are the prefix
      {"123.456.78.90", false, "123.456.78.90"},   {"", true, ""},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(NIP::normalizuj(p.tekst, p.bezPrefiksu), p.wynik) << p.tekst;
  }
}

TEST(NIP, TenSamIgnorujeZapis) {
  EXPECT_TRUE(NIP::tenSam("PL 123-456-78-90", "1234567890"));
  EXPECT_FALSE(NIP::tenSam("PL 123-456-78-90", "1234567891"));
  EXPECT_FALSE(NIP::tenSam("DE1234567890", "1234567890"));
}

TEST(NIP, CyfraKontrolna) {
  EXPECT_FALSE(NIP::crc("1234567890"));  // weighted sum 230: remainder 10 never matches
  EXPECT_TRUE(NIP::crc("0000000000"));
  EXPECT_FALSE(NIP::crc("123-456-78-90"));
  EXPECT_TRUE(NIP::crc("5261040828"));
  EXPECT_FALSE(NIP::crc("5261040827"));
  EXPECT_FALSE(NIP::crc("526104082"));
  EXPECT_FALSE(NIP::crc("PL5261040828"));
  EXPECT_FALSE(NIP::crc("526104082a"));  // a non-digit check character never matches
  EXPECT_FALSE(NIP::crc("5261O40828"));  // a letter O typed for the zero
}

TEST(NIP, Klucz) {
  EXPECT_EQ(NIP::klucz("123-456-78-90"), "1234567890       ");
  EXPECT_EQ(NIP::klucz("PL1234567890"), "PL1234567890     ");
  EXPECT_EQ(NIP::klucz("123456789012345678901"), "12345678901234567");
}

TEST(PESEL, Normalizuj) {
  EXPECT_EQ(PESEL::normalizuj("99999999999"), "");
  EXPECT_EQ(PESEL::normalizuj("0123456789"), "");
  EXPECT_EQ(PESEL::normalizuj("123-456-789 01"), "12345678901");
}

TEST(PESEL, DataKazdegoStulecia) {
  struct Przypadek {
    const char* pesel;
    Date data;
  };
  const Przypadek przypadki[] = {
      {"02070812345", Date::fromYmd(1902, 7, 8)},
      {"02270812345", Date::fromYmd(2002, 7, 8)},
      {"02470812345", Date::fromYmd(2102, 7, 8)},
      {"02670812345", Date::fromYmd(2202, 7, 8)},
      {"02870812345", Date::fromYmd(1802, 7, 8)},
      {"000229", Date()},
      {"00222912345", Date::fromYmd(2000, 2, 29)},
      {"99923112345", Date::fromYmd(1899, 12, 31)},
      {"021308", Date()},
      {"02070", Date()},
      {"", Date()},
      {"           ", Date()},
      {"01022912345", Date()},
      {"02070012345", Date()},
      {"02330112345", Date()},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(PESEL::data(p.pesel), p.data) << p.pesel;
  }
}

TEST(PESEL, Plec) {
  EXPECT_EQ(PESEL::plec("02070812345"), "K");
  EXPECT_EQ(PESEL::plec("02070812375"), "M");
  EXPECT_EQ(PESEL::plec("020708123a5"), " ");
  EXPECT_EQ(PESEL::plec("0207081234"), " ");
  EXPECT_EQ(PESEL::plec(""), " ");
}

TEST(PESEL, CyfraKontrolna) {
  EXPECT_TRUE(PESEL::crc("00000000000"));
  EXPECT_FALSE(PESEL::crc("00000000001"));
  EXPECT_TRUE(PESEL::crc("02070803628"));  // a woman born on 8 July 1902
  EXPECT_FALSE(PESEL::crc("02070803621"));
  EXPECT_FALSE(PESEL::crc("020708-03628"));
  EXPECT_FALSE(PESEL::crc("0207080362"));
  EXPECT_FALSE(PESEL::crc("O2070803628"));  // a letter O typed for the zero
  EXPECT_FALSE(PESEL::crc("020708O3628"));
}
