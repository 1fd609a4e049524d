// The trip editor of a general mileage log: a trip is worth its distance times the rate per kilometre
// of the vehicle's kind in force on the trip's date (STAWKI), rounded to the log's decimal places.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "ksiegi/vehicles/EdycjaPrzejazdu.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

class EdycjaPrzejazduOgolnego : public EdycjaPrzejazdu {
 public:
  enum PolePrzejazdu : int { kData = 1, kCel = 4, kTrasa, kOdleglosc, kWartosc, kUwagi };
  using Stawki = std::array<platform::Decimal, 4>;  // by vehicle kind 1 to 4

  EdycjaPrzejazduOgolnego(std::string title, int workArea, long long recNo,
                          platform::PROSTAPRZEGLADARKA* browser);
  std::string className() const override { return "EdycjaPrzejazduOgolnego"; }

  void TworzPola() override;
  void WypelnijPola() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  void WstawDane(bool klonowanie = false);

  // The rates in force on that day: the company's own rows of STAWKI when it keeps any, else the
  // published ones; none (told to the user) before the first row or without a date.
  static std::optional<Stawki> PobierzStawki(const platform::Date& data);
  // The value field from the distance at the rate of the vehicle's kind; a kind 0 leaves it as typed,
  // a kind outside 1 to 4 is told and leaves it too. False when no value could be computed.
  bool Oblicz();

  static int eppIMPP();  // the company's decimal places of the mileage logs' amounts (2 without one)

 private:
  // The rate of the vehicle's kind; none (told) for a kind outside 1 to 4.
  std::optional<platform::Decimal> stawkaRodzaju(const Stawki& stawki) const;
};

}  // namespace ksiegi
