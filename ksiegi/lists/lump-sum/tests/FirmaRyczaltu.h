// A lump-sum company of the views' tests, on both backends: the rates of 2024 17 % (code 1, K_7),
// 12.5 % (code 4, K_10) and 8.5 % (code 7, K_12), the rental account 750 and documents written by
// month, in the book views' fixture.
#pragma once

#include <string>
#include <vector>

#include "ksiegi/lists/tests/WidokKsiegowy.h"
#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/ports/EdycjaPrzelewuPodatki.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"

namespace ksiegi::testy {

class FirmaRyczaltu : public WidokKsiegowy {
 protected:
  void SetUp() override {
    WidokKsiegowy::SetUp();
    if (IsSkipped()) return;
    firma().ryczalt = true;
    firma().pkpir = false;
    platform::host().Ryczalt = true;
    platform::host().TypNumeracji = 0;
    platform::host().Ryczalt_KW = {};
    EwidencjaPrzychodow::aWspolnik.clear();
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
};

}  // namespace ksiegi::testy
