// The additional VAT marks of a document (GTU_01 to GTU_13, the procedure marks, TP, ZLY_DLUG, KAS_VAT):
// the entry form's field 51, one logical column of the row per mark. Its value is the marks switched
// on, as their names joined by commas in the order of the row's columns. A plain stand-in of the
// catalogue library's marks button, over the members the editor uses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Column.h"
#include "platform/ui/Field.h"

namespace ksiegi {

class OznaczeniaDodatkoweVat : public platform::Field {
 public:
  OznaczeniaDodatkoweVat(platform::Control& rodzic, platform::Point polozenie,
                         std::optional<platform::Size> rozmiar);
  std::string className() const override { return "PRZYCISKOZNACZENDODATKOWYCHVAT"; }

  static const std::vector<std::string>& nazwy();  // the marks, in the order of the row's columns

  void wczytaj();         // from the mark columns of the current row (a missing KAS_VAT counts as off)
  void zapisz() const;    // every mark column of the current (writable) row that the row has
  bool saZmiany() const;  // the row's marks differ from the field's
  void wyczysc();
  void ustawDana(std::string_view znak, bool wlaczony);
  bool pobierzDana(std::string_view znak) const;
  // A mark the code names is named by its column handle, so a misspelling fails the build.
  void ustawDana(const platform::Column& znak, bool wlaczony) { ustawDana(znak.name(), wlaczony); }
  bool pobierzDana(const platform::Column& znak) const { return pobierzDana(znak.name()); }
  std::vector<std::string> wlaczone() const;
  // What the editor tells the marks of the document: its transaction type and the JPK sides it
  // enters; the marks themselves stay as they are.
  void ustawTypTransakcji(int typ) { nTypTransakcji = typ; }
  void ustawWidocznosc() {}
  int nTypTransakcji = 0;
  bool lSprzedaz = true;
  bool lZakup = true;

 protected:
  platform::Value convert(const platform::Value& value) const override;
  platform::Value parse(std::string_view text) const override;
};

}  // namespace ksiegi
