// The windows of the document tests: a control found in a window by its type, the entry editor as a
// stand-in (a form over the row it was opened on, ended by the test), and a company whose modal windows
// follow a script, its registers read afresh and its windows closed after each test.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ModalScript.h"
#include "platform/ui/Control.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoEdycji.h"
#include "podstawy/documents/Ewidencje.h"

namespace podstawy::testy {

template <class T>
T* znajdz(platform::Control& w) {
  for (const auto& c : w.children()) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
    if (auto* t = znajdz<T>(*c)) return t;
  }
  return nullptr;
}

class EdytorTestowy : public platform::OknoEdycji {
 public:
  EdytorTestowy(const std::string& tytul, int obszar, long long rekord) {
    Init(tytul, obszar, rekord);
    uid = platform::FieldC(kolumny::DZIENNIK::UID);
    show();
  }
  void TworzPola() override {}
  void WypelnijPola() override {}
  bool PolaWypelnione() override { return true; }
  bool ZapiszZmiany() override { return true; }
  std::string uid;

  // As the entry editor's port makes it.
  static std::shared_ptr<EdytorTestowy> nowy(std::optional<std::string> tytul, std::optional<int> obszar,
                                             std::optional<long long> rekord) {
    return std::make_shared<EdytorTestowy>(std::move(tytul).value_or(""), obszar.value_or(0),
                                           rekord.value_or(0));
  }
};

class FirmaZOknami : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    Ewidencje::InitClass();
    zakres_.emplace(skrypt_);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      zakres_.reset();
      platform::GOkno().closeAll();
      Ewidencje::InitClass();
    }
    FirmaTestowa::TearDown();
  }
  std::shared_ptr<platform::ModalScript> skrypt_ = std::make_shared<platform::ModalScript>();
  std::optional<platform::FrontEndScope> zakres_;
};

}  // namespace podstawy::testy
