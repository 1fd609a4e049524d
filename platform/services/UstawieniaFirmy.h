// The company settings read by name (the host's oUstawieniaFirmy: ZAMK_DATA, DW_PREFIKS, DUPL_NUM ...).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace platform {

// A setting never stored reads as NIL, which every caller treats as "not set" (Value::isEmpty).
// Names are compared in upper case.
class UstawieniaFirmy {
 public:
  Value pobierz(std::string_view nazwa) const;
  void ustaw(std::string_view nazwa, Value wartosc);
  bool ustawione(std::string_view nazwa) const { return !pobierz(nazwa).isEmpty(); }

 private:
  std::map<std::string, Value, std::less<>> wartosci_;
};

}  // namespace platform
