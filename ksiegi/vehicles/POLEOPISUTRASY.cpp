// The route field.
#include "ksiegi/vehicles/POLEOPISUTRASY.h"

#include "ksiegi/vehicles/dictionary/TRASY.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"

namespace ksiegi {

POLEOPISUTRASY::POLEOPISUTRASY(platform::Control& parent, platform::Point position,
                               std::optional<platform::Size> size)
    : CatalogueField(parent, position, size, "TRASY", Kind::Text) {}

platform::Decimal POLEOPISUTRASY::nOdleglosc() const {
  const std::string opis = platform::AllTrim(PobierzDana().toText());
  platform::KontekstZbioru q;
  if (opis.empty() || !q.zapytanie("FROM TRASY WHERE OPIS={1}", {opis})) return {};
  return platform::FieldN(kolumny::TRASY::ODLEGLOSC);
}

}  // namespace ksiegi
