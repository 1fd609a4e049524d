// A bookkeeper's e-invoices in the host, on both backends: the script of this test's data puts an
// invoice and its correction in with row lines, builds and checks them by name, shows their hashes,
// reads the published FA(3) sample with the pairs the import stages and refuses a file cut short with
// a Polish message. Its output is the one expected beside it, after the host's opening lines.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/DataTest.h"
#include "platform/testing/HostProgram.h"

namespace dorv {
namespace {

using platform::testing::Backend;

std::string czytaj(const std::string& sciezka) {
  std::ifstream in(sciezka, std::ios::binary);
  std::ostringstream tekst;
  tekst << in.rdbuf();
  return tekst.str();
}

class FakturyWGospodarzu : public ::testing::TestWithParam<Backend> {};

TEST_P(FakturyWGospodarzu, ScriptPrintsWhatIsExpected) {
  const platform::testing::HostProgram program(GetParam());
  const std::string katalog = std::string(KSIEGI_TESTDATA) + "/host/";
  std::vector<std::string> argumenty = program.company("firma", 2024, 3);
  // The outside stock module's catalogue of goods kept for a purpose, which building an invoice asks.
  argumenty.insert(argumenty.end(),
                   {"--load", KSIEGI_KARTOTEKA_TESTOWA, "--script", katalog + "faktury.script"});
  const platform::testing::HostRun przebieg = program.run(argumenty);
  EXPECT_EQ(przebieg.status, 0) << przebieg.output;
  // The host's own lines name the test's folder: the script's output follows the line of the company.
  const size_t firma = przebieg.output.find("\nFirma ");
  ASSERT_NE(firma, std::string::npos) << przebieg.output;
  const std::string wypis = przebieg.output.substr(przebieg.output.find('\n', firma + 1) + 1);
  EXPECT_EQ(wypis, czytaj(katalog + "faktury.expected"));
}

KSIEGI_BOTH_BACKENDS(FakturyWGospodarzu);

}  // namespace
}  // namespace dorv
