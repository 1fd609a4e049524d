// What the catalogue windows share: a list of a catalogue table with its editor, the buttons a
// bookkeeper expects (new, edit, delete, and a choice when a field asked for an entry), and the check
// of a Polish NIP that the company's and the contractors' forms make.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Plan.h"

namespace platform {
class Column;
}

namespace podstawy {

class KatalogOkno : public platform::Plan {
 public:
  // A field that asked for an entry gets its code when the user chooses one (Enter, a double click or
  // "Wybierz"), and the window closes.
  using Wybor = std::function<void(const platform::Value& kod)>;

 protected:
  // The list of the query's rows, ordered by the key column; the columns are added by the subclass
  // before `zakoncz` lays out the buttons and shows the window.
  bool zacznij(const std::string& title, const std::string& tabela, const std::string& zapytanie,
               const platform::Column& klucz, Wybor wybor);
  void zakoncz();
  const platform::Column* klucz_ = nullptr;
  Wybor wybor_;

 private:
  void usun();
};

// "" when the text is empty or a Polish NIP with a right check digit (separators and "PL" allowed),
// else the Polish reason.
std::string SprawdzNIP(const std::string& nip);

}  // namespace podstawy
