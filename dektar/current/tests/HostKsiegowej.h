// The form as a bookkeeper uses it through the host program: a company of its own on either backend in
// one accounting year, the host run on a script, and the form fields of the window as `show` prints them.
#pragma once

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

namespace fs = std::filesystem;
using namespace platform;
using platform::testing::Backend;
using platform::testing::DopiszPracownika;
using platform::testing::DopiszWiersz;
using platform::testing::DopiszWyplate;

inline std::string czytaj(const std::string& sciezka) {
  std::ifstream wejscie(sciezka, std::ios::binary);
  std::stringstream tekst;
  tekst << wejscie.rdbuf();
  return tekst.str();
}

inline std::string cytuj(const std::string& t) {
  std::string out = "'";
  for (char c : t) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The page fields of the form window as `show` prints them, in order.
inline std::vector<std::string> polaFormularza(const std::string& wypis) {
  std::vector<std::string> pola;
  for (const std::string& linia : Split(wypis, "\n"))
    if (linia.find("PoleFormularza") != std::string::npos) pola.push_back(AllTrim(linia));
  return pola;
}

// A company of its own for the host program, on the backend of the parameter, in accounting year rok,
// with what dane() writes; the host runs a script on it with uruchomHost.
class HostKsiegowej : public ::testing::TestWithParam<Backend> {
 protected:
  explicit HostKsiegowej(int rok) : rok_(rok) {}
  virtual void dane() = 0;

  void SetUp() override {
    if (GetParam() == Backend::Sql && !platform::testing::TestCompany::pgConninfo())
      FAIL() << platform::testing::TestCompany::pgMissing();
    char wzor[] = "/tmp/ksiegi-dektar-XXXXXX";
    ASSERT_NE(::mkdtemp(wzor), nullptr);
    katalog_ = wzor;
    firma_ = NormalizeFolder(katalog_ + "/firma");
    schemat_ = "dektar_" + std::to_string(::getpid());
    fs::create_directories(firma_ + std::to_string(rok_));
    HostScope scope;
    DataBackend backend;
    if (GetParam() == Backend::Sql) backend = {DataBackend::Kind::Sql, platform::testing::TestCompany::pgConninfo(), schemat_};
    OpenCompanyData(firma_, backend);
    host().KatalogKorzenia = firma_;
    host().RokKsiegowy = rok_;
    host().KatalogDanych = firma_ + std::to_string(rok_) + "/";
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

  struct Wynik {
    int kod = -1;
    std::string wypis;
  };
  Wynik uruchomHost(const std::string& skrypt) {
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    std::string polecenie = cytuj((bin / "host").string()) + " --company " + cytuj(firma_) + " --year " + std::to_string(rok_) + " --month 12";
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

  // The form fields the script showed before its line "po ponownym otwarciu" (after switching employees
  // and back) and after it (after reopening): the test fails unless they are the same. Joined by lines.
  static std::string polaTakSamoPoPonownymOtwarciu(const Wynik& w) {
    const size_t ponownie = w.wypis.rfind("po ponownym otwarciu");
    if (ponownie == std::string::npos) {
      ADD_FAILURE() << w.wypis;
      return {};
    }
    const auto poPowrocie = polaFormularza(w.wypis.substr(0, ponownie));
    const auto poOtwarciu = polaFormularza(w.wypis.substr(ponownie));
    EXPECT_FALSE(poOtwarciu.empty()) << w.wypis;
    EXPECT_EQ(poOtwarciu, poPowrocie);
    return Join(poOtwarciu, "\n");
  }

  int rok_;
  std::string katalog_, firma_, schemat_;
};


}  // namespace dektar::testy
