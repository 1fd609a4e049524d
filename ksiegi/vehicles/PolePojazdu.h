// The vehicle field: the registration number of a vehicle of POJAZD, typed or picked from the field's
// browser, which also adds, edits and deletes vehicles; a number the catalogue lacks is refused. The
// vehicle-cost list and the mileage logs keep their vehicle in it.
#pragma once

#include <string>

#include "platform/ui/PolePrzegladarki.h"

namespace ksiegi {

class PolePojazdu : public platform::PolePrzegladarki {
 public:
  PolePojazdu(platform::Control& parent, platform::Point position, std::optional<platform::Size> size = {});
  std::string className() const override { return "PolePojazdu"; }

  // Whether the catalogue holds a vehicle.
  static bool istniejePojazd();
  // Picks the first vehicle in the order of registration numbers; nothing without one.
  void ustawPierwszy();
  std::string cNumerRejestracyjny() const;
  std::string cNazwaPojazdu() const;  // the chosen vehicle's name; "" without one

  // Deletes the vehicle of the current row of the selected area after the question. A vehicle the
  // accounting year uses (a mileage log, a trip, a document booked on it) is refused with the reason;
  // the check and the delete are one transaction under the row's lock.
  void UsunRekord();
  // Why the vehicle may not be deleted: "" when nothing of the accounting year uses it.
  static std::string Uzycie(const std::string& numerRejestracyjny);
  platform::Block bPoUsunieciu;  // runs after a vehicle was deleted through the field's browser

 protected:
  platform::Value parse(std::string_view text) const override;
};

}  // namespace ksiegi
