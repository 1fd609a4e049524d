// Entry of the server console program.
#include "serwer/MAIN.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  try {
    return serwer::MAIN(std::vector<std::string>(argv + 1, argv + argc), argv[0]);
  } catch (const std::exception& e) {
    std::cerr << "Błąd: " << e.what() << '\n';
    return 1;
  }
}
