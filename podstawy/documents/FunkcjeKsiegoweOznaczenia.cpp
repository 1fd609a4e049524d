// VAT markings of the current row for the document lists (text, icon, the FP filter), the correction
// periods of the OSS and IOSS returns, and whether a row is a sales or a purchase document.
#include <array>
#include <vector>

#include "platform/core/Arrays.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/common/Host.h"
#include "podstawy/documents/RozliczenieKwartalne.h"
#include "podstawy/common/Wiersz.h"

namespace podstawy {

namespace w = wiersz;

namespace {

// Procedure marks in the order the markings column lists them, after the goods groups.
constexpr std::array<std::string_view, 14> kProcedury{"SW",     "EE",    "WSTO_EE",    "IED",       "TP",
                                                      "TT_WNT", "TT_D",  "MR_T",       "MR_UZ",     "I_42",
                                                      "I_63",   "B_SPV", "B_SPV_DOST", "B_MPV_PROW"};

// The names of the goods-group columns and their texts, built once.
struct GrupaTowarowa {
  std::string kolumna;
  std::string tekst;
};
const std::array<GrupaTowarowa, 13>& grupyTowarowe() {
  static const auto grupy = [] {
    std::array<GrupaTowarowa, 13> g;
    for (int i = 1; i <= 13; ++i) {
      const std::string nr = platform::StrZero(i, 2);
      g[static_cast<size_t>(i - 1)] = {"GTU_" + nr, "GTU-" + nr};
    }
    return g;
  }();
  return grupy;
}

}  // namespace

std::string FunkcjeKsiegowe::ov() {
  std::vector<std::string> oznaczenia;
  if (std::string dokument = w::tekst("OZN_VAT"); !dokument.empty())
    oznaczenia.push_back(std::move(dokument));
  for (const auto& grupa : grupyTowarowe()) {
    if (w::logiczna(grupa.kolumna)) oznaczenia.push_back(grupa.tekst);
  }
  for (std::string_view procedura : kProcedury) {
    if (w::logiczna(procedura)) oznaczenia.emplace_back(procedura);
  }
  if (w::logiczna("ZLY_DLUG")) {
    if (!w::ma("BRUTTO")) {
      oznaczenia.emplace_back("korekta art. 89a ust.1/4");
    } else {
      oznaczenia.emplace_back(w::kwota("BRUTTO").sign() < 0 ? "korekta art. 89a ust.1"
                                                            : "korekta art. 89a ust.4");
    }
  }
  if (w::ma("KAS_VAT") && w::logiczna("KAS_VAT")) oznaczenia.emplace_back("KAS_VAT");
  return platform::Join(oznaczenia, ", ");
}

IkonaDokumentu FunkcjeKsiegowe::ikona() {
  const std::string typ = w::tekst("DORV_TYP");
  if (!w::tekst("DORV_REF").empty() && typ.empty()) return IkonaDokumentu::Dorv;
  if (typ == "OFF") return IkonaDokumentu::DorvOffline;
  if (w::logiczna("ZALACZNIK")) return IkonaDokumentu::Spinacz;
  return IkonaDokumentu::Brak;
}

std::string FunkcjeKsiegowe::warunekFP() {
  return "(AllTrim(OZN_VAT) # 'FP' .OR. "
         "StrZero(EwidencjaVat():rokVat(),4)+StrZero(EwidencjaVat():miesiacVat(),2) "
         "< '202010')";
}

bool FunkcjeKsiegowe::korektaVIIDO() {
  const platform::Date dostawa = w::data("DATA_DOST");
  return dostawa.month() != w::liczba("MIES_VAT_D") || dostawa.year() != w::liczba("ROK_VAT_D");
}

int FunkcjeKsiegowe::korektaVIIDOrok() { return w::data("DATA_DOST").year(); }

int FunkcjeKsiegowe::korektaVIIDOmiesiac() { return w::data("DATA_DOST").month(); }

bool FunkcjeKsiegowe::korektaVIUDO() {
  const platform::Date dostawa = w::data("DATA_DOST");
  return RozliczenieKwartalne::Kwartal(dostawa.month()) !=
             RozliczenieKwartalne::Kwartal(w::liczba("MIES_VAT_D")) ||
         dostawa.year() != w::liczba("ROK_VAT_D");
}

int FunkcjeKsiegowe::korektaVIUDOrok() { return w::data("DATA_DOST").year(); }

int FunkcjeKsiegowe::korektaVIUDOkwartal() {
  return RozliczenieKwartalne::Kwartal(w::data("DATA_DOST").month());
}

bool FunkcjeKsiegowe::dokumentSprzedazowy() {
  if (firma().CzyWVATWogole() && w::liczba("REJESTR") == 1) return true;
  const int ksiega = w::liczba("KSIEGA");
  if (!ryczalt()) {
    const int kolumna = kolumnaKsiazki(ksiega);
    return kolumna == 7 || kolumna == 8;
  }
  return ksiega != 0;
}

bool FunkcjeKsiegowe::dokumentZakupowy() {
  const int rejestr = w::liczba("REJESTR");
  if (firma().CzyWVATWogole() && rejestr >= 2 && rejestr <= 7) return true;
  if (ryczalt()) return false;
  const int kolumna = kolumnaKsiazki(w::liczba("KSIEGA"));
  return kolumna >= 10 && kolumna <= 15;
}

}  // namespace podstawy
