// The e-invoice options page as a bookkeeper uses it, in the host on both backends against the stand-in
// of the API: a token typed, "Rozpocznij", the session open ("Kod" 200), the FA(3) sample sent, its
// status and receipt read, "Zakończ" ("Kod" 000).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dorv/client/Srodowisko.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/HostProgram.h"
#include "platform/testing/KsefStandIn.h"

namespace dorv {
namespace {

namespace fs = std::filesystem;
using platform::testing::HostProgram;

const std::string kNip = "5265877635";
const std::string kToken = std::string(100, 'k') + "-0123456789ABCDE";

class OpcjeDorvHostTest : public platform::testing::DataTest {
 protected:
  // A copy of the host with a program folder of its own, whose settings point at the stand-in.
  std::string program() {
    const fs::path folder = root() + "program";
    fs::create_directories(folder / "bin");
    fs::copy_file(HostProgram::bin() / "host", folder / "bin" / "host");
    fs::create_directory_symlink(fs::canonical(HostProgram::bin() / ".." / "lib"), folder / "lib");
    serwer_.zapiszUstawienia(folder.string(), Srodowisko::produkcyjne().host);
    return (folder / "bin" / "host").string();
  }

  platform::KsefStandIn serwer_{kNip, kToken, true};
};

TEST_P(OpcjeDorvHostTest, TokenSesjaWysylkaIUpo) {
  fs::copy_file(KSIEGI_TESTDATA "/fa3-przyklad-1.xml", root() + "faktura.xml");
  const std::string skrypt =
      "row FIRMA NIP = \"" + kNip +
      "\"\n"
      "? WybierzTaFirme()\n"
      "start OKNOEDYCJIOPCJI \"Dorv\"\n"
      "press Rozpocznij\n"
      "press Token\n"
      "field Wprowadź token = " +
      kToken +
      "\n"
      "press OK\n"
      "show\n"
      "? Dorv():oDorv2Api():OpenOnlineSession(\"FA (3)\", \"1-0E\")\n"
      "? Dorv():oDorv2Api():SendOnlineSessionInvoice(\"20250901-SO-0000000006-00\", \"" +
      root() +
      "faktura.xml\")\n"
      "? Dorv():oDorv2Api():CloseOnlineSession(\"20250901-SO-0000000006-00\")\n"
      "? Dorv():oDorv2Api():GetSessionStatus(\"20250901-SO-0000000006-00\"):nStatusCode\n"
      "? Dorv():oDorv2Api():GetSessionInvoice(\"20250901-SO-0000000006-00\", "
      "\"20250901-EE-0000000007-00\"):cDorvNumber\n"
      "? At(\"<NumerKSeFDokumentu>" +
      kNip +
      "-20250901-\", Dorv():oDorv2Api():GetUpo(\"20250901-SO-0000000006-00\", "
      "\"20250901-EE-0000000007-00\")) > 0\n"
      "press Zakończ\n"
      "show\n"
      "press OK\n";
  const std::string plik = root() + "dorv.script";
  std::ofstream(plik) << skrypt;
  std::vector<std::string> argumenty{"--company", root(), "--year", "2025", "--month", "9", "--script", plik};
  if (isSql())
    argumenty.insert(argumenty.end(),
                     {"--pg", platform::testing::TestCompany::pgConninfo(), "--schema", schema()});
  const auto wynik = HostProgram(GetParam()).run(argumenty, {}, program());
  EXPECT_EQ(wynik.status, 0) << wynik.output;
  const std::string& out = wynik.output;
  const size_t pierwszy = out.find("Kod");
  ASSERT_NE(pierwszy, std::string::npos) << out;
  EXPECT_NE(out.find("\"200\"", pierwszy), std::string::npos) << out;
  EXPECT_NE(out.find("Uzyskano dostęp"), std::string::npos) << out;
  EXPECT_NE(out.find("= \"20250901-SO-0000000006-00\""), std::string::npos) << out;
  EXPECT_NE(out.find("nStatusCode = 200"), std::string::npos) << out;
  EXPECT_NE(out.find("cDorvNumber = \"" + kNip + "-20250901-"), std::string::npos) << out;
  EXPECT_NE(out.find("> 0 = tak"), std::string::npos) << out;
  EXPECT_NE(out.find("\"000\""), std::string::npos) << out;
  EXPECT_EQ(out.find(kToken), std::string::npos) << "the token is never shown";
  ASSERT_EQ(serwer_.faktury().size(), 1U);
  EXPECT_EQ(serwer_.uwierzytelnienia(), 1);
}

KSIEGI_BOTH_BACKENDS(OpcjeDorvHostTest);

}  // namespace
}  // namespace dorv
