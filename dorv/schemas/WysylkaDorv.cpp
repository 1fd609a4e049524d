// Building and checking the invoice of one stock document.
#include "dorv/schemas/WysylkaDorv.h"

#include <algorithm>
#include <filesystem>

#include "dorv/schemas/FA_VAT_2.h"
#include "dorv/schemas/FA_VAT_3.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace dorv {

namespace {
// The structure in force on the day, by the schema classes' validity.
std::unique_ptr<FA_VAT> formularzNaDzien(const platform::Date& dzien, int rok, const std::string& symbol, int miesiac,
                                         long long numer) {
  if (dzien >= FA_VAT_3::prawidlowyOd) return std::make_unique<FA_VAT_3>(rok, symbol, miesiac, numer);
  if (dzien >= FA_VAT_2::prawidlowyOd && dzien <= FA_VAT_2::prawidlowyDo)
    return std::make_unique<FA_VAT_2>(rok, symbol, miesiac, numer);
  return nullptr;
}
}  // namespace

std::unique_ptr<FA_VAT> WysylkaDorv::stworz(int rok, const std::string& symbol, int miesiac, long long numer) {
  const std::string etykieta = podstawy::FunkcjeMagazynu::numerDokumentu(rok, symbol, miesiac, numer, std::string());
  static const char* const kSymbole[] = {"FA ", "KFA", "FZ ", "KFZ", "WZ ", "WZ+", "KWZ"};
  if (std::find(std::begin(kSymbole), std::end(kSymbole), symbol) == std::end(kSymbole)) {
    platform::Niepowodzenie("Faktura Dorv nie może być utworzona do dokumentu " + etykieta);
    return nullptr;
  }
  std::string faktura;
  std::string hash;
  std::string typ;
  {
    platform::KontekstZbioru naglowek;
    if (!naglowek.zapytanie("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                            {rok, symbol, miesiac, numer})) {
      platform::Niepowodzenie("Brak wystawionej faktury dla dokumentu " + etykieta);
      return nullptr;
    }
    faktura = platform::AllTrim(platform::FieldC(kolumny::OBROTYD::FAKTURA));
    hash = platform::AllTrim(platform::FieldC(kolumny::OBROTYD::DORV_HASH));
    typ = platform::AllTrim(platform::FieldC(kolumny::OBROTYD::DORV_TYP));
  }
  if (faktura.empty()) {
    platform::Niepowodzenie("Brak wystawionej faktury dla dokumentu " + etykieta);
    return nullptr;
  }
  std::unique_ptr<FA_VAT> formularz = formularzNaDzien(platform::Date::today(), rok, symbol, miesiac, numer);
  if (!formularz) {
    platform::Niepowodzenie("Nie odnaleziono schematu FA dla obecnej daty");
    return nullptr;
  }
  const std::string katalog = platform::host().KatalogKorzenia + std::to_string(rok) + "/";
  std::error_code blad;
  if (!hash.empty() && typ == "OFF" && std::filesystem::is_regular_file(FA_VAT::plikHash(katalog, hash), blad)) {
    // An invoice issued offline is sent as it was made.
    formularz->cDorvHash = hash;
    return formularz;
  }
  try {
    formularz->zbuduj();
  } catch (const std::exception& e) {
    platform::Niepowodzenie(e.what());
    return nullptr;
  }
  std::string komunikat;
  if (!formularz->sprawdz(true, komunikat)) platform::Niepowodzenie(komunikat);
  return formularz;
}

}  // namespace dorv
