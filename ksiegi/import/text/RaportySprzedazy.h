// The sales reports of a ride-hailing service and of marketplaces (Uber, a transport report, Allegro,
// Amazon), recognised by the names of their header row: every qualifying row one sale staged through
// the import window's writer. A row that fails goes whole, the message naming the file and the line;
// the rows before and after it are staged.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ksiegi/import/text/PlikDsv.h"
#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace ksiegi {

class PlanImportowania;

class RaportySprzedazy {
 public:
  enum class Raport { Uber, Transport, Allegro, Amazon };

  RaportySprzedazy(PlanImportowania& okno, std::string plik);
  // The report whose every header name the file holds, tried in the order of the enum.
  static std::optional<Raport> rozpoznaj(const PlikDsv& plik);
  // The number of sales staged from the file's records after its header.
  int importuj(Raport raport, PlikDsv& plik);

  // A value of the Uber report cleaned: only what follows the last character of code 3, then of code 2,
  // until neither is left; "\N" is empty. A value that is not text comes back as it is.
  static platform::Value uberInspector(const platform::Value& wartosc);
  static std::string uberInspector(std::string tekst);

 private:
  // A row's value by column name (any case); nothing for a column the file lacks or a blank cell.
  // Of the file's current record.
  std::optional<std::string> wartosc(std::string_view kolumna) const;
  std::string tekst(std::string_view kolumna) const;
  std::optional<std::string> pierwsza(std::initializer_list<std::string_view> kolumny) const;
  platform::Decimal liczba(std::string_view kolumna) const;
  platform::Date data(std::string_view kolumna, bool doSpacji) const;

  // Each stages the current record and answers whether it did; false for a row the report skips.
  bool uber();
  bool transport();
  bool allegro();
  bool amazon();
  // The country and currency rule of the marketplaces: the rate of a foreign currency recorded, the
  // amounts placed by the buyer's country. przeliczona: the gross in the currency of a sale whose
  // amounts were converted to złoty when read (so entering does not convert them again).
  void krajIWaluta(const platform::Decimal& netto, const platform::Decimal& vat, const std::string& kraj,
                   bool przeliczona, const platform::Decimal& bruttoWWalucie);
  // The rate of a foreign currency for the day before the document's; nothing for the home currency.
  std::optional<platform::Decimal> kurs(const std::string& waluta, const platform::Date& dzien);
  bool ogon(const platform::Date& dzien);

  PlanImportowania& okno_;
  std::string plik_;
  OpcjeWpisu opcje_;
  const PlikDsv* dane_ = nullptr;   // while a file is read
  std::vector<size_t> kolumnyVat_;  // the transport report's "Podatek VAT od zamówienia (n%)" columns
};

}  // namespace ksiegi
