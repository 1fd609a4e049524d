// The owner chooser over WSPOLNIK.
#include "platform/payroll/POLEWSPOLNIKA.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WSPOLNIK.h"

namespace platform {

// Fills a drop-down list with the owners and keeps their record numbers in a vector of the same
// order. The base class holds a 1-based position, and the two value overrides translate between
// that position and the record number.
POLEWSPOLNIKA::POLEWSPOLNIKA(Control& parent, Point position, std::optional<Size> size, std::string formularz)
    : PoleZwijane(&parent, position, size), formularz_(std::move(formularz)) {}

void POLEWSPOLNIKA::onCreate() {
  clear();
  rekordy_.clear();
  KontekstZbioru tabela;
  if (!tabela.otworz("WSPOLNIK", 1, 0)) return;
  for (; !Eof(); Skip(1)) {
    addItem(AllTrim(FieldC(kolumny::WSPOLNIK::NAZWISKO)) + " " + AllTrim(FieldC(kolumny::WSPOLNIK::IMIE)));
    rekordy_.push_back(platform::RecNo());
  }
  // The base value is a position, so 1 preselects the first owner.
  if (!rekordy_.empty()) value_ = Decimal(1);
}

Value POLEWSPOLNIKA::PobierzDana() const {
  const int p = position();
  return Decimal(p >= 1 && p <= static_cast<int>(rekordy_.size()) ? rekordy_[p - 1] : 0);
}

void POLEWSPOLNIKA::UstawDana(const Value& rekord) {
  // A number found in no entry leaves the choice unchanged.
  for (size_t i = 0; i < rekordy_.size(); ++i) {
    if (rekordy_[i] == rekord.toInt()) {
      PoleZwijane::UstawDana(Decimal(static_cast<long long>(i + 1)));
      return;
    }
  }
}

}  // namespace platform
