// The company settings (the host's oUstawieniaFirmy: ZAMK_DATA, DW_PREFIKS, DUPL_NUM ...), kept in memory
// as the company was opened and, when the company's store is attached, written through to it and read
// from it again on demand (a setting another process of the company has changed since). The program
// names a setting by its declared key (platform/services/KluczeUstawienFirmy.h); a name known only at
// run time (a row of the store) goes through the ...PoNazwie calls.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Value.h"
#include "platform/services/UstawienieFirmy.h"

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
  template <class T>
  Value pobierz(const UstawienieFirmy<T>& u) const {
    return pobierzPoNazwie(u.nazwa());
  }
  // The value stored now, which another process may have changed; without a store, pobierz.
  template <class T>
  Value aktualna(const UstawienieFirmy<T>& u) const {
    return aktualnaPoNazwie(u.nazwa());
  }
  template <class T>
  bool ustawione(const UstawienieFirmy<T>& u) const {
    return !pobierz(u).isEmpty();
  }
  // In memory only: the company's store keeps what it had. Nothing: as if never stored.
  template <class T>
  void ustaw(const UstawienieFirmy<T>& u, std::type_identity_t<std::optional<T>> wartosc) {
    ustawPoNazwie(u.nazwa(), wartosc ? Value(std::move(*wartosc)) : Value());
  }
  // Stores the value for the company (when a store is attached) and then in memory: a failed write
  // throws and changes neither. Nothing: the stored value removed.
  template <class T>
  void zapisz(const UstawienieFirmy<T>& u, std::type_identity_t<std::optional<T>> wartosc) {
    zapiszPoNazwie(u.nazwa(), wartosc ? Value(std::move(*wartosc)) : Value());
  }

  Value pobierzPoNazwie(std::string_view nazwa) const;
  Value aktualnaPoNazwie(std::string_view nazwa) const;
  void ustawPoNazwie(std::string_view nazwa, Value wartosc);
  void zapiszPoNazwie(std::string_view nazwa, Value wartosc);

 private:
  std::map<std::string, Value, std::less<>> wartosci_;
  std::shared_ptr<Magazyn> magazyn_;
};

}  // namespace platform
