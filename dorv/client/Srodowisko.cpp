// The environments' names and addresses, and the program settings that point them elsewhere.
#include "dorv/client/Srodowisko.h"

#include "platform/services/HostContext.h"
#include "platform/services/IniFile.h"

namespace dorv {

namespace {

const Srodowisko kProdukcyjne{"ksef.mf.gov.pl", " ", "api.ksef.mf.gov.pl", "https://qr.ksef.mf.gov.pl",
                              "https://ap.ksef.mf.gov.pl"};
const Srodowisko kDemo{"ksef-demo.mf.gov.pl", "D", "api-demo.ksef.mf.gov.pl",
                       "https://qr-demo.ksef.mf.gov.pl", "https://ap-demo.ksef.mf.gov.pl"};
const Srodowisko kTestowe{"ksef-test.mf.gov.pl", "T", "api-test.ksef.mf.gov.pl",
                          "https://qr-test.ksef.mf.gov.pl", "https://ap-test.ksef.mf.gov.pl"};

platform::IniFile ustawieniaProgramu() {
  platform::IniFile plik(platform::host().KatalogProgramu + "Dorv.ini");
  plik.load();
  return plik;
}

}  // namespace

const Srodowisko& Srodowisko::produkcyjne() { return kProdukcyjne; }
const Srodowisko& Srodowisko::demo() { return kDemo; }
const Srodowisko& Srodowisko::testowe() { return kTestowe; }

const Srodowisko& Srodowisko::wedlugHosta(std::string_view host) {
  if (host == kDemo.host) return kDemo;
  if (host == kTestowe.host) return kTestowe;
  return kProdukcyjne;
}

std::string Srodowisko::adresApi(std::string_view host) {
  if (auto inny = ustawieniaProgramu().find("Adresy", host); inny && !inny->empty()) return *inny;
  return "https://" + std::string(wedlugHosta(host).hostApi) + "/v2";
}

std::string Srodowisko::plikCA() { return ustawieniaProgramu().get("TLS", "CA"); }

}  // namespace dorv
