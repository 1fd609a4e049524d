// The fixture shared by the book views' tests (the tax book, KGW and rental views, the lump-sum
// register), on both backends: the company without sub-registers, the windows' modal steps scripted,
// every window closed after each case, and the outside classes the views start (JPK, the stocktaking
// window) recorded as text.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/ports/Inwentaryzacja.h"
#include "ksiegi/registers/tests/RokKsiegi.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/JPK.h"
#include "platform/services/FrontEnd.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/Kolumna.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Window.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi::testy {

class WidokKsiegowy : public RokKsiegi {
 protected:
  void SetUp() override {
    RokKsiegi::SetUp();
    if (IsSkipped()) return;
    podstawy::Ewidencje::EwidencjeAktywne = false;
    podstawy::Ewidencje::PokazNumerEwidencji = std::nullopt;
    zakres_.emplace(okna_);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      zakres_.reset();
      platform::GOkno().closeAll();
    }
    RokKsiegi::TearDown();
  }
  static std::vector<std::string> naglowki(const platform::PROSTAPRZEGLADARKA& p) {
    std::vector<std::string> out;
    for (const auto& c : p.columns()) out.push_back(c->heading());
    return out;
  }
  // The custom range dialog refuses an empty start and an end before the start, each with its message;
  // `zakres` opens the dialog (the answers are scripted here), `zachowany` checks the period shown is kept.
  void odmowyZakresu(const std::function<void()>& zakres, const std::function<void()>& zachowany) {
    struct Zakres {
      const char* nazwa;
      const char* od;
      const char* doDnia;
      const char* komunikat;
    };
    for (const Zakres& z :
         {Zakres{"empty start", "", "20.05.2024", "Podaj obie daty okresu."},
          Zakres{"end before start", "20.05.2024", "15.03.2024", "Data końcowa okresu nie może być"}}) {
      SCOPED_TRACE(z.nazwa);
      okna_->then("Wybierz parametry", [&](platform::Window& w) {
        w.field("Od").enter(z.od);
        w.field("Do").enter(z.doDnia);
        {
          platform::ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie, z.komunikat}});
          w.button("OK").press();
        }
        w.button("Anuluj").press();
      });
      zakres();
      zachowany();
    }
  }
  template <class T>
  std::shared_ptr<T> otworz(std::optional<bool> pokaz = {}) {
    auto okno = std::make_shared<T>();
    EXPECT_TRUE(okno->init(nullptr, pokaz));
    return okno;
  }

  std::shared_ptr<platform::ModalScript> okna_ = std::make_shared<platform::ModalScript>();
  std::optional<platform::FrontEndScope> zakres_;
  // What the outside classes were asked, as text.
  std::vector<std::string> wywolania;
  platform::ClassRegistrar jpk_{
      platform::ClassDef(platform::ports::JPK::klasa)
          .classMethod(platform::ports::JPK::nowy,
                       [this](const std::string& rodzaj, platform::Date od, platform::Date doDnia) {
                         wywolania.push_back("JPK " + rodzaj + " " + od.toIso() + " " + doDnia.toIso());
                       })};
  platform::ClassRegistrar inwentaryzacja_{
      platform::ClassDef(ports::Inwentaryzacja::klasa)
          .creates(
              ports::Inwentaryzacja::nowy,
              [this](const std::shared_ptr<platform::Plan>& zrodlo) -> std::shared_ptr<platform::Window> {
                wywolania.push_back("Inwentaryzacja " + zrodlo->className());
                return nullptr;
              })};
};

}  // namespace ksiegi::testy
