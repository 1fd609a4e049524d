// The company of the settlement tests (FirmaTestowa: both backends, years 2023 and 2024, today
// 15.03.2024): helpers for document rows, payments, stock headers and currencies.
#pragma once

#include <string>

#include "platform/core/Decimal.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/WALUTA.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/testing/FirmaTestowa.h"
#include "podstawy/dictionary/OBROTYD.h"

namespace podstawy::testy {

using platform::testing::DopiszWierszBiezacy;
using platform::testing::FirmaTestowa;
using platform::testing::Pola;

inline constexpr auto* d = &platform::testing::n;

class FirmaRozliczen : public FirmaTestowa {
 protected:
  static inline const platform::Date kData = platform::Date::fromYmd(2024, 3, 1);

  // A settled document row of "ABC", "FV 1" dated kData (its fields over the defaults), left current.
  long long dokument(const std::string& tabela, const Pola& pola) {
    Pola wiersz{{kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                {kolumny::DZIENNIK::NUMER_DOK, "FV 1"},
                {kolumny::DZIENNIK::DATA, kData},
                {kolumny::DZIENNIK::ROZL_TYP, 1}};
    wiersz.insert(wiersz.end(), pola.begin(), pola.end());
    return DopiszWierszBiezacy(tabela, wiersz);
  }
  // A payment of "ABC", "FV 1".
  void zaplata(const platform::Decimal& kwota, platform::Date data = platform::Date::fromYmd(2024, 3, 5),
               const std::string& waluta = "", const platform::Decimal& kurs = {}) {
    platform::testing::DopiszWiersz("ZAPLATK", {{kolumny::ZAPLATK::NAZWA_SKR, "ABC"},
                                                {kolumny::ZAPLATK::NUMER_DOK, "FV 1"},
                                                {kolumny::ZAPLATK::DATA_DOK, kData},
                                                {kolumny::ZAPLATK::DATA, data},
                                                {kolumny::ZAPLATK::KWOTA, kwota},
                                                {kolumny::ZAPLATK::WALUTA, waluta},
                                                {kolumny::ZAPLATK::KURS, kurs}});
  }
  // A stock-document header of March 2024, left current.
  void naglowek(const char* symbol, int numer, const Pola& pola) {
    Pola wiersz{{kolumny::OBROTYD::ROK, 2024},
                {kolumny::OBROTYD::SYMBOL, symbol},
                {kolumny::OBROTYD::MIESIAC, 3},
                {kolumny::OBROTYD::NUMER, numer},
                {kolumny::OBROTYD::DATA_DOK, platform::Date::fromYmd(2024, 3, 15)}};
    wiersz.insert(wiersz.end(), pola.begin(), pola.end());
    DopiszWierszBiezacy("OBROTYD", wiersz);
  }
  void waluta(const char* kod, int przelicznik) {
    platform::testing::DopiszWiersz(
        "WALUTA", {{kolumny::WALUTA::WALUTA, kod}, {kolumny::WALUTA::PRZELICZ, przelicznik}});
  }
};

}  // namespace podstawy::testy
