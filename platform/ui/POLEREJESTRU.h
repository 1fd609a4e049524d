// The VAT-register field: a drop-down of the registers, its value the register number (1 the sales
// register, 2 to 7 the purchase registers, by the activities a purchase serves; 0 no register).
#pragma once

#include <functional>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/PoleZwijane.h"

namespace platform {

class POLEREJESTRU : public PoleZwijane {
 public:
  // lBezRejestru: the list also offers 0, no register.
  POLEREJESTRU(Control& parent, Point position, std::optional<Size> size = {}, bool lBezRejestru = false);
  std::string className() const override { return "POLEREJESTRU"; }

  // The register's description ("Brak rejestru" for 0); "" for a number that is no register.
  static std::string opis(int rejestr);

  // What the form tells the field of its document, each asked when the field needs it: the book column
  // or lump-sum rate code, the lump sum, the symbol of the stock document it was made from (NIL for
  // any other), whether the account is a vehicle account and the register the account gives, and
  // whether the register may be changed.
  std::function<int()> bKsiega;
  std::function<bool()> bRyczalt;
  std::function<Value()> bSymbol;
  std::function<bool()> bSamochod;
  std::function<int()> bRejestr;
  std::function<bool()> bMoznaZmienicRodzajRejestru;
  // Takes the lock again: the user may pick a register only while bMoznaZmienicRodzajRejestru answers
  // true (always without it); the register chosen stays.
  void odswiez();
  // What a purchase of the register serves: taxed activities only (2, 5), taxed and exempt ones (3, 6),
  // exempt ones only (4, 7). Every other register answers false to all three.
  static bool dostawaTowarowIUslug(int rejestr) { return rejestr == 1; }  // the sales register
  static bool nabycieZwiazaneZCzynnosciamiOpodatkowanymi(int rejestr) { return rejestr == 2 || rejestr == 5; }
  static bool nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(int rejestr) {
    return rejestr == 3 || rejestr == 6;
  }
  static bool nabycieZwiazaneZCzynnosciamiZwolnionymi(int rejestr) { return rejestr == 4 || rejestr == 7; }

  // The choices of a list filter: every VAT register, every purchase register, then each register and
  // "Brak rejestru" (the field then offers these).
  static constexpr int kWszystkieRejestry = 100;
  static constexpr int kWszystkieZakupy = 101;
  void dlaFiltru();
  // The condition a filter choice puts on REJESTR: an expression of the record filter, or with sql the
  // server's condition.
  static std::string filtr(int wybor, bool sql = false);
  static std::string opisFiltru(int wybor);
  // Purchases of fixed assets (2 to 4) and of other goods and services (5 to 7).
  static bool nabycieSrodkowTrwalych(int rejestr) { return rejestr >= 2 && rejestr <= 4; }
  static bool nabycieTowarowIUslugPozostalych(int rejestr) { return rejestr >= 5 && rejestr <= 7; }
};

}  // namespace platform
