// The edit window of one mileage log (a row of PRZEJAZEW): its number, kind, vehicle, start date and
// reading, and its closing. A log's number is its own in the year and, once the log has trips, fixed
// with its kind and start date; every save recomputes the log's odometer readings.
#pragma once

#include <string>

#include "platform/ui/OknoEdycji.h"

namespace ksiegi {

class EdycjaEwidencjiPrzejazdow : public platform::OknoEdycji {
 public:
  enum PoleEwidencji : int { kNumer = 1, kRodzaj, kPojazd, kDataS, kLicznikS, kZakonczona, kDataK };
  // The network section a log's number is checked and written under, by every station.
  static constexpr const char* kSekcja = "PRZEJAZEW_NUMER";

  explicit EdycjaEwidencjiPrzejazdow(std::string title, int workArea = 0, long long recNo = 0,
                                     platform::PROSTAPRZEGLADARKA* browser = nullptr);
  std::string className() const override { return "EdycjaEwidencjiPrzejazdow"; }

  // "Ewidencja przebiegu pojazdu ogólna" (0), "... dla potrzeb VAT" (1), else "Nieokreślony".
  static std::string Rodzaj(int rodzaj);
  // Whether the log of that number has a trip.
  static bool maPrzejazdy(const std::string& numer);

  void TworzPola() override;
  void WypelnijPola() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  // A new log fixed to the vehicle: the general kind, from 1 January of the accounting year.
  void wymus(const std::string& numerRejestracyjny);
  void zmianaRodzajuEwidencji();
  void zmianaEwidencjaZakonczona();

  const std::string& zapisanyNumer() const { return zapisany_; }  // the number the last save wrote

 private:
  std::string numerWczytany_;  // the stored log's number; "" for a new log
  std::string zapisany_;
};

}  // namespace ksiegi
