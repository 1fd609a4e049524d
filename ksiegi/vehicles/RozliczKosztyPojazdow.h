// The monthly settlement of one vehicle's costs over the accounting year: from 2019 the month's costs
// times the deductible share (20, 75 or 100 %), before 2019 the costs limited by the values of the
// vehicle's general mileage log ("Przypis"); a month's amount is posted through the entry editor.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace platform {
class Control;
class Window;
}  // namespace platform

namespace ksiegi {

class EdycjaWpisu;

// The contractor the vehicle-cost documents are booked under: "Księgowanie kosztów pojazdów" is longer
// than a contractor's short name may be.
inline constexpr const char* kKontrahentKosztowPojazdow = "Księg. kosztów poj.";

class RozliczKosztyPojazdow : public platform::Object {
 public:
  // A row: the month's name, then its amounts (from 2019: costs, costs to date, deductible cost;
  // before: limit, costs, limit to date, costs to date, "Przypis"). Nothing is rounded here.
  struct Wiersz {
    std::string miesiac;
    std::vector<platform::Decimal> kwoty;
  };

  explicit RozliczKosztyPojazdow(std::string numerRejestracyjny = {}, std::string numerEwidencji = {});
  std::string className() const override { return "RozliczKosztyPojazdow"; }

  // Builds and shows the modal window; returns when it is closed.
  void init();
  // The twelve rows; without wszystkie the months after the accounting month are zeros. The share
  // defaults to 1; with an okno its title follows the choice.
  std::vector<Wiersz> Przygotuj(bool wszystkie = false, std::optional<platform::Decimal> kup = {},
                                platform::Window* okno = nullptr) const;
  // The vehicle's costs of the accounting year by booking month into kwoty[kol], the running totals
  // into kwoty[narastajaco] (indices of Wiersz::kwoty).
  void przygotujKoszty(std::vector<Wiersz>& wiersze, size_t kol, size_t narastajaco) const;
  // The share the vehicle's record gives (100 less BEZKUP_P, in hundredths); none without the vehicle.
  std::optional<platform::Decimal> udzialKosztow() const;
  // The amount a row posts: the deductible cost from 2019, "Przypis" before.
  static platform::Decimal doZaksiegowania(const Wiersz& w);

  // "Księguj bez DW" and "Księguj z DW" at the button.
  void ksiegujMenu(platform::Control& przycisk, const platform::Decimal& wartosc, int miesiac);
  // The entry editor filled with the month's amount and shown; nullptr after a refusal (told).
  EdycjaWpisu* ksieguj(const platform::Decimal& wartosc, bool dowodWewnetrzny, int miesiac);

  std::string cNumerRejestracyjny;
  std::string cNumerEwidencji;  // the general log whose trips are the limit before 2019

 private:
  // The values of the limit's trips by month: the log's, or with no log given every general log of
  // the vehicle.
  void przygotujLimity(std::vector<Wiersz>& wiersze) const;
  // The rows as shown, printed under the window's title.
  void drukujRozliczenie(const std::vector<Wiersz>& wiersze, const std::string& tytul) const;
};

}  // namespace ksiegi
