// The transaction-type field: a drop-down of the transaction types (TYP_FAKT) named for the side of the
// VAT register it is told (ustawRodzajRejestru), its value the type's code. The names come from one
// list, which typTransakcji answers from as well.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/PoleZwijane.h"

namespace platform {

class PoleTypuTransakcji : public PoleZwijane {
 public:
  PoleTypuTransakcji(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "PoleTypuTransakcji"; }

  // Offers every type under its name for that register: 1 the sales side, 2 and more the purchase
  // side, 0 or none the names of both sides. The chosen code is kept.
  void ustawRodzajRejestru(int rejestr);
  int rodzajRejestru() const { return rejestr_; }

  // The name of the code, for the register's side as above; "" for a code past the last one (or below
  // 0), so that codes counted up from 0 end at the first empty name.
  static std::string typTransakcji(int kod, std::optional<int> rejestr = {});
  static int ostatniKod();
  // The codes of the corrections of input VAT for unpaid purchases (art. 89b ust. 1) and after their
  // payment (art. 89b ust. 4).
  static int korektaPodatkuNaliczonegoArt89bUst1() { return 17; }
  static int korektaPodatkuNaliczonegoArt89bUst4() { return 18; }
  // The code of distance sales of imported goods (IOSS).
  static int sprzedazNaOdlegloscTowarowImportowanych() { return 22; }

  // The service-name input the field shows beside its type: shown and open for typing while the type
  // chosen is one of services (nazwaUslugi), hidden and closed otherwise; its text stays either way.
  Field* oNazwaUsl = nullptr;
  static bool nazwaUslugi(int kod);
  // The field's own reaction to a type chosen or set: the service-name input follows it.
  void zmianaTypuTransakcji();
  void UstawDana(const Value& value) override;

 private:
  int rejestr_ = 0;
};

}  // namespace platform
