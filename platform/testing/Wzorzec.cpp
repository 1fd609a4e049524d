/*
 * Picks the golden file for a script and backend and compares a run's text with it byte for byte;
 * in write mode it stores the text first, then still compares.
 */
#include "platform/testing/Wzorzec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform::testing {

namespace fs = std::filesystem;

fs::path PlikWzorca(const fs::path& skrypt, Backend backend) {
  fs::path wzorzec = skrypt;
  wzorzec.replace_extension(backend == Backend::Sql ? ".Postgres.expected" : ".FolderyLat.expected");
  // The first replace_extension drops ".expected", the second swaps the backend's name:
  // run.Postgres.expected becomes run.Postgres, then run.expected.
  if (!fs::exists(wzorzec)) wzorzec.replace_extension().replace_extension(".expected");
  return wzorzec;
}

void PorownajZWzorcem(const std::string& wypis, const fs::path& wzorzec) {
  const char* zapis = std::getenv("KSIEGI_GOLDEN");
  if (zapis && std::string(zapis) == "write") {
    std::ofstream(wzorzec, std::ios::binary) << wypis;
    ADD_FAILURE() << "written " << wzorzec;
  }
  std::ifstream plik(wzorzec, std::ios::binary);
  if (!plik) {
    ADD_FAILURE() << wzorzec << " is missing (KSIEGI_GOLDEN=write writes it); the run printed:\n" << wypis;
    return;
  }
  std::ostringstream tekst;
  tekst << plik.rdbuf();
  EXPECT_EQ(wypis, tekst.str()) << wzorzec;
}

}  // namespace platform::testing
