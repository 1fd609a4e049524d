// The search window of the list windows: a text looked for in one of the fields offered, from the row
// after the browser's current one to the end, then from the top; the row found becomes the current one.
// Letter case is ignored and the text is a plain piece of the field (no wildcards).
#pragma once

#include <string>
#include <vector>

#include "platform/data/Column.h"
#include "platform/ui/OknoModalne.h"

namespace platform {

class POLETEKSTOWE;
class PROSTAPRZEGLADARKA;
class PoleZwijane;

class OKNOSZUKANIA : public OknoModalne {
 public:
  // The fields and the labels the user chooses among; the work area and browser searched.
  OKNOSZUKANIA(std::vector<const Column*> pola, std::vector<std::string> opisy, int obszar,
               PROSTAPRZEGLADARKA& przegladarka, Window* owner = nullptr);
  std::string className() const override { return "OKNOSZUKANIA"; }

  // Searches on from the current row; false (after telling the user) when no row holds the text.
  bool szukaj();

 private:
  std::vector<const Column*> pola_;
  int obszar_;
  PROSTAPRZEGLADARKA& przegladarka_;
  PoleZwijane* pole_ = nullptr;
  POLETEKSTOWE* tekst_ = nullptr;
};

}  // namespace platform
