// Which lines the VAT-rate amounts field shows for a document as it stands: the domestic rate slots of
// the VAT date, or for an OSS or IOSS document the rates of the contractor's country, with the separate
// lines (0 %, exempt, without deduction, not subject, missing country, euro rate), their captions,
// columns, rates and keyboard shortcuts; and the line built for each row.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Column;
class Control;
}  // namespace platform

namespace ksiegi {

class PozycjaPolaStawek;

// One row of the list, one line of the field. A domestic slot takes its caption and columns from its
// line's defaults ("Stawka " + the rate's label, the code's NETTO and VAT columns); a separate row names
// them.
struct WierszStawki {
  int kod = 0;                // 22, 12, 7, 3, 81..84, 0, -1, -99, -2, -98 missing country, -97 euro rate
  platform::Decimal procent;  // the rate in percent (0 for the separate rows)
  std::string opis;           // "" for a domestic slot
  const platform::Column* kolumnaNetto = nullptr;  // none for a domestic slot
  const platform::Column* kolumnaVat = nullptr;  // none for a domestic slot and the lines without a VAT input
  bool maVat = true;                             // the line has a VAT input
  std::optional<platform::Decimal> stala;        // a country's rate as a fraction (0.19)
  bool operator==(const WierszStawki&) const = default;
};

struct ListaStawekVAT {
  std::vector<WierszStawki> wiersze;
  bool okresPrzejsciowy = false;  // the VAT date falls in a transition period: the field offers its button

  // typ: the transaction type; waluta, kraj: the document's currency and the contractor's country;
  // pokazPrzejsciowe: the user shows the transition-period rates (81 to 84) when the period has them.
  static ListaStawekVAT zbuduj(int typ, const std::string& waluta, const std::string& kraj,
                               const platform::Date& dataVat, bool pokazPrzejsciowe);
  // The key code of the line at place i (from 1): Ctrl+Q, Ctrl+W, Ctrl+E, then Alt+4 to Alt+9; 0 after.
  static int skrotKlawiszowy(int miejsce);
  // The line of a row, made on the area at the position (the line of its code's class), its shortcut
  // set for its place.
  static PozycjaPolaStawek& utworz(platform::Control& obszar, platform::Point polozenie,
                                   const WierszStawki& w, int miejsce, const platform::Date& dataVat);
};

}  // namespace ksiegi
