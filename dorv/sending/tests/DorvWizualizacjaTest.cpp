// The invoice preview read back from its PDF: the parties, rows and sums, the code and its label, the
// invoice's texts as they stand; one temporary file, replaced and removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dorv/sending/DorvWizualizacja.h"
#include "platform/print/tests/PdfText.h"
#include "platform/services/HostContext.h"
#include "platform/testing/TempFolder.h"

namespace dorv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFaktura = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Faktura xmlns="http://crd.gov.pl/wzor/2025/06/25/13775/">
  <Naglowek><KodFormularza kodSystemowy="FA (3)" wersjaSchemy="1-0E">FA</KodFormularza></Naglowek>
  <Podmiot1><DaneIdentyfikacyjne><NIP>5265877635</NIP><Nazwa>Przedsiębiorstwo &lt;b&gt;Testowe&lt;/b&gt;</Nazwa></DaneIdentyfikacyjne>
    <Adres><KodKraju>PL</KodKraju><AdresL1>Kwiatowa 1/2</AdresL1><AdresL2>00-001 Warszawa</AdresL2></Adres></Podmiot1>
  <Podmiot2><DaneIdentyfikacyjne><NIP>1111111111</NIP><Nazwa>ALFA `Handel` \ Sp. z o.o.</Nazwa></DaneIdentyfikacyjne>
    <Adres><KodKraju>PL</KodKraju><AdresL1>Długa 5</AdresL1></Adres></Podmiot2>
  <Fa><KodWaluty>PLN</KodWaluty><P_1>2026-03-05</P_1><P_2>FV/7/2026</P_2>
    <P_13_1>1234.50</P_13_1><P_14_1>283.94</P_14_1><P_13_2>100.00</P_13_2><P_14_2>8.00</P_14_2><P_15>1626.44</P_15>
    <FaWiersz><NrWierszaFa>1</NrWierszaFa><P_7>Usługa &amp; serwis</P_7><P_8A>szt.</P_8A><P_8B>1</P_8B><P_9A>1234.50</P_9A><P_11>1234.50</P_11><P_12>23</P_12></FaWiersz>
    <FaWiersz><NrWierszaFa>2</NrWierszaFa><P_7>Książka</P_7><P_8A>szt.</P_8A><P_8B>2</P_8B><P_9A>50.00</P_9A><P_11>100.00</P_11><P_12>8</P_12></FaWiersz>
  </Fa>
</Faktura>)xml";

class DorvWizualizacjaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::host().KatalogKorzenia = folder_.path();
    std::ofstream(folder_.file("faktura.xml"), std::ios::binary) << kFaktura;
  }
  static std::string tekst(const std::string& pdf) {
    std::string wynik;
    for (const auto& strona : platform::PdfPagesText(pdf)) wynik += strona;
    return wynik;
  }
  platform::TempFolder folder_;
  platform::HostScope zakres_;
};

TEST_F(DorvWizualizacjaTest, InvoiceWithItsCode) {
  const std::string kod = "https://qr.example/invoice/5265877635/05-03-2026/abc";
  DorvWizualizacja podglad;
  podglad.showDorvInvoice(folder_.file("faktura.xml"), "OFFLINE", kod);
  ASSERT_FALSE(podglad.cPath.empty());
  EXPECT_EQ(fs::path(podglad.cPath).filename(), "OFFLINE.pdf");
  const std::string t = tekst(podglad.cPath);
  for (const char* czesc :
       {"FV/7/2026", "Przedsiębiorstwo <b>Testowe</b>", "ALFA `Handel` \\ Sp. z o.o.", "Usługa & serwis",
        "1 234,50", "1 334,50", "291,94", "1 626,44 PLN", "OFFLINE", "KOD I"}) {
    EXPECT_NE(t.find(czesc), std::string::npos) << czesc << "\n" << t;
  }
  const std::string png = folder_.path() + "podglad";
  platform::RunAndRead("pdftoppm -r 150 -png -singlefile '" + podglad.cPath + "' '" + png + "'");
  EXPECT_EQ(platform::RunAndRead("zbarimg -q --raw '" + png + ".png' 2>/dev/null"), kod + "\n");

  {
    DorvWizualizacja drugi;
    drugi.showDorvInvoice(folder_.file("faktura.xml"), "OFFLINE", kod);
    EXPECT_NE(drugi.cPath, podglad.cPath) << "two previews never share a file";
  }
  EXPECT_TRUE(fs::exists(podglad.cPath));

  // The same invoice again leaves the file; another replaces it; the preview's end removes it.
  const std::string pierwszy = podglad.cPath;
  const auto czas = fs::last_write_time(pierwszy);
  podglad.showDorvInvoice(folder_.file("faktura.xml"), "OFFLINE", kod);
  EXPECT_EQ(podglad.cPath, pierwszy);
  EXPECT_EQ(fs::last_write_time(pierwszy), czas);
  podglad.showDorvInvoice(folder_.file("faktura.xml"), "", "");
  EXPECT_FALSE(fs::exists(pierwszy));
  ASSERT_TRUE(fs::exists(podglad.cPath));
  EXPECT_EQ(tekst(podglad.cPath).find("KOD I"), std::string::npos) << "no code, no code's place";
  const std::string drugi = podglad.cPath;
  podglad.destroy();
  EXPECT_FALSE(fs::exists(drugi));
}

// A registered invoice's preview names its system number under the code, in the file's name and text.
TEST_F(DorvWizualizacjaTest, RegisteredInvoiceWithItsNumber) {
  const std::string numer = "5265877635-20260305-0123456789AB-CD";
  const std::string kod = "https://qr.example/invoice/5265877635/05-03-2026/abc";
  DorvWizualizacja podglad;
  podglad.showDorvInvoice(folder_.file("faktura.xml"), numer, kod);
  ASSERT_FALSE(podglad.cPath.empty());
  EXPECT_EQ(fs::path(podglad.cPath).filename(), numer + ".pdf");
  const std::string t = tekst(podglad.cPath);
  for (const std::string& czesc : {numer, std::string("KOD I"), std::string("1 626,44 PLN")}) {
    EXPECT_NE(t.find(czesc), std::string::npos) << czesc << "\n" << t;
  }
  EXPECT_EQ(t.find("OFFLINE"), std::string::npos);
}

}  // namespace
}  // namespace dorv
