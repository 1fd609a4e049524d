// The reader of the Small Business export on both backends: the same invoices in UTF-8 and in
// Windows-1250 staged alike, Polish letters intact; sections of no document or of another register
// passed over; a failing section dropped whole with a message naming file and section; a rate of no
// slot named in the remarks; the file staged twice staging nothing the second time; the address split.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "ksiegi/import/text/CzytnikSmallBusiness.h"
#include "ksiegi/ports/CzytnikiImportu.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;
namespace k = kolumny::IMPORT;

std::string probka(const std::string& nazwa) {
  return std::string(KSIEGI_TESTDATA) + "/smallbusiness/" + nazwa;
}

class CzytnikSmallBusinessTest : public FirmaImportu {
 protected:
  static std::string data(const std::string& numer, const platform::Column& c) {
    return platform::FormatujDate(platform::ParsujDate(tekst(numer, c)), "RRRR-MM-DD");
  }
};

TEST_P(CzytnikSmallBusinessTest, TheExportInEitherCodePageStagesItsInvoices) {
  for (const auto& [plik, s, paragon] :
       {std::tuple{"faktury.txt", "SB", "PAR/12"}, std::tuple{"faktury-cp1250.txt", "SC", "PAR/13"}}) {
    SCOPED_TRACE(plik);
    const std::string n1 = std::string(s) + "/1/2024";
    const std::string n5 = std::string(s) + "/5/2024";
    {
      ScriptedDialogs dialogi({{DialogKind::Niepowodzenie,
                                "Wystąpił błąd w trakcie importowania Dokument4. "
                                "Nieprawidłowa wartość oczekiwanej zmiennej.\r\n\r\nPlik: " +
                                    std::string(plik)}});
      EXPECT_EQ(plan_->importujTxt(probka(plik)), 3);
    }
    EXPECT_EQ(tekst(n1, k::NAZWA_SKR), "ŻABKA");
    EXPECT_EQ(tekst(n1, k::NAZWA_PEL), "Żabka Polska sp. z o.o.");
    EXPECT_EQ(tekst(n1, k::ADRES), "ul. Świętokrzyska 12,");
    EXPECT_EQ(tekst(n1, k::KOD), "90-001");
    EXPECT_EQ(tekst(n1, k::MIASTO), "Łódź");
    EXPECT_EQ(tekst(n1, k::NIP), "1234563218");
    EXPECT_EQ(tekst(n1, k::NIP_KOD), "PL");
    EXPECT_EQ(tekst(n1, k::KOREKTA), ".F.");
    EXPECT_EQ(tekst(n1, k::UWAGI), "Dostawa towaru");
    EXPECT_EQ(data(n1, k::DATA), "2024-03-05");
    EXPECT_EQ(data(n1, k::DATA_SPRZ), "2024-03-04");
    EXPECT_EQ(data(n1, k::TERMIN_P), "2024-03-19") << "14 days after the date of issue";
    EXPECT_EQ(kwota(n1, k::KWOTA), d("1230"));
    EXPECT_EQ(kwota(n1, k::NETTO22), d("1000"));
    EXPECT_EQ(kwota(n1, k::VAT22), d("230"));
    EXPECT_EQ(kwota(n1, k::REJESTR), Decimal(plan_->oOpcjeWpisu.oPrzychod.nRejestr));
    // A purchase correction numbered by its receipt, without a tax number: 8 % in its slot, an exempt
    // net, and no group read past the missing Vat2.
    EXPECT_EQ(tekst(paragon, k::KOREKTA), ".T.");
    EXPECT_EQ(tekst(paragon, k::NIP), "");
    EXPECT_EQ(tekst(paragon, k::ADRES), "Długa 10-12,");
    EXPECT_EQ(tekst(paragon, k::KOD), "31-147");
    EXPECT_EQ(tekst(paragon, k::MIASTO), "Kraków");
    EXPECT_EQ(data(paragon, k::DATA_OTRZ), "2024-03-09");
    EXPECT_EQ(kwota(paragon, k::NETTO07), d("100"));
    EXPECT_EQ(kwota(paragon, k::VAT07), d("8"));
    EXPECT_EQ(kwota(paragon, k::NETTOZWOL), d("50"));
    EXPECT_EQ(kwota(paragon, k::NETTO22), Decimal());
    EXPECT_EQ(kwota(paragon, k::REJESTR), Decimal(plan_->oOpcjeWpisu.oKoszt.nRejestr));
    // 17 % has no slot in 2024: the amounts are named, not lost.
    EXPECT_EQ(tekst(n5, k::UWAGI), "Stawka 17% bez pozycji w dniu dokumentu: netto 100.00, VAT 17.00");
    EXPECT_EQ(tekst(n5, k::ADRES), "Rynek 1");
    for (const std::string& nie : {std::string("NIE/1"), std::string("PA/3"), std::string(s) + "/4/2024"})
      EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {nie}), 0) << nie;
    // Staged again, the file stages nothing.
    ScriptedDialogs dialogi;
    EXPECT_EQ(plan_->importujTxt(probka(plik)), 0);
  }
  EXPECT_EQ(staged(), 6);
}

TEST_P(CzytnikSmallBusinessTest, AnotherProgramsTextIsLeftToTheOthers) {
  struct Przypadek {
    const char* tresc;
    int ile;
  };
  const std::vector<Przypadek> przypadki = {
      {"[Info]\r\nProgram=Small Business\r\n[Dokument1]\r\nRejestr=FakturySpr\r\nNrDok=X/1\r\n", 0},
      {"[Info]\r\nProgram=Inny\r\n[Dokument1]\r\nRejestr=FakturySpr\r\nNrDok=X/2\r\n", 0},
      {"Nagłówek;Kolumna\r\n1;2\r\n", 0},
      {"[Info]\r\nProgram=SMALL BUSINESS\r\n[Dokument1]\r\nRejestr=FakturySpr\r\nNrDok=X/3\r\n", 1},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tresc);
    ScriptedDialogs dialogi;
    EXPECT_EQ(ports::CzytnikiImportu::importujSmallBusiness(plan_, plik("inny.txt", p.tresc)), p.ile);
  }
  EXPECT_EQ(staged(), 1);
}

TEST(CzytnikSmallBusiness, TheAddressSplitsAtThePostalCode) {
  struct Przypadek {
    const char* tekst;
    const char* ulica;
    const char* kod;
    const char* miasto;
  };
  for (const auto& p : std::vector<Przypadek>{
           {"ul. Polna 5, 00-950 Warszawa PL", "ul. Polna 5,", "00-950", "Warszawa"},
           {"Rynek 1", "Rynek 1", "", ""},
           {"Długa 10-12, 31-147 Kraków", "Długa 10-12,", "31-147", "Kraków"},
           {"Długa 10-12a Kraków", "Długa 10-12a Kraków", "", ""},
           {"31-147 Kraków", "", "31-147", "Kraków"},
           {"ul. Krótka 2, 31-147", "ul. Krótka 2, 31-147", "", ""},
           {"-", "-", "", ""},
           {"", "", "", ""},
       }) {
    SCOPED_TRACE(p.tekst);
    const auto a = CzytnikSmallBusiness::rozbijAdres(p.tekst);
    EXPECT_EQ(a.ulica, p.ulica);
    EXPECT_EQ(a.kod, p.kod);
    EXPECT_EQ(a.miasto, p.miasto);
  }
}

KSIEGI_BOTH_BACKENDS(CzytnikSmallBusinessTest);

}  // namespace
}  // namespace ksiegi::testy
