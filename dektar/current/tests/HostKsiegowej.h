// The form as a bookkeeper uses it through the host program: a company of its own on either backend in
// one accounting year, the host run on a script, and the form fields of the window as `show` prints them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataSession.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DanePlac.h"
#include "platform/testing/HostProgram.h"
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
    try {
      program_.emplace(GetParam());
    } catch (const std::runtime_error& e) {
      FAIL() << e.what();
    }
    katalog_ = program_->dir();
    firma_ = NormalizeFolder(katalog_ + "/firma");
    schemat_ = program_->schemaOfTest();
    fs::create_directories(firma_ + std::to_string(rok_));
    HostScope scope;
    DataBackend backend;
    if (GetParam() == Backend::Sql)
      backend = {DataBackend::Kind::Sql, platform::testing::TestCompany::pgConninfo(), schemat_};
    OpenCompanyData(firma_, backend);
    host().KatalogKorzenia = firma_;
    host().RokKsiegowy = rok_;
    host().KatalogDanych = firma_ + std::to_string(rok_) + "/";
    dane();
    CloseCompanyData(firma_);
  }
  void TearDown() override { program_.reset(); }

  struct Wynik {
    int kod = -1;
    std::string wypis;
  };
  Wynik uruchomHost(const std::string& skrypt) {
    std::vector<std::string> argumenty{"--company", firma_, "--year", std::to_string(rok_), "--month", "12"};
    if (GetParam() == Backend::Sql)
      argumenty.insert(argumenty.end(),
                       {"--pg", platform::testing::TestCompany::pgConninfo(), "--schema", schemat_});
    argumenty.insert(argumenty.end(), {"--script", skrypt});
    const platform::testing::HostRun przebieg = program_->run(argumenty);
    return {przebieg.status, przebieg.output};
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

 private:
  std::optional<platform::testing::HostProgram> program_;
};

}  // namespace dektar::testy
