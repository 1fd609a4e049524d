// The base of the two trip editors of the mileage logs (one row of PRZEJAZ): the log the trip belongs
// to, its vehicle with the vehicle's kind and driver, and the choice of the editor by the log's kind.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/OknoEdycji.h"

namespace ksiegi {

class EdycjaPrzejazdu : public platform::OknoEdycji {
 public:
  // Makes an editor: title, the trips' work area, the record (0 new, below 0 a preview) and the list.
  using Tworca = std::function<std::shared_ptr<EdycjaPrzejazdu>(std::string, int, long long,
                                                                platform::PROSTAPRZEGLADARKA*)>;
  std::string className() const override { return "EdycjaPrzejazdu"; }
  static constexpr int kDlugoscCelu = 100;  // PRZEJAZ's CEL

  // The editor of a log of that kind (none: RODZAJ of the selected area's row): 1 the log for VAT
  // purposes, any other kind the general log.
  static Tworca Rodzaj(std::optional<int> rodzaj = {});

  // Sets the log (a blank number changes nothing), reads its vehicle, the vehicle's kind and driver,
  // and sends zmienionoNumerEwidencji; answers the log's number.
  const std::string& NumerEwidencji(const std::optional<std::string>& numer);
  const std::string& NumerEwidencji() const { return cNumerEwidencji; }
  virtual void zmienionoNumerEwidencji() {}

  std::string cNumerEwidencji;
  std::string cNumerRejestracyjny;  // "" when the log is not found
  int nRodzajPojazdu = 1;           // 1 when the vehicle is not found
  std::string cKierowca;

 protected:
  // The trip's row written as the form holds it, under the row's lock; a refused lock is told and
  // writes nothing.
  bool zapiszPodBlokada(const std::function<void()>& zapis);
};

}  // namespace ksiegi
