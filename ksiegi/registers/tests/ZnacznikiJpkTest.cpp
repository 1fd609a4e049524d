// The JPK marks of the VAT registers: each document's parts of the JPK_VAT file come from the rules of
// its VAT month's form, and with the company's VatJPK the sales and purchase registers hold exactly
// those parts; a month without a form keeps its rows unmarked.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/data/DataLayer.h"

namespace ksiegi::testy {
namespace {

struct Dokument {
  const char* numer;
  int rok;      // the VAT year (2015: before any JPK_VAT form)
  int rejestr;  // 1 sales, 5 other purchases
  int typFakt;
  Kolumny kwoty;
  const char* oczekiwane;  // the marks JPK_SPRZ, JPK_ZAK without VatJPK_0ZW ("TF": sales only); "" none
  const char* z0ZW;        // the same with VatJPK_0ZW
};

// Each document's marks by the rules of its year's file (JPK_V7M(2) for 2024).
const std::vector<Dokument> kDokumenty{
    {"SPRZEDAZ", 2024, 1, 0, {{"NETTO22", "100.00"}, {"VAT22", "23.00"}, {"BRUTTO", "123.00"}}, "TF", "TF"},
    // A domestic sale of amounts not subject to VAT: its type enters the sales part, but the rules ask
    // no amount it holds, so it counts there only with VatJPK_0ZW.
    {"NP", 2024, 1, 0, {{"NETTO_NP", "50.00"}, {"BRUTTO", "50.00"}}, "FF", "TF"},
    {"EKSPORT", 2024, 1, 3, {{"NETTO0", "300.00"}, {"BRUTTO", "300.00"}}, "TF", "TF"},
    {"ZAKUP", 2024, 5, 0, {{"NETTO22", "10.00"}, {"VAT22", "2.30"}, {"BRUTTO", "12.30"}}, "FT", "FT"},
    // An intra-Community acquisition shows its output VAT in the sales part and its input in the
    // purchase part.
    {"WNT", 2024, 5, 1, {{"NETTO22", "1000.00"}, {"VAT22", "230.00"}, {"BRUTTO", "1230.00"}}, "TT", "TT"},
    {"KOREKTA", 2024, 5, 15, {{"VAT22", "-23.00"}, {"BRUTTO", "-23.00"}}, "FT", "FT"},
    // The one-stop-shop belongs to no part of the file.
    {"OSS", 2024, 1, 21, {{"NETTO22", "100.00"}, {"VAT22", "19.00"}, {"BRUTTO", "119.00"}}, "FF", "FF"},
};

class ZnacznikiJpkTest : public FirmaRejestrow {
 protected:
  void SetUp() override {
    FirmaRejestrow::SetUp();
    if (IsSkipped()) return;
    utworzRok(2015);
    firma().VatJPK = true;
    for (const Dokument& d : kDokumenty) dopiszDokument(d.numer, d.rok, d.rejestr, d.typFakt, d.kwoty);
    // Before any JPK_VAT form: a sale and a purchase of March 2015.
    dopiszDokument("SPRZEDAZ2015", 2015, 1, 0,
                   {{"NETTO22", "100.00"}, {"VAT22", "23.00"}, {"BRUTTO", "123.00"}});
    dopiszDokument("ZAKUP2015", 2015, 5, 0, {{"NETTO22", "10.00"}, {"VAT22", "2.30"}, {"BRUTTO", "12.30"}});
  }
  void dopiszDokument(const std::string& numer, int rok, int rejestr, int typFakt, const Kolumny& kwoty) {
    const std::string r = std::to_string(rok);
    Kolumny k{{"NAZWA_SKR", "ALFA"},
              {"NUMER_DOK", numer},
              {"DATA", r + "-03-10"},
              {"DATA_DOST", r + "-03-10"},
              {"DZIEN", "10"},
              {"MIES_KS", "3"},
              {"MIES_VAT", "3"},
              {"ROK_VAT", r},
              {"REJESTR", std::to_string(rejestr)},
              {"TYP_FAKT", std::to_string(typFakt)}};
    if (rejestr != 1) k.emplace_back("DATA_OTRZ", r + "-03-10");
    k.insert(k.end(), kwoty.begin(), kwoty.end());
    dopisz("DZIENNIK", k, rok);
  }
  // The register's rows by document number: the marks as "TF".
  static std::map<std::string, std::string> zbuduj(int rok, const std::string& typ) {
    const int obszar = EwidencjaVat::otworz(platform::Date::fromYmd(rok, 3, 1),
                                            platform::Date::fromYmd(rok, 3, 31), false, std::nullopt, typ);
    EXPECT_GT(obszar, 0);
    std::map<std::string, std::string> wynik;
    if (obszar <= 0) return wynik;
    platform::Wybierz(obszar);
    for (const auto& w : wiersze()) wynik[w.at("NUMER_DOK")] = w.at("JPK_SPRZ") + w.at("JPK_ZAK");
    platform::ZamknijZbior();
    return wynik;
  }
  // Every register kind against the table, with or without VatJPK_0ZW.
  void sprawdz(bool wszystkie) {
    firma().VatJPK_0ZW = wszystkie;
    const auto ogolem = zbuduj(2024, "");
    const auto sprzedaz = zbuduj(2024, EwidencjaVat::kSprzedazy);
    const auto zakupy = zbuduj(2024, EwidencjaVat::kZakupow);
    for (const Dokument& d : kDokumenty) {
      SCOPED_TRACE(d.numer);
      const std::string znaki = wszystkie ? d.z0ZW : d.oczekiwane;
      ASSERT_TRUE(ogolem.count(d.numer)) << "the all-registers build keeps every row";
      EXPECT_EQ(ogolem.at(d.numer), znaki);
      EXPECT_EQ(sprzedaz.count(d.numer) == 1, znaki[0] == 'T') << "the sales register is the sales part";
      if (sprzedaz.count(d.numer)) {
        EXPECT_EQ(sprzedaz.at(d.numer), znaki);
      }
      EXPECT_EQ(zakupy.count(d.numer) == 1, znaki[1] == 'T') << "the purchase register is the purchase part";
      if (zakupy.count(d.numer)) {
        EXPECT_EQ(zakupy.at(d.numer), znaki);
      }
    }
  }
};

TEST_P(ZnacznikiJpkTest, TheRulesOfTheVatMonthsFormMarkEachDocument) { sprawdz(false); }

TEST_P(ZnacznikiJpkTest, WithEveryRowOptionTheRulesAloneDecide) { sprawdz(true); }

TEST_P(ZnacznikiJpkTest, AMonthWithoutAFormKeepsItsRowsUnmarked) {
  setYear(2015);
  for (const char* typ : {"", EwidencjaVat::kSprzedazy, EwidencjaVat::kZakupow}) {
    SCOPED_TRACE(typ);
    const auto w = zbuduj(2015, typ);
    EXPECT_EQ(w, (std::map<std::string, std::string>{{"SPRZEDAZ2015", "FF"}, {"ZAKUP2015", "FF"}}));
  }
}

TEST_P(ZnacznikiJpkTest, WithoutVatJpkNoRowIsMarkedOrLeftOut) {
  firma().VatJPK = false;
  for (const char* typ : {"", EwidencjaVat::kSprzedazy, EwidencjaVat::kZakupow}) {
    SCOPED_TRACE(typ);
    const auto w = zbuduj(2024, typ);
    EXPECT_EQ(w.size(), kDokumenty.size());
    for (const auto& [numer, znaki] : w) EXPECT_EQ(znaki, "FF") << numer;
  }
}

KSIEGI_BOTH_BACKENDS(ZnacznikiJpkTest);

}  // namespace
}  // namespace ksiegi::testy
