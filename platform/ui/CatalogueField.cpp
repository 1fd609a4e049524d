// The catalogue field base.
#include "platform/ui/CatalogueField.h"

#include <optional>
#include <ostream>

#include "platform/core/Text.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/Katalogi.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/UiError.h"

namespace platform {

CatalogueField::CatalogueField(Control& parent, Point position, std::optional<Size> size,
                               std::string catalogue, Kind kind)
    : Field(&parent, position, size), catalogue_(std::move(catalogue)), kind_(kind) {
  // Virtual calls do not reach derived classes from a constructor, so convert is named with its
  // class. It turns the empty Value into the kind's blank, and chosen_ starts equal to it, so
  // leaving an untouched field announces no entry.
  value_ = CatalogueField::convert(Value());
  chosen_ = value_;
}

Value CatalogueField::convert(const Value& value) const {
  if (kind_ == Kind::Number) return value.toNumber();
  return RTrim(value.toText());
}

Value CatalogueField::parse(std::string_view text) const {
  Value code;
  if (kind_ == Kind::Text) {
    code = RTrim(text);
  } else {
    const std::string trimmed = AllTrim(text);
    // Blank text becomes 0, which counts below as no entry, instead of being refused as a bad
    // number.
    auto number = trimmed.empty() ? std::optional<Decimal>(Decimal()) : Decimal::tryParse(trimmed);
    if (!number) throw UiError("„" + Shortened(trimmed) + "” nie jest numerem z katalogu " + catalogue_);
    code = *number;
  }
  // Nothing typed chooses no entry; a code typed into a form that saves it must be one of the
  // catalogue's (a filter's or a question's value may name what the catalogue no longer has).
  const bool empty = kind_ == Kind::Text ? code.asText().empty() : code.asNumber().sign() == 0;
  const bool zapisywane = dynamic_cast<const OknoEdycji*>(window()) != nullptr;
  if (const Katalog* k = ZnajdzKatalog(catalogue_); k && k->sprawdz && !empty && zapisywane) {
    // A throw here comes before Field::type touches the focus or the value, so a refused code
    // leaves both as they were.
    const std::string powod = k->sprawdz(code);
    if (!powod.empty()) throw UiError(powod);
  }
  return code;
}

bool CatalogueField::przyjmij(const Value& code) const {
  if (filtr.empty() || !sprawdzFiltr || code.isEmpty()) return true;
  const std::string powod = sprawdzFiltr(code);
  if (powod.empty()) return true;
  Niepowodzenie(powod);
  return false;
}

void CatalogueField::pick(const Value& code) {
  requireOperable();
  if (!przyjmij(convert(code))) return;
  setByUser(convert(code));
  // chosen_ is set before the block runs, so leaving the field later with the same code does not
  // run itemSelected again.
  chosen_ = value_;
  if (itemSelected) itemSelected();
}

void CatalogueField::type(std::string_view text) { Field::type(text); }

void CatalogueField::otworzListe() {
  requireOperable();
  setInputFocus();
  // The field's own list takes precedence; the catalogue's shared one is used only when none is
  // set here.
  if (lista) {
    lista();
  } else if (const Katalog* k = ZnajdzKatalog(catalogue_); k && k->lista) {
    k->lista(*this);
  }
}

void CatalogueField::changedByUser(const Value& previous, const Value& current) {
  if (!przyjmij(current)) {
    value_ = previous;
    return;
  }
  Field::changedByUser(previous, current);
  // value_ is compared rather than current, because the change block that has just run may have
  // set another value. A code typed as 12 runs itemSelected here; a 12 that came through pick
  // already equals chosen_ and does not.
  if (!(value_ == chosen_)) {
    chosen_ = value_;
    if (itemSelected) itemSelected();
  }
}

void CatalogueField::describeOwn(std::ostream& out) const {
  Field::describeOwn(out);
  out << " katalog " << catalogue_;
}

}  // namespace platform
