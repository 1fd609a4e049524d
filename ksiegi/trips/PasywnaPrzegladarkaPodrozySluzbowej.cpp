// The read-only item list of a trip.
#include "ksiegi/trips/PasywnaPrzegladarkaPodrozySluzbowej.h"

#include "ksiegi/trips/dictionary/PODROZT.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"

namespace ksiegi {

using platform::Array;
using platform::Decimal;
using platform::Value;

namespace {

Value element(const Value& wiersz, size_t i) {
  return wiersz.isArray() && wiersz.asArray().size() > i ? wiersz.asArray()[i] : Value();
}

Value pustyWiersz() {
  return Value(
      Array{Value(""), Value(Decimal()), Value(""), Value(Decimal()), Value(Decimal()), Value(Decimal(100))});
}

}  // namespace

PasywnaPrzegladarkaPodrozySluzbowej::PasywnaPrzegladarkaPodrozySluzbowej(platform::Control& parent,
                                                                         platform::Point position,
                                                                         std::optional<platform::Size> size)
    : Przegladarka(parent, position, size) {
  cursorMode = 3;
  aArray = {pustyWiersz()};
  addColumn([this] { return Value(std::to_string(nPos)); }, 3, "Lp", "N");
  addColumn([this] { return Value(platform::AllTrim(element(wiersz(), 0).toText())); }, 40, "Opis wydatku",
            "C");
  addColumn([this] { return element(wiersz(), 1); }, 18, "Wartość w walucie", "Z");
  addColumn([this] { return Value(platform::AllTrim(element(wiersz(), 2).toText())); }, 10, "Waluta", "C");
  addColumn([this] { return Value(platform::Zaokraglij(element(wiersz(), 3).toNumber(), 4)); }, 18, "Kurs",
            "N");
  addColumn([this] { return element(wiersz(), 4); }, 18, "Wartość w PLN", "Z");
  addColumn([this] { return Value(element(wiersz(), 5).toNumber().toString(2) + "%"); }, 12, "KUP", "N");
  create();
  refreshAll();
}

void PasywnaPrzegladarkaPodrozySluzbowej::aktualizuj(int numer) {
  aArray.clear();
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM PODROZT WHERE ROK={1} AND NUMER={2}", {platform::host().RokKsiegowy, numer})) {
    namespace t = kolumny::PODROZT;
    while (q.nastepny()) {
      aArray.emplace_back(Array{Value(platform::RTrim(platform::FieldC(t::NAZWA))),
                                Value(platform::FieldN(t::WARTOSC_W)), Value(platform::FieldC(t::WALUTA)),
                                Value(platform::FieldN(t::KURS)), Value(platform::FieldN(t::WARTOSC)),
                                Value(Decimal(100) - platform::FieldN(t::BEZKUP_P))});
    }
  }
  if (aArray.empty()) aArray.push_back(pustyWiersz());
  refreshAll();
}

}  // namespace ksiegi
