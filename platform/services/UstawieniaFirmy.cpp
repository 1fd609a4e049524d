// Company settings by name.
#include "platform/services/UstawieniaFirmy.h"

#include "platform/core/Text.h"

namespace platform {

Value UstawieniaFirmy::pobierzPoNazwie(std::string_view nazwa) const {
  auto it = wartosci_.find(Upper(nazwa));
  return it == wartosci_.end() ? Value() : it->second;
}

Value UstawieniaFirmy::aktualnaPoNazwie(std::string_view nazwa) const {
  if (!magazyn_) return pobierzPoNazwie(nazwa);
  return magazyn_->odczytaj(nazwa).value_or(Value());
}

void UstawieniaFirmy::ustawPoNazwie(std::string_view nazwa, Value wartosc) {
  wartosci_[Upper(nazwa)] = std::move(wartosc);
}

void UstawieniaFirmy::zapiszPoNazwie(std::string_view nazwa, Value wartosc) {
  if (magazyn_) magazyn_->zapisz(nazwa, wartosc);
  ustawPoNazwie(nazwa, std::move(wartosc));
}

}  // namespace platform
