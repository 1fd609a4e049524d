// Entry of the server console program.
#include "serwer/MAIN.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/services/Aplikacja.h"
#include "serwer/APPSYS.h"

int main(int argc, char** argv) {
  serwer::DBESYS();
  serwer::ERRORSYS();
  serwer::APPSYS();
  platform::Aplikacja::ustawArgumenty(std::vector<std::string>(argv, argv + argc));
  int kod = 1;
  try {
    kod = serwer::MAIN(std::vector<std::string>(argv + 1, argv + argc), argv[0]);
  } catch (const std::exception& e) {
    std::cerr << "Błąd: " << e.what() << '\n';
  }
  serwer::APPEXIT();
  return kod;
}
