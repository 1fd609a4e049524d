// The picker over a table: a field that shows the chosen row's first column and opens a browser over
// the table to choose a row from, and where the window's code allows it to add, edit or delete rows.
// The window's code names the table (`plik`), its columns (`pola`; the first is the field's value), the
// browser's headings and widths (`opis`, `dlugosc`), the columns it shows (`aBrowsable`, all when empty)
// and the values `Rekord` holds until a row is chosen; `Rekord` then holds the chosen row's values, one
// per column of `pola`. A value typed or given by the program that the table lacks is refused (typed)
// or leaves `Rekord` at its first values (given).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/CatalogueField.h"

namespace platform {

class PROSTAPRZEGLADARKA;

class PolePrzegladarki : public CatalogueField {
 public:
  PolePrzegladarki(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "PolePrzegladarki"; }

  std::string plik;
  std::vector<std::string> pola;
  std::vector<std::string> opis;
  std::vector<int> dlugosc;
  Array Rekord;
  std::vector<bool> aBrowsable;
  // The browser's commands, run with the table's area selected on the cursor's row ("Nowy" on it as
  // well); the browser lists the table again after each.
  Block bNowy;
  Block bEdytuj;
  Block bUsun;
  PROSTAPRZEGLADARKA* Przegladarka = nullptr;  // the open browser's; nullptr while it is closed

  void UstawDana(const Value& value) override;

 protected:
  Value parse(std::string_view text) const override;
  void changedByUser(const Value& previous, const Value& current) override;

 private:
  friend class WyborPolaPrzegladarki;
  void otworz();
  void wybierz(const Value& code);  // the browser's choice
  // The row whose first column holds the code, as Rekord holds it; nullopt when the table has none.
  std::optional<Array> wiersz(const Value& code) const;
  void ustawRekord(const Value& code);
  Array poczatkowy_;  // Rekord as the window's code gave it, kept from the first choice on
  bool zapamietany_ = false;
};

}  // namespace platform
