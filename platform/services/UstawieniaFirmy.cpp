// Company settings by name.
#include "platform/services/UstawieniaFirmy.h"

#include "platform/core/Text.h"

namespace platform {

Value UstawieniaFirmy::pobierz(std::string_view nazwa) const {
  auto it = wartosci_.find(Upper(nazwa));
  return it == wartosci_.end() ? Value() : it->second;
}

void UstawieniaFirmy::ustaw(std::string_view nazwa, Value wartosc) {
  wartosci_[Upper(nazwa)] = std::move(wartosc);
}

}  // namespace platform
