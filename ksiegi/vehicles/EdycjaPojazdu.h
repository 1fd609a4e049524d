// The vehicle catalogue's editor (a row of POJAZD): registration number, name, kind, driver and the
// percent of the costs that is no deductible cost. A vehicle the accounting year uses keeps its number.
#pragma once

#include <string>

#include "platform/ui/OknoEdycji.h"

namespace ksiegi {

class EdycjaPojazdu : public platform::OknoEdycji {
 public:
  enum PolePojazduEdycji : int { kNumer = 1, kNazwa, kRodzaj, kKierowca, kBezKupP };

  explicit EdycjaPojazdu(std::string title, int workArea = 0, long long recNo = 0,
                         platform::PROSTAPRZEGLADARKA* browser = nullptr);
  std::string className() const override { return "EdycjaPojazdu"; }

  // The kinds a vehicle is valued at, 1 to 4 (the columns of STAWKI).
  static std::string nazwaRodzaju(int rodzaj);

  void TworzPola() override;
  void WypelnijPola() override;
  bool PolaWypelnione() override;

 private:
  std::string numerWczytany_;
};

}  // namespace ksiegi
