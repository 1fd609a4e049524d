// The receipts printed through the core folder's templates and read back from the PDF: the documents
// numbered, their date-times readable, the context of either version.
#include <gtest/gtest.h>

#include <filesystem>

#include "dorv/sending/UpoDorvv3.h"
#include "dorv/sending/UpoDorvv4_2.h"
#include "platform/print/tests/PdfText.h"
#include "platform/services/HostContext.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"

namespace dorv {
namespace {

namespace fs = std::filesystem;

std::string dokument(int i, const char* przeslano) {
  return "<Dokument><NipSprzedawcy>5265877635</"
         "NipSprzedawcy><NumerKSeFDokumentu>5265877635-20260203-00000000000" +
         std::to_string(i) + "-00</NumerKSeFDokumentu><NumerFaktury>FV/" + std::to_string(i) +
         "/2026</NumerFaktury><DataWystawieniaFaktury>2026-02-03</"
         "DataWystawieniaFaktury><DataPrzeslaniaDokumentu>" +
         przeslano +
         "</DataPrzeslaniaDokumentu><DataNadaniaNumeruKSeF>2026-02-03T10:16:00.100+01:00"
         "</DataNadaniaNumeruKSeF><SkrotDokumentu>abc=</SkrotDokumentu></Dokument>";
}

class UpoDorvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::host().KatalogKorzenia = folder_.path();
    platform::host().KatalogRdzenia = folder_.path() + "rdzen/";  // no templates there: the library's own
  }
  // The text of the one printout made.
  std::string wydruk() const {
    std::vector<fs::path> pliki;
    for (const auto& p : fs::directory_iterator(folder_.path() + "Wydruki")) pliki.push_back(p.path());
    EXPECT_EQ(pliki.size(), 1U);
    if (pliki.empty()) return {};
    std::string tekst;
    for (const auto& strona : platform::PdfPagesText(pliki[0].string())) tekst += strona;
    return tekst;
  }

  platform::TempFolder folder_;
  platform::HostScope zakres_;
};

TEST(UpoDorvDaty, DateTimesReadable) {
  const std::pair<const char*, const char*> przypadki[] = {
      {"2026-02-03T10:15:30.517+01:00", "2026-02-03 10:15:30"},
      {"2026-02-03T10:15", "2026-02-03 10:15"},
      {"2026-02-03", "2026-02-03"},
  };
  for (const auto& [tekst, wynik] : przypadki) EXPECT_EQ(UpoDorv::dataCzas(tekst), wynik) << tekst;
}

TEST_F(UpoDorvTest, Version4OfThreeInvoices) {
  const std::string xml =
      "<Potwierdzenie xmlns=\"http://upo.schematy.mf.gov.pl/KSeF/v4-3\">"
      "<NazwaPodmiotuPrzyjmujacego>Ministerstwo Finansów</NazwaPodmiotuPrzyjmujacego>"
      "<NumerReferencyjnySesji>20260203-SO-0000000001-00</NumerReferencyjnySesji>"
      "<Uwierzytelnienie><IdKontekstu><Nip>5265877635</Nip></IdKontekstu>"
      "<SkrotDokumentuUwierzytelniajacego>xyz=</SkrotDokumentuUwierzytelniajacego></Uwierzytelnienie>"
      "<NazwaStrukturyLogicznej>Schemat_FA(3)_v1-0E.xsd</NazwaStrukturyLogicznej>"
      "<KodFormularza>FA (3)</KodFormularza>" +
      dokument(1, "2026-02-03T10:15:30.517+01:00") + dokument(2, "2026-02-03T10:15:31.000+01:00") +
      dokument(3, "2026-02-03T10:15:32.000+01:00") + "</Potwierdzenie>";
  platform::ScriptedDialogs okna;
  UpoDorvv4_2 upo(UpoDorv::wczytaj(xml));
  upo.drukuj();
  const std::string tekst = wydruk();
  for (const char* czesc :
       {"Ministerstwo Finansów", "20260203-SO-0000000001-00", "NIP 5265877635", "FA (3)",
        "5265877635-20260203-000000000003-00", "2026-02-03 10:15:30", "2026-02-03 10:16:00"}) {
    EXPECT_NE(tekst.find(czesc), std::string::npos) << czesc << "\n" << tekst;
  }
  EXPECT_EQ(tekst.find("10:15:30.517"), std::string::npos);
  const auto lp = upo.oXML->select("/Potwierdzenie/Dokument/Lp");
  ASSERT_EQ(lp.size(), 3U);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lp[i].getValue(), std::to_string(i + 1));
}

TEST_F(UpoDorvTest, Version4WithoutTaxNumberContext) {
  const std::string xml =
      "<Potwierdzenie><NazwaPodmiotuPrzyjmujacego>MF</NazwaPodmiotuPrzyjmujacego>"
      "<NumerReferencyjnySesji>S1</NumerReferencyjnySesji><Uwierzytelnienie/>"
      "<NazwaStrukturyLogicznej>N</NazwaStrukturyLogicznej><KodFormularza>FA (3)</KodFormularza>" +
      dokument(1, "2026-02-03T10:15:30") + "</Potwierdzenie>";
  platform::ScriptedDialogs okna;
  UpoDorvv4_2(UpoDorv::wczytaj(xml)).drukuj();
  const std::string tekst = wydruk();
  EXPECT_EQ(tekst.find("NIP"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("FV/1/2026"), std::string::npos) << tekst;
}

TEST_F(UpoDorvTest, Version3) {
  const std::string xml =
      "<Potwierdzenie><NazwaPodmiotuPrzyjmujacego>Ministerstwo Finansów</NazwaPodmiotuPrzyjmujacego>"
      "<NumerReferencyjny>20230901-SE-ABC</NumerReferencyjny>"
      "<IdentyfikatorPodatkowyPodmiotu>5265877635</IdentyfikatorPodatkowyPodmiotu>"
      "<SkrotZlozonejStruktury>skrot=</SkrotZlozonejStruktury>"
      "<NazwaStrukturyLogicznej>Schemat_FA(2)_v1-0E.xsd</NazwaStrukturyLogicznej><KodFormularza>FA "
      "(2)</KodFormularza>"
      "<Dokument><NumerKSeFDokumentu>5265877635-20230901-0000000000AA-11</NumerKSeFDokumentu>"
      "<NumerFaktury>FV/9/2023</NumerFaktury><DataPrzeslaniaDokumentu>2023-09-01T10:00:00.000+02:00</"
      "DataPrzeslaniaDokumentu>"
      "<DataPrzyjeciaDokumentu>2023-09-01T10:00:05.000+02:00</DataPrzyjeciaDokumentu></Dokument></"
      "Potwierdzenie>";
  platform::ScriptedDialogs okna;
  UpoDorvv3(UpoDorv::wczytaj(xml)).drukuj();
  const std::string tekst = wydruk();
  for (const char* czesc : {"20230901-SE-ABC", "5265877635", "skrot=", "FV/9/2023", "2023-09-01 10:00:00",
                            "2023-09-01 10:00:05"}) {
    EXPECT_NE(tekst.find(czesc), std::string::npos) << czesc << "\n" << tekst;
  }
}

}  // namespace
}  // namespace dorv
