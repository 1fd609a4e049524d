// The option-page base: a page of the options window, the parent of the fields it creates. The
// window sends tworzPola, then wczytaj; on OK poprawnie and, when it answers true, zapisz. A zapisz
// that could not store the values (another user holds the record, a file cannot be written) tells the
// user and answers false: the window stays open with the values the user gave.
#pragma once

#include <string>

#include "platform/ui/Control.h"

namespace platform {

class Napis;

class OpcjeCustom : public Control {
 public:
  explicit OpcjeCustom(Control& parent);
  std::string className() const override { return "OpcjeCustom"; }

  // Creates the page's rows from nY downward, lowering nY by 30 after each row.
  virtual void tworzPola(int& nY) = 0;
  virtual void wczytaj() = 0;
  virtual bool poprawnie() { return true; }
  virtual bool zapisz() = 0;
  // The settings domain: "USTAW" or "FIRMA".
  virtual std::string scope() const = 0;

  // A section heading in the row at nY (the page lowers nY by 30 after it).
  Napis& header(int nY, std::string title);
};

}  // namespace platform
