// The company of the contractor table tests, on both backends: two accounting years with their
// folders, empty company settings, and a helper to put rows in.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Value.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/DataTest.h"

namespace testy {

class FirmaTestowa : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    platform::testing::DataTest::SetUp();
    if (IsSkipped()) return;
    std::filesystem::create_directories(root() + "2023");
    std::filesystem::create_directories(root() + "2024");
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  }

  // Appends a row to a table (alias or year-folder path) with the columns given; the area is closed.
  static void dopisz(std::string_view zbior,
                     std::initializer_list<std::pair<std::string_view, platform::Value>> pola) {
    platform::KontekstZbioru obszar;
    ASSERT_GE(platform::OtworzZbior(zbior), 0) << zbior << ": " << platform::OstatniBladDanych();
    ASSERT_TRUE(platform::RecAppend());
    for (const auto& [kolumna, wartosc] : pola) platform::FieldPut(kolumna, wartosc);
    platform::RecUnlock();
    platform::ZamknijZbior();
  }

  // The folder path of a year's table.
  std::string wRoku(int rok, std::string_view tabela) const {
    return root() + std::to_string(rok) + "/" + std::string(tabela);
  }
};

}  // namespace testy
