// The VAT settings field of the entry editor (its field 26): the dates and VAT months of the document's
// sales side and purchase side, the bad-debt date and the deduction settings, shown by the sides the
// document has; the date rules that pull the VAT months along, and the check of different VAT months
// before 2017.
#pragma once

#include <optional>

#include "ksiegi/entry/UstawieniaVat.h"

namespace ksiegi {

// The bad-debt date is read and stored only where it is kept: a sales-register document with the
// bad-debt mark; elsewhere it is neither offered nor loaded.
class PoleUstawienVat : public UstawieniaVat {
 public:
  PoleUstawienVat(platform::Control& rodzic, platform::Point polozenie, platform::Size rozmiar);

  void ustawDateDoZlegoDlugu(const platform::Date& d) override;
  platform::Date pobierzDateDoZlegoDlugu() const override;
  bool waliduj() override;
  // The bad-debt date is offered by the register and the mark.
  void ustawWidocznosc() override;

  // The date rules (a user's change of each input).
  void zmianaDatySprzedazy();
  void zmianaDatyObowiazkuPodatkowego();
  void zmianaDatyOtrzymania();

 private:
  bool zlyDlugPrzechowywany() const;  // the bad-debt date is kept: sales register and the mark
  bool zlyDlug() const { return bZlyDlug && bZlyDlug(); }
  std::optional<bool> ostatniZlyDlug_;
};

}  // namespace ksiegi
