// A throw-away company for the rate tests, kept in year folders or on the SQL server (KSIEGI_PG).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/services/HostContext.h"

namespace podstawy::testy {

enum class Zaplecze { Foldery, Sql };

inline std::string nazwaZaplecza(const ::testing::TestParamInfo<Zaplecze>& info) {
  return info.param == Zaplecze::Foldery ? "Foldery" : "Sql";
}

class FirmaTestowa : public ::testing::TestWithParam<Zaplecze> {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    std::string wzor = (fs::temp_directory_path() / "ksiegi-kursy-XXXXXX").string();
    ASSERT_NE(mkdtemp(wzor.data()), nullptr);
    katalog_ = wzor + "/";
    platform::DataBackend zaplecze;
    if (GetParam() == Zaplecze::Sql) {
      const char* pg = std::getenv("KSIEGI_PG");
      if (!pg) GTEST_SKIP() << "KSIEGI_PG not set";
      zaplecze = {platform::DataBackend::Kind::Sql, pg,
                  "kursy_" + std::to_string(::getpid()) + "_" + std::to_string(++licznik())};
    }
    platform::OpenCompanyData(katalog_, zaplecze);
    auto& h = platform::host();
    h.KatalogKorzenia = katalog_;
    h.KatalogDanych = katalog_ + "2024/";
    h.KatalogProgramu = katalog_ + "program/";
    h.RokKsiegowy = 2024;
    fs::create_directories(h.KatalogDanych);
    fs::create_directories(h.KatalogProgramu);
  }
  void TearDown() override {
    if (katalog_.empty()) return;
    platform::CloseCompanyData(katalog_);
    std::error_code blad;
    std::filesystem::remove_all(katalog_, blad);
  }
  static int& licznik() {
    static int n = 0;
    return n;
  }

  platform::HostScope zakres_;
  std::string katalog_;
};

}  // namespace podstawy::testy
