// The read-only item list of a note.
#include "ksiegi/notes/PasywnaPrzegladarkaNotKsiegowych.h"

#include "ksiegi/notes/dictionary/NKST.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"

namespace ksiegi {

using platform::Array;
using platform::Value;

namespace {
Value element(const Value& wiersz, size_t i) {
  return wiersz.isArray() && wiersz.asArray().size() > i ? wiersz.asArray()[i] : Value();
}
}  // namespace

PasywnaPrzegladarkaNotKsiegowych::PasywnaPrzegladarkaNotKsiegowych(platform::Control& parent,
                                                                   platform::Point position,
                                                                   std::optional<platform::Size> size)
    : Przegladarka(parent, position, size) {
  cursorMode = 3;
  aArray = {Value(Array{Value(""), Value(platform::Decimal())})};
  addColumn([this] { return Value(std::to_string(nPos)); }, 3, "Lp", "N");
  addColumn([this] { return Value(platform::AllTrim(element(wiersz(), 0).toText())); }, 20, "Treść", "C");
  addColumn([this] { return element(wiersz(), 1); }, 12, "Kwota", "Z");
  create();
  refreshAll();
}

void PasywnaPrzegladarkaNotKsiegowych::aktualizuj(int rok, int miesiac, int numer) {
  aArray.clear();
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM NKST WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {rok, miesiac, numer})) {
    namespace t = kolumny::NKST;
    while (q.nastepny()) {
      aArray.emplace_back(
          Array{Value(platform::RTrim(platform::FieldC(t::NAZWA))), Value(platform::FieldN(t::CENA))});
    }
  }
  if (aArray.empty()) aArray.emplace_back(Array{Value(""), Value(platform::Decimal())});
  refreshAll();
}

}  // namespace ksiegi
