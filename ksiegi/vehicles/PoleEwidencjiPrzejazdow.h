// The mileage-log picker: a field over PRZEJAZEW whose browser creates, edits and deletes logs, and
// the questions about logs asked without a field: whether any exists, whether one may be deleted,
// which vehicle has trips without a log.
#pragma once

#include <string>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/ui/PolePrzegladarki.h"

namespace ksiegi {

class PoleEwidencjiPrzejazdow : public platform::PolePrzegladarki {
 public:
  PoleEwidencjiPrzejazdow(platform::Control& parent, platform::Point position,
                          std::optional<platform::Size> size = {});
  std::string className() const override { return "PoleEwidencjiPrzejazdow"; }

  std::string cNumerEwidencji() const;
  std::string cNumerRejestracyjny() const;
  int nRodzaj() const;
  std::string cRodzaj() const;
  platform::Date dDataRozpoczecia() const;
  platform::Date dDataZakonczenia() const;  // empty unless the log is closed
  bool lZakonczono() const;
  platform::Decimal nStanLicznika() const;

  // Picks the first log in the order of numbers; nothing without one.
  void ustawPierwszy();
  // Deletes the log of the current row of the selected area after the question; a log with trips is
  // refused. The check and the delete are one transaction under the row's lock, so a trip another
  // user adds meanwhile keeps the log.
  void UsunRekord();
  platform::Block bPoUsunieciu;  // after a log was deleted

  static bool IstniejeEwidencja();
  static bool MoznaUsunac(const std::string& numer);
  // The registration number of a vehicle with a trip that belongs to no log; "" when there is none.
  static std::string PojazdBezEwidencji();
};

}  // namespace ksiegi
