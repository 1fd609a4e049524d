// The validators against an oracle written here from the published algorithms: hundreds of generated
// numbers, valid and spoilt in the ways people spoil them (one digit changed, two swapped, one short).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "podstawy/contractors/IBAN.h"
#include "podstawy/contractors/NIP.h"
#include "podstawy/contractors/PESEL.h"

using podstawy::IBAN;
using podstawy::NIP;
using podstawy::PESEL;

namespace {

constexpr int kLiczb = 400;

std::string losoweCyfry(std::mt19937& los, int ile) {
  std::uniform_int_distribution<int> cyfra(0, 9);
  std::string wynik;
  for (int i = 0; i < ile; ++i) wynik += static_cast<char>('0' + cyfra(los));
  return wynik;
}

// A number people mistyped: one digit changed, two neighbours swapped, or one digit dropped.
std::string zepsuj(std::mt19937& los, std::string numer, size_t od) {
  std::uniform_int_distribution<size_t> miejsce(od, numer.size() - 2);
  const size_t i = miejsce(los);
  switch (los() % 3) {
    case 0:
      numer[i] = static_cast<char>('0' + (numer[i] - '0' + 1 + los() % 9) % 10);
      break;
    case 1:
      std::swap(numer[i], numer[i + 1]);
      break;
    default:
      numer.erase(i, 1);
  }
  return numer;
}

// NIP: weights 6 5 7 2 3 4 5 6 7 over the first nine digits, the sum mod 11 is the tenth digit.
bool nipWyrocznia(const std::string& nip) {
  if (nip.size() != 10 || nip.find_first_not_of("0123456789") != std::string::npos) return false;
  const int wagi[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  int suma = 0;
  for (int i = 0; i < 9; ++i) suma += wagi[i] * (nip[i] - '0');
  return suma % 11 == nip[9] - '0';
}

// PESEL: weights 1 3 7 9 1 3 7 9 1 3, the eleventh digit makes the weighted sum a multiple of 10.
bool peselWyrocznia(const std::string& pesel) {
  if (pesel.size() != 11 || pesel.find_first_not_of("0123456789") != std::string::npos) return false;
  const int wagi[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3, 1};
  int suma = 0;
  for (int i = 0; i < 11; ++i) suma += wagi[i] * (pesel[i] - '0');
  return suma % 10 == 0;
}

// ISO 7064 MOD 97-10, digit by digit: the first four characters moved to the end, letters as 10..35;
// a number is valid when the remainder is 1.
int ibanReszta(const std::string& iban) {
  const std::string przestawiony = iban.substr(4) + iban.substr(0, 4);
  int reszta = 0;
  for (char c : przestawiony) {
    const int wartosc = c >= 'A' ? c - 'A' + 10 : c - '0';
    reszta = wartosc >= 10 ? (reszta * 100 + wartosc) % 97 : (reszta * 10 + wartosc) % 97;
  }
  return reszta;
}

std::string ibanZCyframi(const std::string& kraj, const std::string& bban) {
  const int kontrolne = 98 - ibanReszta(kraj + "00" + bban);
  return kraj + static_cast<char>('0' + kontrolne / 10) + static_cast<char>('0' + kontrolne % 10) + bban;
}

}  // namespace

TEST(Wyrocznia, NIP) {
  std::mt19937 los(20240101);
  int dobrych = 0, zlych = 0;
  for (int n = 0; n < kLiczb; ++n) {
    std::string nip = losoweCyfry(los, 9);
    const int wagi[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    int suma = 0;
    for (int i = 0; i < 9; ++i) suma += wagi[i] * (nip[i] - '0');
    nip += static_cast<char>('0' + suma % 11 % 10);  // a remainder of 10 gives a number that cannot be valid
    const std::string zepsuty = zepsuj(los, nip, 0);
    for (const std::string& numer : {nip, zepsuty}) {
      const bool wyrocznia = nipWyrocznia(numer);
      EXPECT_EQ(NIP::crc(numer), wyrocznia) << numer;
      EXPECT_EQ(NIP::crc(NIP::normalizuj("PL " + numer.substr(0, 3) + "-" + numer.substr(3), true)),
                wyrocznia)
          << numer;
      (wyrocznia ? dobrych : zlych)++;
    }
  }
  EXPECT_GE(dobrych, 200);
  EXPECT_GE(zlych, 200);
}

TEST(Wyrocznia, PESEL) {
  std::mt19937 los(19020708);
  std::uniform_int_distribution<int> dzien(0, 182621);  // 1800-01-01 .. 2299-12-31
  int dobrych = 0, zlych = 0;
  const platform::Date poczatek = platform::Date::fromYmd(1800, 1, 1);
  for (int n = 0; n < kLiczb; ++n) {
    const platform::Date urodzony = poczatek + dzien(los);
    const int przesuniecie[] = {80, 0, 20, 40, 60};  // 1800s, 1900s, 2000s, 2100s, 2200s
    const int miesiac = urodzony.month() + przesuniecie[(urodzony.year() - 1800) / 100];
    const bool kobieta = los() % 2 == 0;
    std::string pesel = std::to_string(100 + urodzony.year() % 100).substr(1) +
                        std::to_string(100 + miesiac).substr(1) +
                        std::to_string(100 + urodzony.day()).substr(1) + losoweCyfry(los, 3);
    pesel += static_cast<char>('0' + (kobieta ? 2 * (los() % 5) : 2 * (los() % 5) + 1));
    const int wagi[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int suma = 0;
    for (int i = 0; i < 10; ++i) suma += wagi[i] * (pesel[i] - '0');
    pesel += static_cast<char>('0' + (10 - suma % 10) % 10);

    ASSERT_TRUE(peselWyrocznia(pesel)) << pesel;
    EXPECT_TRUE(PESEL::crc(pesel)) << pesel;
    EXPECT_EQ(PESEL::data(pesel), urodzony) << pesel;
    EXPECT_EQ(PESEL::plec(pesel), kobieta ? "K" : "M") << pesel;
    ++dobrych;
    const std::string zepsuty = zepsuj(los, pesel, 6);  // the serial and check part: the date stays readable
    EXPECT_EQ(PESEL::crc(zepsuty), peselWyrocznia(zepsuty)) << zepsuty;
    if (!peselWyrocznia(zepsuty)) ++zlych;
  }
  EXPECT_GE(dobrych, 200);
  EXPECT_GE(zlych, 200);
}

TEST(Wyrocznia, IBAN) {
  struct Kraj {
    const char* kod;
    int cyfr;          // digits of the basic account number
    const char* bank;  // letters that stand at the start of that country's BBAN, or ""
  };
  const Kraj kraje[] = {{"PL", 24, ""}, {"DE", 18, ""}, {"GB", 14, "NWBK"}, {"NL", 10, "ABNA"},
                        {"FR", 23, ""}, {"BE", 12, ""}, {"CZ", 20, ""}};
  std::mt19937 los(97);
  int dobrych = 0, zlych = 0;
  for (int n = 0; n < kLiczb; ++n) {
    const Kraj& kraj = kraje[n % std::size(kraje)];
    const std::string iban = ibanZCyframi(kraj.kod, kraj.bank + losoweCyfry(los, kraj.cyfr));
    ASSERT_EQ(ibanReszta(iban), 1) << iban;
    EXPECT_EQ(IBAN::calculateCRC(iban), iban);
    EXPECT_EQ(IBAN::calculateCRC(IBAN::format(iban)), iban);
    if (std::string(kraj.kod) == "PL") {
      EXPECT_EQ(IBAN::calculateCRC(iban.substr(2)), iban.substr(2));
    }
    ++dobrych;

    const std::string zepsuty = zepsuj(los, iban, 4 + std::string(kraj.bank).size());
    const bool dobry = ibanReszta(zepsuty) == 1;
    EXPECT_EQ(IBAN::calculateCRC(zepsuty) == zepsuty, dobry) << zepsuty;
    EXPECT_EQ(ibanReszta(IBAN::calculateCRC(zepsuty)), 1) << zepsuty;  // the repaired number is valid
    if (!dobry) ++zlych;
  }
  EXPECT_GE(dobrych, 200);
  EXPECT_GE(zlych, 200);
}
