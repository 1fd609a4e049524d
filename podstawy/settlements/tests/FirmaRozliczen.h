// The company of the settlement tests (FirmaTestowa: both backends, years 2023 and 2024, today
// 15.03.2024): helpers for document rows, payments, stock headers and currencies.
#pragma once

#include <string>

#include "platform/core/Decimal.h"
#include "platform/data/DataLayer.h"
#include "podstawy/documents/tests/FirmaTestowa.h"

namespace podstawy::testy {

inline platform::Decimal d(const char* tekst) { return platform::Decimal::parse(tekst); }

class FirmaRozliczen : public FirmaTestowa {
 protected:
  static inline const platform::Date kData = platform::Date::fromYmd(2024, 3, 1);

  // A settled document row of "ABC", "FV 1" dated kData (its fields over the defaults), left current.
  long long dokument(const std::string& tabela, Pola pola) {
    wstaw(tabela, {{"NAZWA_SKR", "ABC"}, {"NUMER_DOK", "FV 1"}, {"DATA", kData}, {"ROZL_TYP", 1}});
    const long long rekord = platform::RecNo();
    platform::ForceRecLock();
    for (const auto& [pole, wartosc] : pola) platform::FieldPut(pole, wartosc);
    platform::RecUnlock();
    return rekord;
  }
  // A payment of "ABC", "FV 1".
  void zaplata(const platform::Decimal& kwota, platform::Date data = platform::Date::fromYmd(2024, 3, 5),
               const std::string& waluta = "", const platform::Decimal& kurs = {}) {
    platform::KontekstZbioru obszar;
    wstaw("ZAPLATK", {{"NAZWA_SKR", "ABC"},
                      {"NUMER_DOK", "FV 1"},
                      {"DATA_DOK", kData},
                      {"DATA", data},
                      {"KWOTA", kwota},
                      {"WALUTA", waluta},
                      {"KURS", kurs}});
    platform::ZamknijZbior();
  }
  // A stock-document header of March 2024, left current.
  void naglowek(const char* symbol, int numer, Pola pola) {
    wstaw("OBROTYD", {{"ROK", 2024},
                      {"SYMBOL", symbol},
                      {"MIESIAC", 3},
                      {"NUMER", numer},
                      {"DATA_DOK", platform::Date::fromYmd(2024, 3, 15)}});
    platform::ForceRecLock();
    for (const auto& [pole, wartosc] : pola) platform::FieldPut(pole, wartosc);
    platform::RecUnlock();
  }
  void waluta(const char* kod, int przelicznik) {
    platform::KontekstZbioru obszar;
    wstaw("WALUTA", {{"WALUTA", kod}, {"PRZELICZ", przelicznik}});
    platform::ZamknijZbior();
  }
};

}  // namespace podstawy::testy
