// The editable cost items of the trip window: rows {description, value, currency, rate, deductible
// percent}, typed in place through the cell laid over the marked cell. The window keeps one blank row
// (no description) at the end, in which a new item is typed. An item's value in PLN is its value at its
// rate rounded to the grosz (the value itself in the home currency); its deductible part is that times
// its percent, rounded to the grosz.
#pragma once

#include <optional>
#include <string>

#include "ksiegi/proofs/PrzegladarkaEdytowalna.h"
#include "platform/core/Decimal.h"
#include "platform/ui/Przegladarka.h"

namespace ksiegi {

class PrzegladarkaPodrozySluzbowej : public PrzegladarkaEdytowalna<platform::Przegladarka> {
 public:
  enum Kolumna : int { Lp = 1, Opis, WartoscWWalucie, Waluta, Kurs, WartoscWPln, Kup };
  enum Element : size_t { eOpis = 0, eWartosc, eWaluta, eKurs, eProcent };

  PrzegladarkaPodrozySluzbowej(platform::Control& parent, platform::Point position,
                               std::optional<platform::Size> size = {}, bool podglad = false);
  std::string className() const override { return "PrzegladarkaPodrozySluzbowej"; }

  // A blank row: the percent 100, or as given (a loaded trip's last row takes 0).
  static platform::Value pustyWiersz(const platform::Decimal& procent = platform::Decimal(100));
  static std::string opis(const platform::Value& wiersz);
  static platform::Value element(const platform::Value& wiersz, Element e);
  platform::Decimal wartoscWPln(int wiersz) const;     // of row wiersz, from 1
  platform::Decimal wartoscWPlnKup(int wiersz) const;  // its deductible part

  bool oznacz() override;
  bool lMark = false;
  bool lPodglad = false;
  platform::Control* oWaluta = nullptr;  // the trip's currency and rate fields, set by the window
  platform::Control* oKurs = nullptr;

 protected:
  void keyboard(int code) override;
};

}  // namespace ksiegi
