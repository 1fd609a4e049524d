// The reader of the Symfonia text export on both backends: a file in Windows-1250 staged with Polish
// letters intact, a cancelled document passed over, a failing document dropped whole with a message
// naming file and document, the transaction type told from the VAT lines and the buyer's country, a
// purchase in the cost options' register, a foreign document's total its settlement; the file staged
// twice staging nothing the second time; other texts left to the other readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "ksiegi/ports/CzytnikiImportu.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;
namespace k = kolumny::IMPORT;

class CzytnikSymfoniaTest : public FirmaImportu {};

TEST_P(CzytnikSymfoniaTest, TheExportsDocumentsAreStaged) {
  plan_->oOpcjeWpisu.oPrzychod.cTypTransakcji = "automatyczny";
  const std::string plik = std::string(KSIEGI_TESTDATA) + "/symfonia/faktury.txt";
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie,
          "Wystąpił błąd w trakcie importowania dokumentu FV 5/2024.\r\n\r\nPlik: faktury.txt"}});
    EXPECT_EQ(plan_->importujTxt(plik), 3);
  }
  const std::string fv = "FV 1/2024";
  EXPECT_EQ(tekst(fv, k::NAZWA_SKR), "ŻABKA");
  EXPECT_EQ(tekst(fv, k::NAZWA_PEL), "Żabka Polska sp. z o.o.");
  EXPECT_EQ(tekst(fv, k::ADRES), "ul. Świętokrzyska 12/3");
  EXPECT_EQ(tekst(fv, k::MIASTO), "Łódź");
  EXPECT_EQ(tekst(fv, k::KOD), "90-001");
  EXPECT_EQ(tekst(fv, k::NIP_KOD), "PL");
  EXPECT_EQ(tekst(fv, k::FORMA_P), "przelew");
  EXPECT_EQ(tekst(fv, k::GTU_12), ".T.");
  EXPECT_EQ(kwota(fv, k::KWOTA), d("1230"));
  EXPECT_EQ(kwota(fv, k::NETTO22), d("1000"));
  EXPECT_EQ(kwota(fv, k::VAT22), d("230"));
  EXPECT_EQ(kwota(fv, k::TYP_FAKT), Decimal(0));
  EXPECT_EQ(kwota(fv, k::REJESTR), Decimal(1));
  EXPECT_EQ(kwota(fv, k::KOLUMNA), Decimal(7));
  // A purchase without a total: the lines of one rate summed, the total their sum, the cost register.
  const std::string fz = "FZ 3/2024";
  EXPECT_EQ(kwota(fz, k::NETTO07), d("150"));
  EXPECT_EQ(kwota(fz, k::VAT07), d("12"));
  EXPECT_EQ(kwota(fz, k::KWOTA), d("162"));
  EXPECT_EQ(kwota(fz, k::REJESTR), Decimal(plan_->oOpcjeWpisu.oKoszt.nRejestr));
  // A German buyer in euro: an intra-Community supply, the total its settlement.
  const std::string fe = "FE 4/2024";
  EXPECT_EQ(tekst(fe, k::WALUTA), "EUR");
  EXPECT_EQ(kwota(fe, k::KURS), d("4.3"));
  EXPECT_EQ(kwota(fe, k::TYP_FAKT), Decimal(1));
  EXPECT_EQ(kwota(fe, k::NETTO0), d("200"));
  EXPECT_EQ(kwota(fe, k::NETTO_NP), d("46"));
  EXPECT_EQ(kwota(fe, k::KWOTA), d("246"));
  EXPECT_EQ(kwota(fe, k::WARTOSC_R), d("246"));
  EXPECT_EQ(kwota(fe, k::WARTOSC_Z), d("200"));
  for (const char* nie : {"FV 2/2024", "FV 5/2024"})
    EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {nie}), 0) << nie;
  ScriptedDialogs dialogi;
  EXPECT_EQ(plan_->importujTxt(plik), 0) << "staged again, nothing";
  EXPECT_EQ(staged(), 3);
}

TEST_P(CzytnikSymfoniaTest, OnlyATextBeginningWithInfoIsTheExport) {
  struct Przypadek {
    const char* tresc;
    int ile;
  };
  for (const auto& p :
       std::vector<Przypadek>{{" INFO{\r\n}\r\nDokument{\r\nFK nazwa =A/1\r\n}\r\n", 0},
                              {"\xEF\xBB\xBFINFO{\r\n}\r\nDokument{\r\nFK nazwa =A/2\r\n}\r\n", 0},
                              {"info{\r\n}\r\nDokument{\r\nFK nazwa =A/3\r\n}\r\n", 0},
                              {"INFO{\r\n}\r\nDokument{\r\nFK nazwa =A/4\r\n}\r\n", 1}}) {
    SCOPED_TRACE(p.tresc);
    ScriptedDialogs dialogi;
    EXPECT_EQ(ports::CzytnikiImportu::ImportujSymfonia(plan_, plik("s.txt", p.tresc)), p.ile);
  }
  EXPECT_EQ(staged(), 1);
}

KSIEGI_BOTH_BACKENDS(CzytnikSymfoniaTest);

}  // namespace
}  // namespace ksiegi::testy
