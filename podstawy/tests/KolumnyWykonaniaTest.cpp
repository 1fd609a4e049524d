// The column names Podstawy makes at run time, against the dictionary of every library: every name a
// stem and its numbers or letters make is a column of its table, the columns of Ksiegi's work tables are
// declared there, and the names of tables no dictionary file declares yet are declared nowhere, so that
// the day a table declares one it becomes a handle.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/data/DataDictionary.h"
#include "platform/testing/ChildProcess.h"
#include "podstawy/common/KolumnyWykonania.h"

namespace podstawy {
namespace {

namespace kw = kolumnyWykonania;

// The other libraries register their dictionaries as they load: fn runs on the dictionary of every
// library in a child of the test, which loads them there, so the test's own registrations stay as they
// are. Answers fn's answer, or 100 when a library does not load.
int zeWszystkimiBibliotekami(const std::function<int()>& fn) {
  platform::testing::ChildProcess dziecko([&fn](platform::testing::ChildLink&) {
    const auto lib = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "lib";
    for (const char* biblioteka : {"Ksiegi", "Dorv", "Dektar"}) {
      const std::string sciezka = (lib / ("lib" + std::string(biblioteka) + ".so")).string();
      if (!dlopen(sciezka.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
        std::cerr << "nie można załadować " << sciezka << ": " << dlerror() << "\n";
        return 100;
      }
    }
    return fn();
  });
  return dziecko.wait();
}

TEST(KolumnyWykonania, NamesMadeOfAStemAreColumnsOfTheirTables) {
  std::vector<std::string> ksiazka;
  for (int k = kw::kPierwszaKolumnaKsiazki; k <= kw::kOstatniaKolumnaKsiazki; ++k)
    ksiazka.push_back(kw::kolumnaKsiazki(k));
  // The rate slots of a VAT register row: the rates' codes, 0 without a VAT column.
  for (int kod : {22, 12, 7, 3, 81, 82, 83, 84, 0}) {
    ksiazka.push_back(kw::kolumnaStawki("NETTO", kod));
    if (kod != 0) ksiazka.push_back(kw::kolumnaStawki("VAT", kod));
  }
  EXPECT_EQ(kw::kolumnaStawki("VAT", 7), "VAT07");
  EXPECT_EQ(kw::kolumnaStawki("NETTO", 0), "NETTO0");
  const struct {
    const char* tabela;
    const std::vector<std::string>& nazwy;
  } przypadki[] = {{"WPISY", ksiazka}, {"DZIENNIK", ksiazka}};
  for (const auto& p : przypadki) {
    const platform::TableDef* tabela = platform::DataDictionary::instance().table(p.tabela);
    ASSERT_NE(tabela, nullptr) << p.tabela;
    for (const std::string& nazwa : p.nazwy)
      EXPECT_NE(tabela->column(nazwa), nullptr) << p.tabela << "." << nazwa;
  }
}

// The register builders' work tables are Ksiegi's: Podstawy reads their columns by name.
TEST(KolumnyWykonania, ColumnsOfTheRegisterWorkTablesAreDeclaredThere) {
  std::vector<std::string> wspolnikow;
  for (int k = kw::kPierwszaKolumnaKsiazki; k <= kw::kOstatniaKolumnaKsiazki; ++k)
    wspolnikow.push_back(kw::kolumnaKsiazki(k, kw::kPrzyrostekWspolnika));
  const std::vector<std::string> ewidvat{std::string(kw::VAT_NIEODA)};
  const int brakujace = zeWszystkimiBibliotekami([&] {
    int brak = 0;
    const struct {
      const char* tabela;
      const std::vector<std::string>& nazwy;
    } przypadki[] = {{"EP", wspolnikow}, {"EWIDVAT", ewidvat}};
    for (const auto& p : przypadki) {
      const platform::TableDef* tabela = platform::DataDictionary::instance().table(p.tabela);
      for (const std::string& nazwa : p.nazwy) {
        if (tabela && tabela->column(nazwa)) continue;
        std::cerr << p.tabela << " does not declare " << nazwa << "\n";
        ++brak;
      }
    }
    return brak;
  });
  EXPECT_EQ(brakujace, 0) << "(the columns are named above)";
}

TEST(KolumnyWykonania, ColumnsOfUndeclaredTablesAreDeclaredNowhereYet) {
  const std::vector<std::string> nazwy{std::string(kw::VAT), std::string(kw::OPOZNIENIE)};
  const int zadeklarowane = zeWszystkimiBibliotekami([&nazwy] {
    int znalezione = 0;
    for (const platform::TableDef* tabela : platform::DataDictionary::instance().tables()) {
      for (const std::string& nazwa : nazwy) {
        if (tabela->column(nazwa) == nullptr) continue;
        std::cerr << tabela->name << " declares " << nazwa
                  << ": read it through its handle and drop it from KolumnyWykonania.h\n";
        ++znalezione;
      }
    }
    return znalezione;
  });
  EXPECT_EQ(zadeklarowane, 0) << "(the tables are named above)";
}

TEST(KolumnyWykonania, TheDictionariesOfEveryLibraryAreChecked) {
  // EWIDVAT is Ksiegi's own table, registered only once Ksiegi is loaded.
  ASSERT_EQ(platform::DataDictionary::instance().table("EWIDVAT"), nullptr);
  EXPECT_EQ(
      zeWszystkimiBibliotekami([] { return platform::DataDictionary::instance().table("EWIDVAT") ? 0 : 1; }),
      0);
}

}  // namespace
}  // namespace podstawy
