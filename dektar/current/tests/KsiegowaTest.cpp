// The form as a bookkeeper uses it, through the host program on both backends: a company of 2025 with its
// payroll, the script of testdata/ksiegowa_2025.script, the e-declaration it saves equal to the golden
// file, and the form found again as it was left after switching employees and after reopening it.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Text.h"
#include "platform/data/DataSession.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DanePlac.h"
#include "platform/testing/TestCompany.h"

namespace dektar::testy {
namespace {

namespace fs = std::filesystem;
using namespace platform;
using platform::testing::Backend;
using platform::testing::DopiszPracownika;
using platform::testing::DopiszWiersz;
using platform::testing::DopiszWyplate;

std::string czytaj(const std::string& sciezka) {
  std::ifstream wejscie(sciezka, std::ios::binary);
  std::stringstream tekst;
  tekst << wejscie.rdbuf();
  return tekst.str();
}

std::string cytuj(const std::string& t) {
  std::string out = "'";
  for (char c : t) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The page fields of the form window as `show` prints them, in order.
std::vector<std::string> polaFormularza(const std::string& wypis) {
  std::vector<std::string> pola;
  for (const std::string& linia : Split(wypis, "\n"))
    if (linia.find("PoleFormularza") != std::string::npos) pola.push_back(AllTrim(linia));
  return pola;
}

class KsiegowaTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Sql && !platform::testing::TestCompany::pgConninfo())
      FAIL() << platform::testing::TestCompany::pgMissing();
    char wzor[] = "/tmp/ksiegi-dektar-XXXXXX";
    ASSERT_NE(::mkdtemp(wzor), nullptr);
    katalog_ = wzor;
    firma_ = NormalizeFolder(katalog_ + "/firma");
    schemat_ = "dektar_" + std::to_string(::getpid());
    fs::create_directories(firma_ + "2025");
    HostScope scope;
    DataBackend backend;
    if (GetParam() == Backend::Sql) backend = {DataBackend::Kind::Sql, platform::testing::TestCompany::pgConninfo(), schemat_};
    OpenCompanyData(firma_, backend);
    host().KatalogKorzenia = firma_;
    host().RokKsiegowy = 2025;
    host().KatalogDanych = firma_ + "2025/";
    dane();
    CloseCompanyData(firma_);
  }
  void TearDown() override {
    if (katalog_.empty()) return;
    fs::remove_all(katalog_);
    if (GetParam() == Backend::Sql) {
      PGconn* c = PQconnectdb(platform::testing::TestCompany::pgConninfo());
      PQclear(PQexec(c, ("DROP SCHEMA IF EXISTS " + schemat_ + " CASCADE").c_str()));
      PQfinish(c);
    }
  }

  static void dane() {
    DopiszWiersz("FIRMA", {{"NIP", "526-025-02-74"}, {"NAZWAPELNA", "Biuro Rachunkowe \"Pod Wagą\" & Wspólnicy Sp. z o.o."},
                           {"KRAJ", "PL"}, {"WOJEWODZTW", "łódzkie"}, {"POWIAT", "Łódź"}, {"GMINA", "Łódź"},
                           {"ULICA", "Piotrkowska"}, {"NRDOMU", "100"}, {"MIEJSCOWOS", "Łódź"}, {"KOD", "90-004"},
                           {"TELEFON", "42 600 00 00"}, {"EMAIL", "kadry@podwaga.pl"}});
    const Date d = Date::fromYmd(1985, 7, 4);
    const long long muller = DopiszPracownika(
        "Müller", "Jürgen",
        {{"IMIE_O", "Hans"}, {"IMIE_M", "Gisela"}, {"DATA_UR", d}, {"MIEJSCE_UR", "Köln"},
         {"DATA_ZA", Date::fromYmd(2025, 2, 1)}, {"US", "1435"}, {"ZAGRNUMID", "T22000129"}, {"RODZZNI", Decimal(2)},
         {"KRAJZNI", "DE"}, {"KRAJ", "DE"}, {"MIEJSCOWOS", "Köln"}, {"KOD_POCZT", "50667"}, {"ULICA", "Domkloster"},
         {"NR_DOMU", "4"}});
    DopiszPracownika("Nowak", "Jan");
    for (int miesiac : {2, 3, 4})
      DopiszWyplate(muller, miesiac, Date::fromYmd(2025, miesiac, 28), "Z", Decimal(20), Decimal(3000), Decimal(600));
    DopiszWyplate(muller, 5, Date::fromYmd(2025, 5, 30), "B", Decimal(20), Decimal::parse("1500.55"),
                  Decimal::parse("300.11"));
  }

  struct Wynik {
    int kod = -1;
    std::string wypis;
  };
  Wynik uruchomHost(const std::string& skrypt) {
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    std::string polecenie = cytuj((bin / "host").string()) + " --company " + cytuj(firma_) + " --year 2025 --month 12";
    if (GetParam() == Backend::Sql)
      polecenie += " --pg " + cytuj(platform::testing::TestCompany::pgConninfo()) + " --schema " + schemat_;
    polecenie += " --script " + cytuj(skrypt) + " 2>&1";
    Wynik w;
    FILE* rura = ::popen(polecenie.c_str(), "r");
    if (rura == nullptr) return w;
    std::array<char, 4096> bufor{};
    size_t n = 0;
    while ((n = std::fread(bufor.data(), 1, bufor.size(), rura)) > 0) w.wypis.append(bufor.data(), n);
    const int status = ::pclose(rura);
    w.kod = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return w;
  }

  std::string katalog_, firma_, schemat_;
};

TEST_P(KsiegowaTest, FormularzOdAktualizacjiDoEDeklaracji) {
  const std::string plik = katalog_ + "/IFT-1R.xml";
  const std::string skrypt = katalog_ + "/ksiegowa.script";
  std::ofstream(skrypt) << Replace(czytaj(std::string(KSIEGI_TESTDATA) + "/ksiegowa_2025.script"), "@PLIK@", plik);
  const Wynik w = uruchomHost(skrypt);
  ASSERT_EQ(w.kod, 0) << w.wypis;
  EXPECT_EQ(czytaj(plik), czytaj(std::string(KSIEGI_TESTDATA) + "/ksiegowa_IFT-1R_18.xml"));

  const size_t ponownie = w.wypis.rfind("po ponownym otwarciu");
  ASSERT_NE(ponownie, std::string::npos) << w.wypis;
  const auto poPowrocie = polaFormularza(w.wypis.substr(0, ponownie));
  const auto poOtwarciu = polaFormularza(w.wypis.substr(ponownie));
  ASSERT_FALSE(poOtwarciu.empty()) << w.wypis;
  EXPECT_EQ(poOtwarciu, poPowrocie);
  const std::string pola = Join(poOtwarciu, "\n");
  EXPECT_NE(pola.find("\"ORD-ZU 11. Uzasadnienie przyczyn korekty\""), std::string::npos);
  EXPECT_NE(pola.find("= \"Korekta kwoty & stawki\""), std::string::npos);
  EXPECT_NE(pola.find("= \"Müller\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(, KsiegowaTest, ::testing::Values(Backend::YearFolders, Backend::Sql),
                         [](const auto& info) { return info.param == Backend::Sql ? "Postgres" : "FolderyLat"; });

}  // namespace
}  // namespace dektar::testy
