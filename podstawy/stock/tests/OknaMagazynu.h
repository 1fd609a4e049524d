// What the stock tests of windows share: another module's list window as far as showing a row needs
// it, the chooser's list, and a fixture whose modal windows follow a script and whose windows and
// tables are closed after each test.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/DataLayer.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ModalScript.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Plan.h"
#include "platform/ui/Przegladarka.h"

namespace podstawy::testy {

class ListaTestowa : public platform::Plan {
 public:
  ListaTestowa(std::string_view klasa, const char* tytul, const char* tabela, const platform::Column& kolumna,
               const char* naglowek)
      : klasa_(klasa) {
    if (!init(nullptr, {600, 400}, tytul, std::nullopt, 1)) return;
    cTabela = tabela;
    Przegladarka = &drawingArea().add<platform::PROSTAPRZEGLADARKA>(this, platform::Point{5, 70},
                                                                    platform::Size{590, 325}, tabela);
    Przegladarka->create();
    WorkSpace = platform::Wybrany();
    Przegladarka->addColumn([&kolumna] { return platform::Value(platform::FieldC(kolumna)); }, 40, naglowek,
                            "C");
    Przegladarka->RefreshAll();
    show();
  }
  std::string className() const override { return klasa_; }

 private:
  std::string klasa_;
};

inline platform::Przegladarka* przegladarka(platform::Control& c) {
  for (const auto& dziecko : c.children()) {
    if (auto* p = dynamic_cast<platform::Przegladarka*>(dziecko.get())) return p;
    if (auto* p = przegladarka(*dziecko)) return p;
  }
  return nullptr;
}

class OknaMagazynuTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    platform::host().oFirma = std::make_shared<platform::Firma>();
    zakres_.emplace(skrypt_);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      zakres_.reset();
      platform::GOkno().closeAll();
      while (platform::Wybrany() != 0) platform::ZamknijZbior();
    }
    DataTest::TearDown();
  }
  // The record the open list window shows; nothing when none was opened.
  static std::optional<long long> pokazany() {
    for (platform::Window* w : platform::GOkno().windows())
      if (auto* lista = dynamic_cast<ListaTestowa*>(w); lista && lista->Przegladarka)
        return lista->Przegladarka->current();
    return std::nullopt;
  }
  std::shared_ptr<platform::ModalScript> skrypt_ = std::make_shared<platform::ModalScript>();
  std::optional<platform::FrontEndScope> zakres_;
};

}  // namespace podstawy::testy
