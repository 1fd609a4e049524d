// The three environments of the national e-invoice system: the host name the company setting keeps,
// its one-letter code, and the addresses of its API, verification links and web application.
#pragma once

#include <string>
#include <string_view>

namespace dorv {

struct Srodowisko {
  std::string_view host;       // the value of DORV_SRO
  std::string_view kod;        // " ", "D" or "T"
  std::string_view hostApi;    // API host name
  std::string_view adresQr;    // base of the verification links
  std::string_view aplikacja;  // the system's web application

  static const Srodowisko& produkcyjne();
  static const Srodowisko& demo();
  static const Srodowisko& testowe();
  // The environment whose host name is exactly this text; production for any other.
  static const Srodowisko& wedlugHosta(std::string_view host);
  // The API's base address ("https://<API host>/v2"), unless the program folder's "Dorv.ini" names
  // another in its section [Adresy] under the host name (a server of tests).
  static std::string adresApi(std::string_view host);
  // The CA file of the program settings ("Dorv.ini", [TLS], CA), "" for the system's certificates.
  static std::string plikCA();
};

}  // namespace dorv
