// The side browser of the send list: the lines of the document under the list's cursor (goods, quantity,
// unit, price, VAT rate), read in one query each time the cursor moves to another document.
#pragma once

#include <string>

#include "platform/ui/Przegladarka.h"

namespace dorv {

class PrzegladarkaDokumentow : public platform::Przegladarka {
 public:
  PrzegladarkaDokumentow(Control& parent, platform::Point position, std::optional<platform::Size> size = {});
  std::string className() const override { return "PRZEGLADARKADOKUMENTOW"; }

  // Shows the lines of the document of this key; none for a key of no document.
  void aktualizuj(int rok, const std::string& symbol, int miesiac, long long numer);
};

}  // namespace dorv
