// A lump-sum company of the views' tests, on both backends: the rates of 2024 17 % (code 1, K_7),
// 12.5 % (code 4, K_10) and 8.5 % (code 7, K_12), the rental account 750, documents written by month,
// and the windows' modal steps and the outside classes' calls recorded.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/ports/Inwentaryzacja.h"
#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "ksiegi/registers/tests/RokKsiegi.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/EdycjaPrzelewuPodatki.h"
#include "platform/ports/JPK.h"
#include "platform/services/Firma.h"
#include "platform/services/FrontEnd.h"
#include "platform/services/HostContext.h"
#include "platform/testing/ModalScript.h"
#include "platform/ui/Kolumna.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Window.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi::testy {

class FirmaRyczaltu : public RokKsiegi {
 protected:
  void SetUp() override {
    RokKsiegi::SetUp();
    if (IsSkipped()) return;
    firma().ryczalt = true;
    firma().pkpir = false;
    platform::host().Ryczalt = true;
    platform::host().TypNumeracji = 0;
    platform::host().Ryczalt_KW = {};
    podstawy::Ewidencje::EwidencjeAktywne = false;
    podstawy::Ewidencje::PokazNumerEwidencji = std::nullopt;
    EwidencjaPrzychodow::aWspolnik.clear();
    zakres_.emplace(okna_);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      zakres_.reset();
      platform::GOkno().closeAll();
    }
    RokKsiegi::TearDown();
  }
  void stawki(int rok = 2024) {
    dopisz("ROK",
           {{"ROK_KS", std::to_string(rok)}, {"STAWKAR1", "17"}, {"STAWKAR4", "12.5"}, {"STAWKAR6", "8.5"}});
    dopisz("KONTA", {{"KONTO", "750"}, {"NAJEM_TYP", "1"}}, rok);
  }
  // A sale of the whole business at a rate column (K_7, K_10, K_12) on the day.
  void sprzedaz(const std::string& numer, const std::string& kolumna, const std::string& kwota, int miesiac,
                int dzien = 5, const std::string& konto = "0", int rok = 2024) {
    const std::string data = std::to_string(rok) + "-" + (miesiac < 10 ? "0" : "") + std::to_string(miesiac) +
                             "-" + (dzien < 10 ? "0" : "") + std::to_string(dzien);
    dopisz("DZIENNIK",
           {{"NUMER_DOK", numer},
            {"UID", "U-" + numer},
            {"NAZWA_SKR", "ALFA"},
            {"KSIEGA", "1"},
            {kolumna, kwota},
            {"BRUTTO", kwota},
            {"REJESTR", "0"},
            {"KONTO", konto},
            {"DATA", data},
            {"DATA_ZDAR", data},
            {"DZIEN", std::to_string(dzien)},
            {"MIES_KS", std::to_string(miesiac)}},
           rok);
  }
  static std::vector<std::string> naglowki(const platform::PROSTAPRZEGLADARKA& p) {
    std::vector<std::string> out;
    for (const auto& c : p.columns()) out.push_back(c->heading());
    return out;
  }
  // The document numbers of the work area's rows, in order.
  static std::vector<std::string> numery(int obszar) {
    std::vector<std::string> out;
    platform::KontekstZbioru biezacy;
    platform::Wybierz(obszar);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      out.push_back(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK)));
    }
    return out;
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
