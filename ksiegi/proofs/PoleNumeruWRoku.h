// The compound number field of documents numbered within a year and month (internal proofs, accounting
// notes): the number, under monthly numbering the month, the year (never editable) and a button whose
// menu puts the first free or the next free number in. Its value is {year, month, number}, the month 0
// under yearly numbering; the shape is fixed when the field is made, by the numbering at that moment.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/Block.h"
#include "platform/ui/XbpStaticScalable.h"

namespace platform {
class POLELICZBY;
class POLETEKSTOWE;
class POLEWYBIORCZE;
class PRZYCISKPOLA;
}  // namespace platform

namespace ksiegi {

class PoleNumeruWRoku : public platform::XbpStaticScalable {
 public:
  // A free number of (year, month); none leaves the number as it is.
  using Numeracja = std::function<std::optional<int>(int rok, int miesiac)>;

  PoleNumeruWRoku(platform::Control& parent, platform::Point position, std::optional<platform::Size> size,
                  bool zMiesiacem, Numeracja pierwszy, Numeracja kolejny);

  // {year, month, number}; without one the accounting year and the MIESIAC and NUMER of the selected
  // area's row. Under yearly numbering the month given is dropped.
  void ustawDana(const std::optional<std::array<int, 3>>& dana = {});
  std::array<int, 3> pobierzDana() const { return {rok(), miesiac(), numer()}; }
  platform::Value PobierzDana() const override;
  void UstawDana(const platform::Value& value) override;

  // The number's leading digits, 0 for none; given a number, shown first.
  int numer(int nowy);
  int numer() const;
  // 0 without a month sub-field, which ignores a month given.
  int miesiac(int nowy);
  int miesiac() const;
  int rok() const;
  bool brakWartosci() const { return false; }

  // The sub-fields' change actions get the previous and the current value as numbers. The month's is
  // one place: an action given after create replaces the renumbering create set.
  void bZmianaNumeru(std::function<void(int, int)> akcja);
  void bZmianaMiesiaca(std::function<void(int, int)> akcja);

  // Another year shown, and the number that year's next free one.
  PoleNumeruWRoku& ustawRok(int rok);
  PoleNumeruWRoku& pierwszyWolny();
  PoleNumeruWRoku& kolejnyWolny();
  void menu();
  // The month stays as it is on enable: only the number and the button come back.
  PoleNumeruWRoku& wlacz();
  void wylacz();
  bool numerWlaczony() const;
  void setInputFocus() override;

  platform::POLEWYBIORCZE& poleNumeru() const { return *numer_; }
  platform::POLELICZBY* poleMiesiaca() const { return miesiac_; }
  platform::POLETEKSTOWE& poleRoku() const { return *rok_; }
  platform::PRZYCISKPOLA* przycisk() const { return przycisk_; }

  platform::Block bPierwszyWolny;
  platform::Block bKolejnyWolny;

 protected:
  void onCreate() override;

 private:
  Numeracja pierwszy_;
  Numeracja kolejny_;
  platform::POLEWYBIORCZE* numer_;
  platform::POLELICZBY* miesiac_ = nullptr;
  platform::POLETEKSTOWE* rok_;
  platform::PRZYCISKPOLA* przycisk_ = nullptr;
};

}  // namespace ksiegi
