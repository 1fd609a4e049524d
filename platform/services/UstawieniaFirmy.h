// The company settings read by name (the host's oUstawieniaFirmy: ZAMK_DATA, DW_PREFIKS, DUPL_NUM ...),
// kept in memory as the company was opened and, when the company's store is attached, written through
// to it and read from it again on demand (a setting another process of the company has changed since).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace platform {

// A setting never stored reads as NIL, which every caller treats as "not set" (Value::isEmpty).
// Names are compared in upper case.
class UstawieniaFirmy {
 public:
  // Where the company keeps its settings beyond the process (the table USTAW, see
  // platform/data/DaneFirmy.h). Failures throw with a Polish message.
  class Magazyn {
   public:
    virtual ~Magazyn() = default;
    virtual std::optional<Value> odczytaj(std::string_view nazwa) = 0;  // nothing: never stored
    virtual void zapisz(std::string_view nazwa, const Value& wartosc) = 0;
  };

  UstawieniaFirmy() = default;
  explicit UstawieniaFirmy(std::shared_ptr<Magazyn> magazyn) : magazyn_(std::move(magazyn)) {}

  // The value as the company was opened with it (or as this process last stored or refreshed it).
  Value pobierz(std::string_view nazwa) const;
  // The value stored now, which another process may have changed; without a store, pobierz.
  Value aktualna(std::string_view nazwa) const;
  // In memory only: the company's store keeps what it had.
  void ustaw(std::string_view nazwa, Value wartosc);
  // Stores the value for the company (when a store is attached) and then in memory: a failed write
  // throws and changes neither.
  void zapisz(std::string_view nazwa, Value wartosc);
  bool ustawione(std::string_view nazwa) const { return !pobierz(nazwa).isEmpty(); }

 private:
  std::map<std::string, Value, std::less<>> wartosci_;
  std::shared_ptr<Magazyn> magazyn_;
};

}  // namespace platform
