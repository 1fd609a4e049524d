// The EDI++ reader's switch to an intra-Community distance sale on both backends: with the transaction
// type left to the program, a sale to Slovakia in a foreign currency, or a rate only the buyer's
// country has, makes the document a distance sale placed by that country's rates; with a fixed type the
// rate has no slot and its amounts are named in the remarks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

namespace k = kolumny::IMPORT;

// "Słowacja" as the file holds it, in Windows-1250.
constexpr const char* kSlowacja = "S\xb3owacja";

// A sale of one rate row, the buyer's country and the currency in the header.
std::string sprzedaz(const std::string& numer, const std::string& kraj, const std::string& waluta,
                     const std::string& procent, const std::string& netto, const std::string& vat) {
  const Decimal brutto = d(netto.c_str()) + d(vat.c_str());
  std::string h = "\"FS\",1,,,\"" + numer + "\"";
  for (int n = 6; n <= 62; ++n) {
    h += ",";
    if (n == 13) h += "\"KLIENT\"";
    if (n == 22) h += "20240305000000";
    if (n == 28) h += netto;
    if (n == 30) h += brutto.toString(2);
    if (n == 47) h += "\"" + waluta + "\"";
    if (n == 60) h += "\"" + kraj + "\"";
  }
  return "[NAGLOWEK]\r\n" + h + "\r\n\r\n[ZAWARTOSC]\r\n\"" + procent + "\"," + procent + ".00," + netto +
         "," + vat + "," + brutto.toString(2) + "\r\n\r\n";
}

class CzytnikEppOssTest : public FirmaImportu {};

TEST_P(CzytnikEppOssTest, AnAutomaticTypeSwitchesToADistanceSale) {
  struct Przypadek {
    const char* co;
    std::string dokument;
    const char* typ;
    const char* netto22;
    const char* vat22;
  };
  const std::vector<Przypadek> przypadki = {
      {"a German rate", sprzedaz("O/1", "Niemcy", "EUR", "19", "100.00", "19.00"), "21", "100", "19"},
      {"Slovakia in euro, a home rate", sprzedaz("O/2", kSlowacja, "EUR", "23", "100.00", "23.00"), "21",
       "100", "23"},
      {"Slovakia in złoty", sprzedaz("O/3", kSlowacja, "PLN", "23", "100.00", "23.00"), "0", "100", "23"},
      {"a home rate to Germany", sprzedaz("O/4", "Niemcy", "EUR", "23", "100.00", "23.00"), "0", "100", "23"},
  };
  std::string tresc;
  for (const auto& p : przypadki) tresc += p.dokument;
  platform::ScriptedDialogs dialogi;
  ASSERT_EQ(plan_->importuj(plik("oss.epp", tresc), true), 4);
  int n = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    const std::string numer = "O/" + std::to_string(++n);
    EXPECT_EQ(kwota(numer, k::TYP_FAKT), d(p.typ));
    EXPECT_EQ(kwota(numer, k::NETTO22), d(p.netto22));
    EXPECT_EQ(kwota(numer, k::VAT22), d(p.vat22));
    EXPECT_EQ(tekst(numer, k::UWAGI), "");
  }
}

TEST_P(CzytnikEppOssTest, AFixedTypeNamesTheForeignRateInTheRemarks) {
  typTransakcjiPrzychodu("typ transakcji 0");
  platform::ScriptedDialogs dialogi;
  ASSERT_EQ(
      plan_->importuj(plik("staly.epp", sprzedaz("S/1", "Niemcy", "EUR", "19", "100.00", "19.00")), true), 1);
  EXPECT_EQ(kwota("S/1", k::TYP_FAKT), Decimal());
  EXPECT_EQ(kwota("S/1", k::NETTO22), Decimal());
  EXPECT_NE(tekst("S/1", k::UWAGI).find("stawka 19%: netto 100.00, VAT 19.00"), std::string::npos)
      << tekst("S/1", k::UWAGI);
}

KSIEGI_BOTH_BACKENDS(CzytnikEppOssTest);

}  // namespace
}  // namespace ksiegi::testy
