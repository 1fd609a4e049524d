// The month bar of the book views: a frame of month buttons (from a first month to December), each
// showing its month when pressed; the month shown is framed in colour, a date range frames none. Also
// what the views share about their period: a month of the accounting year or two days.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/ui/Geometry.h"
#include "podstawy/documents/Ewidencje.h"

namespace platform {
class Control;
class PROSTYPRZYCISK;
class RAMKA;
}  // namespace platform

namespace ksiegi {

class PasekMiesiecy {
 public:
  static constexpr long long kKolorWybranego = 28801587;  // RGB 51, 122, 183

  // The bar in the drawing area; pressing a month's button calls wybor with that month.
  PasekMiesiecy(platform::Control& obszar, int pierwszy, const std::function<void(int)>& wybor);
  // The months 1 to ostatni, a quarter settled quarterly (kwartalnie) as one button "Kwartał I" ... in
  // its first month's place, pressing it calls wybor with that month.
  PasekMiesiecy(platform::Control& obszar, int ostatni, const std::array<bool, 4>& kwartalnie,
                const std::function<void(int)>& wybor);
  // Frames the button of the month (a month number); any other filter frames none.
  void zaznacz(const platform::Value& filtr);
  // Centred at the top edge of the area, odGory below it.
  void wysrodkuj(platform::Size obszar, int odGory);
  platform::RAMKA& ramka() const { return *ramka_; }
  // Entry i - 1 the i-th button of the bar; entries beyond the bar's buttons are empty.
  const std::array<platform::PROSTYPRZYCISK*, 12>& przyciski() const { return przyciski_; }
  // The button of the month (of a quarter: of its first month); none for a month no button starts.
  platform::PROSTYPRZYCISK* przycisk(int miesiac) const;

  // The first and last day of a period filter: a month of the accounting year or an array of two
  // days; nothing for any other value.
  static std::optional<std::pair<platform::Date, platform::Date>> dni(const platform::Value& filtr);
  // The two days of a range as the views write them ("15.03.2024 - 20.05.2024"); "" for no range.
  static std::string zakres(const platform::Value& filtr);
  // The view's title for the period: "<prefix> na marzec" or "<prefix> na 15.03.2024 - 20.05.2024",
  // with the shown sub-register in square brackets when the company keeps several.
  static std::string tytul(const std::string& prefix, const platform::Value& filtr,
                           const podstawy::SelektorEwidencji& ewidencja);

 private:
  // Buttons {month, caption} left to right, the frame sized to them.
  void utworz(platform::Control& obszar, const std::vector<std::pair<int, std::string>>& przyciski,
              const std::function<void(int)>& wybor);
  platform::RAMKA* ramka_ = nullptr;
  std::array<platform::PROSTYPRZYCISK*, 12> przyciski_{};
};

}  // namespace ksiegi
