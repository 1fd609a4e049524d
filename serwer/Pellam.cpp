// Entry of the stand-in server program.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "serwer/ProgramSerwera.h"

int main(int argc, char** argv) {
  try {
    return serwer::ProgramSerwera(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "Błąd: " << e.what() << '\n';
    return 1;
  }
}
