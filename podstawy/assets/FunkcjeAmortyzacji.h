// Depreciation of fixed assets over the year tables SRODKI, AMORTYZ, DOKUMENT and WSST, for the suite's
// fixed-asset module: the initial and inventory values of an asset, its write-offs, the month texts, the
// recalculation of a month and the month in which depreciation ends.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace podstawy {

// A month passes as its text RRRRMM. Operations without an asset argument read the current row of SRODKI,
// on which the caller has put the selected area; every other query or table opened here selects the
// caller's area again before answering. Nothing is shown but the refusal to write another year.
class FunkcjeAmortyzacji {
 public:
  FunkcjeAmortyzacji() = delete;

  // KatalogKorzenia + "RRRR\NAME", or with a month "RRRR\ST-MM\NAME" (a month copy, opened by path).
  static std::string tabela(int rok, std::optional<int> miesiac, const std::string& nazwa);

  // The value as entered changed by the documents of the years from the purchase (2000 without a date) to
  // the accounting year: "MT" and "PK" raise it; the plain value also takes "LT" off; the settled one
  // stops a year's documents at its first unsettled one. Never below 0; 0 for an empty number.
  static platform::Decimal WartoscPoczatkowaPelna(const std::string& nrInwen,
                                                  const platform::Decimal& wartosc,
                                                  const platform::Date& dataZakupu);
  static platform::Decimal WartoscPoczatkowaRozliczona(const std::string& nrInwen,
                                                       const platform::Decimal& wartosc,
                                                       const platform::Date& dataZakupu);
  static platform::Decimal WartoscPoczatkowa(const std::string& nrInwen, const platform::Decimal& wartosc,
                                             const platform::Date& dataZakupu);
  // The initial value less the depreciation, never below 0.
  static platform::Decimal WartoscInwentarzowa(const std::string& nrInwen, const platform::Decimal& wartosc,
                                               const platform::Decimal& umorzenie,
                                               const platform::Date& dataZakupu);
  static platform::Decimal WartoscInwentarzowaRozliczona(const std::string& nrInwen,
                                                         const platform::Decimal& wartosc,
                                                         const platform::Decimal& umorzenie,
                                                         const platform::Date& dataZakupu);

  // The write-offs of the year; with kup only the deductible share of each row (rounded a row). An asset
  // without a row in the year is wholly deductible.
  static platform::Decimal WartoscOdpisowAmortyzacyjnychWRoku(const std::string& nrInwen,
                                                              std::optional<int> rok = {},
                                                              std::optional<bool> kup = {});
  // The write-offs of every year from the year of taking into use (the year alone without one) up to the
  // year, with the depreciation brought in ("BO", cleared by "OT") of the earliest year that has one.
  static platform::Decimal WartoscOdpisowAmortyzacyjnychDoRokuWlacznie(const std::string& nrInwen,
                                                                       std::optional<int> rok = {},
                                                                       std::optional<bool> kup = {});

  static platform::Value OstatniMiesiacAmortyzacji();  // MSC_AMO of the latest write-off; none when empty
  static bool BylaAmortyzacja();                       // any asset of the year recalculated
  static bool BylaAmortyzacjaDlaSrodka(const std::string& nrInwen);

  static std::string SlownyMiesiacAmortyzacji(const std::string& miesiac);  // "marzec 2024"
  // From a month number (with the year), a date or a text; "" for a month of 0 or less.
  static std::string NumerycznyMiesiacAmortyzacji(const platform::Value& miesiac,
                                                  std::optional<int> rok = {});
  static std::string NastepnyNumerycznyMiesiacAmortyzacji(const platform::Value& miesiac,
                                                          std::optional<int> rok = {});
  static int liczbaMiesiecy();  // months of use a year: 12 with SEZONR or without any "T" in SEZON
  static std::string CzestotliwoscOdpisu(const std::optional<std::string>& kod = {});
  static platform::Decimal limitDeMinimis(std::optional<int> rok = {});  // 999999999 without a WSST row

  // The asset's inventory value in the month copy of the tables ("ST-MM"), none without it; the
  // accounting year and data folder are put back whatever happens.
  static platform::Value WartoscInwentarzowaSrodkaTrwalego(const std::string& nrInwen,
                                                           const std::string& miesiac);

  // Recalculates the current row's asset for a month (see the .cpp): answers {write-off, depreciation
  // before, method, one-off sum so far or none, suspended}. Writing is refused for another year than the
  // accounting year, with a message; the documents settled are written only with the asset's row, in one
  // transaction. A document to settle or the asset's row that another user holds (or has deleted) throws
  // platform::DataError.
  static platform::Array przelicz(std::optional<int> rok = {}, std::optional<int> miesiac = {},
                                  std::optional<bool> zapisz = {},
                                  const std::optional<platform::Decimal>& pozostala = {},
                                  const std::optional<platform::Decimal>& sumaJednorazowych = {},
                                  std::optional<bool> wedlugCzestotliwosci = {});
  // The company suspended in the month (0 or less counts back into earlier years); another year's
  // company is read and the accounting year, data folder and company put back.
  static bool CzyFirmaZawieszona(int rok, int miesiac);

  // The month (name and year) in which the current row's depreciation ends: the liquidation month, the
  // month its value is used up running forward, or its last write-off; "" when it is not depreciated or
  // the company stays suspended; "(więcej niż 10 lat)" when 120 months do not use it up.
  static std::string dataZakonczeniaAmortyzacji();

  // The year's tables may be asked: it is the accounting year or the company keeps its folder. A query
  // of a year without one would make the folder, and with it a year the company never had.
  static bool rokZDanymi(int rok);

 private:
  static std::optional<platform::Decimal> PrzygotujKUP(const std::string& nrInwen,
                                                       std::optional<int> rok = {});
};

}  // namespace podstawy
