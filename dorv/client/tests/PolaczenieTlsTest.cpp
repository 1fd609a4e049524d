// The client verifies the system's server: the stand-in on HTTPS under its test CA is reached only when
// the program settings name that CA; with none, or another CA, nothing is sent and the failure is told.
#include <gtest/gtest.h>

#include "dorv/client/KsefLibrary.h"
#include "dorv/client/Srodowisko.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/KsefStandIn.h"
#include "platform/testing/KsefStandInCA.h"
#include "platform/testing/TempFolder.h"

namespace dorv {
namespace {

const std::string kNip = "5265877635";
const std::string kToken = "token-tls";

TEST(PolaczenieTlsTest, SerwerSprawdzanyWzgledemCaZUstawien) {
  platform::TempFolder folder;
  platform::HostScope zakres;
  auto& h = platform::host();
  h.KatalogProgramu = folder.path();
  h.oFirma = std::make_shared<platform::Firma>();
  h.oFirma->NIP = kNip;
  h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  platform::KsefStandIn serwer{kNip, kToken, true};
  ASSERT_TRUE(serwer.adres().starts_with("https://127.0.0.1:"));
  folder.write("ca.pem", platform::KsefStandInCA::glowne().certyfikatPem());
  folder.write("obce.pem", platform::KsefStandInCA("Obce CA").certyfikatPem());
  const std::string adresy =
      "[Adresy]\n" + std::string(Srodowisko::produkcyjne().host) + "=" + serwer.adres() + "\n";
  struct Przypadek {
    const char* nazwa;
    std::string ustawienia;
    int kod;
  };
  const Przypadek przypadki[] = {
      {"CA stand-in w ustawieniach", adresy + "[TLS]\nCA=" + folder.file("ca.pem") + "\n", kSukces},
      {"bez CA: certyfikaty systemu", adresy, kWyjatekSieciowy},
      {"inne CA", adresy + "[TLS]\nCA=" + folder.file("obce.pem") + "\n", kWyjatekSieciowy},
  };
  for (const auto& p : przypadki) {
    folder.write("Dorv.ini", p.ustawienia);
    const size_t przed = serwer.zapytania().size();
    KsefLibrary biblioteka;
    ASSERT_EQ(biblioteka.SelectEnvironment(std::string(Srodowisko::produkcyjne().host), kNip), kSukces);
    EXPECT_EQ(biblioteka.DorvTokenAuth(kNip, kToken), p.kod) << p.nazwa;
    if (p.kod == kSukces) continue;
    EXPECT_EQ(serwer.zapytania().size(), przed) << p.nazwa << ": nothing reached the server";
    std::string opis(512, ' ');
    biblioteka.GetLastWebException(opis);
    EXPECT_NE(opis.find("certyfikat serwera"), std::string::npos) << p.nazwa << ": " << opis;
  }
}

}  // namespace
}  // namespace dorv
