// The server's service as the console registers it: named after the server's instance, started with
// the settings the server settings page stores.
#pragma once

#include <string>

namespace serwer {

class KontrolerSerwera {
 public:
  // The service of the instance: the system settings' server service for the product's own instance
  // ("" or "tq" in any case), else that name, "-" and the instance ("pellam-biuro").
  static std::string nazwaUslugi(const std::string& instancja);
  // The service of the instance stored in SERWER.
  static std::string nazwaUslugi();
  // Stops the instance's service and drops its registration.
  static bool remove(const std::string& instancja);
  // Registers the stored instance's service with the stored start type, account and delay.
  static bool przeinstaluj();
};

}  // namespace serwer
