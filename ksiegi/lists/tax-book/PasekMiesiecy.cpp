// The month bar of the book views and their period.
#include "ksiegi/lists/tax-book/PasekMiesiecy.h"

#include <utility>

#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/services/HostContext.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/RAMKA.h"

namespace ksiegi {

using platform::Point;
using platform::Size;
using platform::Value;

// Builds a row of month or quarter buttons and turns a period filter into days and captions. Both
// constructors only collect pairs of month number and caption; utworz makes the buttons from them
// and keeps each month in cargo, by which przycisk and zaznacz find a button again. The static
// functions need no bar: zakres and the views rest on dni to tell whether a filter is a period at
// all.
PasekMiesiecy::PasekMiesiecy(platform::Control& obszar, int pierwszy, const std::function<void(int)>& wybor) {
  std::vector<std::pair<int, std::string>> przyciski;
  for (int m = pierwszy; m <= 12; ++m) przyciski.emplace_back(m, platform::MiesiacE(m));
  utworz(obszar, przyciski, wybor);
}

PasekMiesiecy::PasekMiesiecy(platform::Control& obszar, int ostatni, const std::array<bool, 4>& kwartalnie,
                             const std::function<void(int)>& wybor) {
  std::vector<std::pair<int, std::string>> przyciski;
  // For q = 2 pierwszy is 4: with kwartalnie[1] set the bar gets one button carrying 4, otherwise
  // three carrying 4, 5 and 6.
  for (int q = 1; 3 * q <= ostatni; ++q) {
    const int pierwszy = 3 * q - 2;
    if (kwartalnie[static_cast<size_t>(q - 1)]) {
      przyciski.emplace_back(pierwszy, "Kwartał " + platform::Liczby_Rzymskie(q));
    } else {
      for (int m = pierwszy; m <= 3 * q; ++m) przyciski.emplace_back(m, platform::MiesiacE(m));
    }
  }
  utworz(obszar, przyciski, wybor);
}

void PasekMiesiecy::utworz(platform::Control& obszar,
                           const std::vector<std::pair<int, std::string>>& przyciski,
                           const std::function<void(int)>& wybor) {
  const int ile = static_cast<int>(przyciski.size());
  // The 14 extra leave a margin of 7 on both sides; twelve buttons make a frame 770 wide.
  ramka_ = &obszar.add<platform::RAMKA>(Point{}, Size{63 * ile + 14, 40});
  for (int i = 1; i <= ile; ++i) {
    const auto& [miesiac, napis] = przyciski[static_cast<size_t>(i - 1)];
    auto& b = ramka_->add<platform::PROSTYPRZYCISK>(Point{7 + 63 * (i - 1), 10}, Size{63, 25}, napis);
    b.cargo = miesiac;
    // The month and the callback are captured by value, because the pairs and the constructor's
    // arguments are gone when the button is pressed.
    b.activate = [wybor, m = miesiac] { wybor(m); };
    b.create(195);
    // At most twelve pairs may come in, as przyciski_ has twelve entries; a bar starting from
    // month 1 or later keeps to that.
    przyciski_[static_cast<size_t>(i - 1)] = &b;
  }
  ramka_->create();
}

platform::PROSTYPRZYCISK* PasekMiesiecy::przycisk(int miesiac) const {
  for (platform::PROSTYPRZYCISK* b : przyciski_) {
    if (b && b->cargo.toInt() == miesiac) return b;
  }
  return nullptr;
}

void PasekMiesiecy::zaznacz(const Value& filtr) {
  for (platform::PROSTYPRZYCISK* b : przyciski_) {
    if (!b) continue;
    // The type is tested first, so a date range goes to the other branch and clears every button.
    if (filtr.isNumber() && b->cargo.toInt() == filtr.toInt()) {
      b->UstawKolorRamki(kKolorWybranego);
    } else {
      b->UstawKolorRamki();
    }
  }
}

void PasekMiesiecy::wysrodkuj(Size obszar, int odGory) {
  const Size s = ramka_->currentSize();
  // Positions count from the bottom edge, so the distance from the top is taken off the height.
  ramka_->setPos(Point{obszar.width / 2 - s.width / 2, obszar.height - s.height - odGory});
}

std::optional<std::pair<platform::Date, platform::Date>> PasekMiesiecy::dni(const Value& filtr) {
  const int rok = platform::host().RokKsiegowy;
  if (filtr.isNumber() && filtr.toInt() >= 1 && filtr.toInt() <= 12) {
    const int m = static_cast<int>(filtr.toInt());
    return std::pair(platform::PierwszyDzienMiesiaca(rok, m), platform::OstatniDzienMiesiaca(rok, m));
  }
  if (filtr.isArray() && filtr.asArray().size() == 2 && filtr.asArray()[0].isDate() &&
      filtr.asArray()[1].isDate()) {
    return std::pair(filtr.asArray()[0].asDate(), filtr.asArray()[1].asDate());
  }
  return std::nullopt;
}

std::string PasekMiesiecy::zakres(const Value& filtr) {
  // A month must leave here, since dni would also turn it into two days and a range would be
  // written for it.
  if (filtr.isNumber()) return {};
  const auto d = dni(filtr);
  if (!d) return {};
  return platform::FormatujDate(d->first, "DD.MM.RRRR") + " - " +
         platform::FormatujDate(d->second, "DD.MM.RRRR");
}

std::string PasekMiesiecy::tytul(const std::string& prefix, const Value& filtr,
                                 const podstawy::SelektorEwidencji& ewidencja) {
  std::string t = prefix + " na ";
  if (filtr.isNumber()) {
    t += platform::Lower(platform::MiesiacE(static_cast<int>(filtr.toInt())));
  } else {
    t += zakres(filtr);
  }
  return PlanDokumentuZaksiegowanego::zEwidencja(std::move(t), ewidencja);
}

}  // namespace ksiegi
