// The editable item list of the accounting-note editor: rows {{name, description}, amount}, typed in
// place through the cell laid over the marked cell, always ending with one empty row (a row without a
// name) in which a new item is typed. Amounts are held to the grosz: a cell takes two decimals.
#pragma once

#include <string>

#include "ksiegi/proofs/PrzegladarkaEdytowalna.h"
#include "platform/core/Decimal.h"
#include "platform/ui/Przegladarka.h"

namespace ksiegi {

class PrzegladarkaNotKsiegowych : public PrzegladarkaEdytowalna<platform::Przegladarka> {
 public:
  enum Kolumna : int { Lp = 1, Tresc = 2, Kwota = 3 };

  PrzegladarkaNotKsiegowych(platform::Control& parent, platform::Point position,
                            std::optional<platform::Size> size = {});
  std::string className() const override { return "PrzegladarkaNotKsiegowych"; }

  // The items of the note (accounting year, month, number), then the empty row.
  PrzegladarkaNotKsiegowych& aktualizuj(int miesiac, int numer);
  static platform::Value pustyWiersz();
  static std::string nazwa(const platform::Value& wiersz);
  static std::string opis(const platform::Value& wiersz);
  static platform::Decimal kwota(const platform::Value& wiersz);

  bool oznacz() override;
  bool lMark = false;

 protected:
  void keyboard(int code) override;
};

}  // namespace ksiegi
