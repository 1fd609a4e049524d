// The trip editor of a mileage log kept for VAT purposes: the odometer runs on without gaps, the end
// reading of a trip is its start plus its distance, and every save recomputes the log's readings.
#pragma once

#include <optional>
#include <string>

#include "ksiegi/vehicles/EdycjaPrzejazdu.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

class EdycjaPrzejazduDlaPotrzebVAT : public EdycjaPrzejazdu {
 public:
  enum PolePrzejazdu : int {
    kData = 1,
    kCel = 4,
    kTrasa,
    kLicznikPoczatkowy,
    kOdleglosc,
    kLicznikKoncowy,
    kKierowca,
    kUwagi
  };

  EdycjaPrzejazduDlaPotrzebVAT(std::string title, int workArea, long long recNo,
                               platform::PROSTAPRZEGLADARKA* browser);
  std::string className() const override { return "EdycjaPrzejazduDlaPotrzebVAT"; }

  void TworzPola() override;
  void WypelnijPola() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  // A new trip starts at the log's last reading, driven by the vehicle's driver.
  void zmienionoNumerEwidencji() override;
  // The form from the current row of the selected area; a clone starts at the log's last reading.
  void WstawDane(bool klonowanie = false);

  // The reading a new trip of the log starts at: the end of its latest trip by date, else the log's
  // start reading, else 0.
  static platform::Decimal LicznikPoczatkowy(const std::string& numerEwidencji);
  // Stores each trip's end reading as the log's start reading plus the running sum of the distances,
  // in the order the trips were driven; only the rows whose reading changes are written, all in one
  // transaction. A row another user holds asks whether to try again; false when the user gave up
  // (nothing is changed then, and the user is told).
  static bool przelicz(const std::string& numerEwidencji);

  void ZmianaOpisuTrasy();
  void ZmianaOdleglosci();
  void ZmianaLicznikaKoncowego();

 private:
  platform::Decimal kwota(int pole) const;
  platform::Date dData;  // the stored trip's date; empty for a new or cloned trip
};

}  // namespace ksiegi
