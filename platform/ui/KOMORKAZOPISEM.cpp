// The in-place text cell with a description.
#include "platform/ui/KOMORKAZOPISEM.h"

#include <utility>

namespace platform {

KOMORKAZOPISEM::KOMORKAZOPISEM(Control& browser, Point position, int length)
    : KOMORKATEKSTOWA(browser, position, length) {}

void KOMORKAZOPISEM::UstawDana(const Value& value) {
  if (value.isArray()) {
    const Array& para = value.asArray();
    KOMORKATEKSTOWA::UstawDana(para.empty() ? Value("") : para[0]);
    opis_ = para.size() > 1 ? para[1].toText() : std::string();
    return;
  }
  KOMORKATEKSTOWA::UstawDana(value);
}

Value KOMORKAZOPISEM::PobierzDana() const { return Value(Array{value_, Value(opis_)}); }

void KOMORKAZOPISEM::zmienOpis(std::string opis) {
  const Value previous = PobierzDana();
  opis_ = std::move(opis);
  notifyChanged();
  changedByUser(previous, PobierzDana());
}

void KOMORKAZOPISEM::changedByUser(const Value& previous, const Value& current) {
  // The text cell's own change hands the text alone: the pair goes back.
  const Value para = current.isArray() ? current : Value(Array{current, Value(opis_)});
  const Value przed = previous.isArray() ? previous : Value(Array{previous, Value(opis_)});
  KOMORKATEKSTOWA::changedByUser(przed, para);
}

}  // namespace platform
