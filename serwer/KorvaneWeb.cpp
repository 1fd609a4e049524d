// Entry of the web service's stand-in.
#include <exception>
#include <iostream>

#include "serwer/ProgramWeb.h"

int main(int /*argc*/, char** argv) {
  try {
    return serwer::ProgramWeb(argv[0]);
  } catch (const std::exception& e) {
    std::cerr << "Błąd: " << e.what() << '\n';
    return 1;
  }
}
