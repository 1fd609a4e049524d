// The VAT register views whose register of the period is built anew for each period asked for (sales,
// purchases, OSS, IOSS and SME) when that build fails: the view keeps the period it showed, and what
// its print, JPK file and OSS return name is that period.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/lists/vat-registers/PlanEwidencjiSME.h"
#include "ksiegi/lists/vat-registers/PlanEwidencjiVat.h"
#include "ksiegi/lists/vat-registers/PlanEwidencjiVatIOSS.h"
#include "ksiegi/lists/vat-registers/PlanEwidencjiVatOss.h"
#include "ksiegi/lists/vat-registers/tests/RokWidokow.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/JPK.h"
#include "platform/services/HostContext.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/Wydruki.h"
#include "platform/ui/Button.h"

namespace ksiegi::testy {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;

class PrzebudowaWidokow : public RokWidokowZKursami {
 protected:
  // The step run with the company's folders out of reach: the build tells why it failed.
  static void pozaZasiegiem(const std::function<void()>& krok) {
    platform::HostScope poza;
    platform::host().KatalogKorzenia.clear();
    platform::host().KatalogDanych.clear();
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Nie można przygotować ewidencji VAT"}});
    krok();
  }
  // The frames of the period bar's buttons, months then quarters.
  static std::vector<bool> ramki(const PlanRejestru& okno) {
    std::vector<bool> wynik;
    for (const auto* przyciski :
         {&okno.pasekOkresow().aPrzyciskMiesiac, &okno.pasekOkresow().aPrzyciskKwartal})
      for (const auto* b : *przyciski) wynik.push_back(b && b->kolorRamki().has_value());
    return wynik;
  }
  // The text of the one file a print wrote, the folder then emptied.
  std::string wydruk() {
    const std::string wydruki = katalog() + "Wydruki";
    std::vector<std::string> pliki;
    if (std::filesystem::exists(wydruki))
      for (const auto& p : std::filesystem::directory_iterator(wydruki)) pliki.push_back(p.path().string());
    EXPECT_EQ(pliki.size(), 1U);
    std::string tekst = pliki.size() == 1 ? platform::testing::PdfText(pliki[0]) : std::string();
    std::filesystem::remove_all(wydruki);
    return tekst;
  }

  std::vector<std::string> jpk_;  // the JPK files asked for: "JPK_VAT <from> <to>"
  platform::ClassRegistrar jpkKlasa_{
      platform::ClassDef(platform::ports::JPK::klasa)
          .classMethod(platform::ports::JPK::nowy,
                       [this](const std::string& rodzaj, platform::Date od, platform::Date doDnia) {
                         jpk_.push_back(rodzaj + " " + od.toIso() + " " + doDnia.toIso());
                       })};
};

// Each view shows March's register (or the first quarter's); May asked for with the data out of reach
// tells why and leaves the title, the rows, the bar, the criteria and the OSS quarter: the print names
// March, the JPK file is March's (a quarter is refused as before) and the OSS return stays the first
// quarter's.
TEST_P(PrzebudowaWidokow, AFailedBuildKeepsThePeriodShownAndWhatThePrintAndJpkName) {
  platform::host().MiesiacKsiegowy = 3;
  struct Widok {
    const char* nazwa;
    std::function<std::shared_ptr<PlanRejestru>()> otworzWidok;
    const char* tytul;
    const char* jpk;  // none: the period is a quarter, the file refused
    bool drukuje;     // the window has a print (the SME view has none)
  };
  const auto widok = [](auto okno) -> std::shared_ptr<PlanRejestru> {
    EXPECT_TRUE(okno->init());
    return okno;
  };
  const Widok widoki[] = {
      {"sales", [&] { return widok(std::make_shared<PlanEwidencjiVATSprzedazy>()); },
       "Ewidencja VAT sprzedaży na marzec", "JPK_VAT 2024-03-01 2024-03-31", true},
      {"purchases", [&] { return widok(std::make_shared<PlanEwidencjiVatZakupow>()); },
       "Ewidencja VAT zakupów na marzec", "JPK_VAT 2024-03-01 2024-03-31", true},
      {"OSS", [&] { return widok(std::make_shared<PlanEwidencjiVatOss>()); },
       "Ewidencja VAT OSS na I kwartał", nullptr, true},
      {"IOSS", [&] { return widok(std::make_shared<PlanEwidencjiVatIOSS>()); },
       "Ewidencja VAT IOSS na marzec", "JPK_VAT 2024-03-01 2024-03-31", true},
      {"SME", [&] { return widok(std::make_shared<PlanEwidencjiSME>()); }, "Ewidencja SME na I kwartał",
       nullptr, false},
  };
  for (const Widok& w : widoki) {
    SCOPED_TRACE(w.nazwa);
    PlanEwidencjiVatOss::nKwartal = 1;
    auto okno = w.otworzWidok();
    ASSERT_EQ(okno->title(), w.tytul);
    const std::vector<std::string> wiersze = numery(*okno);
    const auto filtr = okno->Filtr;
    const auto zaznacznik = okno->Zaznacznik;
    const std::vector<bool> pasek = ramki(*okno);

    pozaZasiegiem([&] { okno->filtruj(5, false); });
    EXPECT_EQ(okno->title(), w.tytul);
    EXPECT_EQ(numery(*okno), wiersze);
    EXPECT_EQ(okno->Filtr, filtr);
    EXPECT_EQ(okno->Zaznacznik, zaznacznik);
    EXPECT_EQ(ramki(*okno), pasek);
    EXPECT_EQ(PlanEwidencjiVatOss::nKwartal, 1) << "the OSS return's quarter";

    if (w.drukuje) {
      okno->Drukuj();
      const std::string tekst = wydruk();
      const std::string tytul = w.tytul;
      const std::string okres = tytul.substr(tytul.find(" na ") + 4) + " 2024";
      EXPECT_NE(tekst.find(okres), std::string::npos) << okres << "\n" << tekst;
      EXPECT_EQ(tekst.find("maj 2024"), std::string::npos) << tekst;
    }

    jpk_.clear();
    {
      ScriptedDialogs dialogi;
      if (!w.jpk) dialogi.expect({DialogKind::Niepowodzenie, "Proszę wybrać miesiąc"});
      okno->jpk();
    }
    EXPECT_EQ(jpk_, w.jpk ? std::vector<std::string>{w.jpk} : std::vector<std::string>{});
    okno->destroy();
  }
}

// A view whose first register could not be built holds no period's rows: printing it says so and
// prints nothing.
TEST_P(PrzebudowaWidokow, APrintBeforeAnyRegisterWasBuiltSaysWhy) {
  platform::host().MiesiacKsiegowy = 3;
  struct Widok {
    const char* nazwa;
    std::function<std::shared_ptr<PlanEwidencjiVat>()> otworzWidok;  // the window without its register
  };
  const Widok widoki[] = {
      {"sales",
       [] {
         auto okno = std::make_shared<PlanEwidencjiVATSprzedazy>();
         EXPECT_TRUE(okno->init(nullptr, false));
         return okno;
       }},
      {"purchases",
       [] {
         auto okno = std::make_shared<PlanEwidencjiVatZakupow>();
         EXPECT_TRUE(okno->init(nullptr, false));
         return okno;
       }},
  };
  for (const Widok& w : widoki) {
    SCOPED_TRACE(w.nazwa);
    auto okno = w.otworzWidok();
    pozaZasiegiem([&] { okno->filtruj(3); });
    {
      ScriptedDialogs dialogi({{DialogKind::Niepowodzenie,
                                "Nie można wydrukować ewidencji VAT: ewidencja nie została przygotowana"}});
      okno->Drukuj();
    }
    EXPECT_FALSE(std::filesystem::exists(katalog() + "Wydruki") &&
                 !std::filesystem::is_empty(katalog() + "Wydruki"));
    okno->destroy();
  }
}

KSIEGI_BOTH_BACKENDS(PrzebudowaWidokow);

}  // namespace
}  // namespace ksiegi::testy
