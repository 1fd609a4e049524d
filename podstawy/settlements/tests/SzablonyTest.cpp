// The printout texts of Szablony.xml: a missing file, a file with one element, trimming on save, the
// default and another folder, and the class reached by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/expr/Expression.h"
#include "platform/services/HostContext.h"
#include "platform/services/XmlDocument.h"
#include "podstawy/settlements/Szablony.h"

namespace podstawy::testy {
namespace {

namespace fs = std::filesystem;

// Runs Szablony against real files in a temporary folder made for the test and removed afterwards.
// SetUp makes that folder the host's root data folder, so an object built without an argument
// reads and writes there, while plik() gives the tests the same path for looking at the file
// directly.
class SzablonyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs going on at the same time out of each other's
    // folder.
    katalog_ = fs::temp_directory_path() / ("szablony-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The subfolder has to exist beforehand: save() does not create missing folders, as the last
    // test shows.
    fs::create_directories(katalog_ / "inny");
    platform::host().KatalogKorzenia = katalog_.string() + "/";
  }
  void TearDown() override { fs::remove_all(katalog_); }
  std::string plik(const std::string& podfolder = "") const {
    return (katalog_ / podfolder / "Szablony.xml").string();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // test calls load().
  void zapiszPlik(const std::string& tekst) { std::ofstream(plik()) << tekst; }

  platform::HostScope host_;
  fs::path katalog_;
};

TEST_F(SzablonyTest, WithoutTheFileAllTextsAreEmptyAndSaveWritesSevenEmptyElements) {
  Szablony s;
  // An old text is set first to show that load() empties what the file does not supply, rather
  // than leaving it alone.
  s.RPodpis = "stare";
  s.load();
  for (const std::string* t :
       {&s.RWTytul, &s.RWNaglowek, &s.RWStopka, &s.RNTytul, &s.RNNaglowek, &s.RNStopka, &s.RPodpis}) {
    EXPECT_EQ(*t, "");
  }
  ASSERT_TRUE(s.save());
  platform::XmlDocument xml;
  ASSERT_TRUE(xml.loadFile(plik()));
  std::vector<std::string> nazwy;
  // The names are collected in file order, so the comparison below fixes the order of the elements
  // as well as their number.
  for (const auto& e : xml.getRootElement().selectSingleNode("Szablony").getChildList()) {
    nazwy.push_back(e.getName());
    EXPECT_EQ(e.getValue(), "");
  }
  EXPECT_EQ(nazwy, (std::vector<std::string>{"RWTytul", "RWNaglowek", "RWStopka", "RNTytul", "RNNaglowek",
                                             "RNStopka", "RPodpis"}));
}

TEST_F(SzablonyTest, AFileWithOnlyTheSignature) {
  zapiszPlik("<?xml version=\"1.0\"?><Szablony><RPodpis>Główna księgowa</RPodpis></Szablony>");
  Szablony s;
  s.RWTytul = "z poprzedniego odczytu";
  s.load();
  EXPECT_EQ(s.RPodpis, "Główna księgowa");
  EXPECT_EQ(s.RWTytul, "");
  EXPECT_EQ(s.RNStopka, "");
}

TEST_F(SzablonyTest, TextsAreSavedTrimmedWithInnerBlanksKept) {
  Szablony s;
  s.load();
  s.RWTytul = "  Rozliczenie   wypłat  ";
  s.RNStopka = "\tStopka ";
  ASSERT_TRUE(s.save());
  // A second object reads the file back; the texts in s were set untrimmed and would prove nothing
  // about what was written.
  Szablony odczyt;
  odczyt.load();
  EXPECT_EQ(odczyt.RWTytul, "Rozliczenie   wypłat");
  EXPECT_EQ(odczyt.RNStopka, "Stopka");
}

TEST_F(SzablonyTest, AnotherFolderAndTheClassByName) {
  const std::string inny = (katalog_ / "inny").string() + "/";
  Szablony s(inny);
  EXPECT_EQ(s.cKatalog, inny);
  s.load();
  s.RNTytul = "Tytuł RN";
  ASSERT_TRUE(s.save());
  EXPECT_TRUE(fs::exists(plik("inny")));
  // The root folder must stay untouched when another one is given.
  EXPECT_FALSE(fs::exists(plik()));

  EXPECT_EQ(platform::EvaluateText("Szablony():new('" + inny + "'):cKatalog"), platform::Value(inny));
  EXPECT_EQ(platform::EvaluateText("Szablony():new():cKatalog"), platform::Value(katalog_.string() + "/"));
}

TEST_F(SzablonyTest, AFolderThatCannotBeWrittenIsNotReportedAsSaved) {
  // Neither level of this path is ever created, so there is nowhere to put the file.
  Szablony s((katalog_ / "brak" / "folderu").string() + "/");
  s.load();
  EXPECT_FALSE(s.save());
}

}  // namespace
}  // namespace podstawy::testy
