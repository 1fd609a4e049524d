// The button of a document's additional VAT marks (GTU_01 to GTU_13 and the procedure marks): each mark is
// a logical column of the document row. The button shows the marks set, reads them from the current row
// (wczytaj) and writes them into it (zapisz, the row locked by the caller); a press opens the marks to
// tick. Its content as text is the set marks joined by ",".
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/ui/Button.h"

namespace platform {

class PRZYCISKOZNACZENDODATKOWYCHVAT : public Button {
 public:
  PRZYCISKOZNACZENDODATKOWYCHVAT(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "PRZYCISKOZNACZENDODATKOWYCHVAT"; }

  // Every mark, in the order the windows list them.
  static const std::vector<std::string>& znaneTagiPola();

  void wczytaj();       // the marks set in the current row of the selected work area
  void zapisz() const;  // every mark the table has, written into the current row: set or cleared
  std::string pobierzZawartosc() const;
  void ustawZawartosc(const std::string& tekst);  // unknown tags are left out
  const std::set<std::string>& zaznaczone() const { return zaznaczone_; }
  Value PobierzDana() const override { return pobierzZawartosc(); }
  void UstawDana(const Value& value) override { ustawZawartosc(value.toText()); }
  bool lWszystkieOpcje = false;  // offered whatever the document's side (a filter's button)

 private:
  void wybierz();  // the window of ticks
  void pokaz();    // the caption: the marks set, or "Brak oznaczeń"
  std::set<std::string> zaznaczone_;
};

}  // namespace platform
