// The editable item lists of the documents' editors (an internal proof, an accounting note, a trip):
// one edit cell at a time lies over the marked cell and writes back into aArray, and the list ends with
// one blank row in which a new item is typed. Delete removes the current row, never that blank one;
// Insert goes to it. Lista is the list it edits (platform::Przegladarka, or a read-only list of the
// same rows).
#pragma once

#include "platform/ui/Block.h"
#include "platform/ui/Control.h"

namespace ksiegi {

template <class Lista>
class PrzegladarkaEdytowalna : public Lista {
 public:
  static constexpr int kUsun = 65582;   // Delete
  static constexpr int kWstaw = 65581;  // Insert

  using Lista::Lista;

  // Opens the cell over the current row's cell of column colPos; false for a column it has none for.
  virtual bool oznacz() = 0;
  void setInputFocus() override {
    oznacz();
    if (oXbp_ && oXbp_->isEnabled()) oXbp_->setInputFocus();
  }
  platform::Control* komorka() const { return oXbp_; }
  platform::Block poZmianie;  // the owner's: a cell wrote back, or a row was deleted

 protected:
  void zamknijKomorke() {
    if (!oXbp_) return;
    this->usun(*oXbp_);
    oXbp_ = nullptr;
  }
  // Delete: the current row, unless it is the blank last one.
  void usunWiersz() {
    if (this->nPos < 1 || this->nPos >= static_cast<int>(this->aArray.size())) return;
    zamknijKomorke();
    this->aArray.erase(this->aArray.begin() + (this->nPos - 1));
    this->refreshAll();
    if (poZmianie) poZmianie();
  }
  // Insert: the blank last row, at its cell of column kolumna.
  void wstawWiersz(int kolumna) {
    this->goBottom();
    this->colPos = kolumna;
    oznacz();
  }

  platform::Control* oXbp_ = nullptr;  // the cell over the marked cell, set by oznacz
};

}  // namespace ksiegi
