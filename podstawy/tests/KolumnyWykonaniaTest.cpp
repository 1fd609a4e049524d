// The column names Podstawy makes at run time, against the dictionary: every name a stem and its
// numbers or letters make is a column of its table, and the names of tables no dictionary file
// declares yet are declared nowhere, so that the day a work table declares one it becomes a handle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/DataDictionary.h"
#include "podstawy/common/KolumnyWykonania.h"

namespace podstawy {
namespace {

namespace kw = kolumnyWykonania;

TEST(KolumnyWykonania, NamesMadeOfAStemAreColumnsOfTheirTables) {
  std::vector<std::string> ksiazka, ryczalt, stawki;
  for (int k = kw::kPierwszaKolumnaKsiazki; k <= kw::kOstatniaKolumnaKsiazki; ++k)
    ksiazka.push_back(kw::kolumnaKsiazki(k));
  // The rate slots of a VAT register row: the rates' codes, 0 without a VAT column.
  for (int kod : {22, 12, 7, 3, 81, 82, 83, 84, 0}) {
    ksiazka.push_back(kw::kolumnaStawki("NETTO", kod));
    if (kod != 0) ksiazka.push_back(kw::kolumnaStawki("VAT", kod));
  }
  for (int i = 1; i <= kw::kSlotyRyczaltu; ++i) {
    for (const char* stem : {"STAWKAR", "SUMAR"}) ryczalt.push_back(kw::slotRyczaltu(stem, i));
  }
  for (const char* litera : {"A", "B", "C", "D", "E"}) {
    stawki.push_back(kw::stawkaVAT(litera));
    stawki.push_back(kw::stawkaVAT(litera, "_N"));
  }
  EXPECT_EQ(kw::kolumnaStawki("VAT", 7), "VAT07");
  EXPECT_EQ(kw::kolumnaStawki("NETTO", 0), "NETTO0");
  const struct {
    const char* tabela;
    const std::vector<std::string>& nazwy;
  } przypadki[] = {{"WPISY", ksiazka}, {"DZIENNIK", ksiazka}, {"ROK", ryczalt}, {"STVAT", stawki}};
  for (const auto& p : przypadki) {
    const platform::TableDef* tabela = platform::DataDictionary::instance().table(p.tabela);
    ASSERT_NE(tabela, nullptr) << p.tabela;
    for (const std::string& nazwa : p.nazwy)
      EXPECT_NE(tabela->column(nazwa), nullptr) << p.tabela << "." << nazwa;
  }
}

TEST(KolumnyWykonania, ColumnsOfUndeclaredTablesAreDeclaredNowhereYet) {
  std::vector<std::string> nazwy{std::string(kw::VAT_NIEODA), std::string(kw::VAT),
                                 std::string(kw::OPOZNIENIE)};
  for (int k = kw::kPierwszaKolumnaKsiazki; k <= kw::kOstatniaKolumnaKsiazki; ++k)
    nazwy.push_back(kw::kolumnaKsiazki(k, kw::kPrzyrostekWspolnika));
  for (const platform::TableDef* tabela : platform::DataDictionary::instance().tables()) {
    for (const std::string& nazwa : nazwy) {
      EXPECT_EQ(tabela->column(nazwa), nullptr)
          << tabela->name << " declares " << nazwa
          << ": read it through its handle and drop it from KolumnyWykonania.h";
    }
  }
}

}  // namespace
}  // namespace podstawy
