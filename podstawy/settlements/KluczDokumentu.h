// A document as its payments and settled rows find it: year, contractor, number and date, with the
// queries of its payments (ZAPLATK) and of its rows in the journal and among the documents entered.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/data/DataLayer.h"

namespace podstawy {

class KluczDokumentu {
 public:
  KluczDokumentu(int rok, std::string_view nazwaSkr, std::string_view numerDok, const platform::Date& data)
      : rok(rok), nazwaSkr(nazwaSkr), numerDok(numerDok), data(data) {}

  platform::Params parametry() const { return {rok, nazwaSkr, numerDok, data}; }

  static constexpr std::string_view kZaplaty =
      "FROM ZAPLATK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA_DOK={4}";
  static constexpr std::string_view kZaksiegowane =
      "FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}";
  static constexpr std::string_view kWprowadzone =
      "FROM WPISY WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}";

  // The rate of the document: KURS of its posted row, else of its entered one; 0 when it has none.
  // Read once per key.
  const platform::Decimal& kurs() const;
  // A payment's amount in the home currency: a foreign one at its own rate, or the document's when it
  // has none, with the currency's factor; as it stands when no rate is known.
  platform::Decimal wWalucieKrajowej(const platform::Decimal& kwota, std::string_view waluta,
                                     const platform::Decimal& kurs) const;
  // A payment's amount in the document's currency: as it stands in that currency, else through the
  // home currency at the document's rate (home when the document has no rate).
  platform::Decimal wWalucieDokumentu(const platform::Decimal& kwota, std::string_view waluta,
                                      const platform::Decimal& kurs, std::string_view walutaDokumentu) const;

  int rok;
  std::string nazwaSkr;
  std::string numerDok;
  platform::Date data;

 private:
  mutable std::optional<platform::Decimal> kurs_;
};

}  // namespace podstawy
