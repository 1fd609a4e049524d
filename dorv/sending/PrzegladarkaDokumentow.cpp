// The lines of one stock document, as the send list's tab shows them.
#include "dorv/sending/PrzegladarkaDokumentow.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "podstawy/dictionary/OBROTYT.h"

namespace dorv {

namespace t = kolumny::OBROTYT;
using platform::Value;

PrzegladarkaDokumentow::PrzegladarkaDokumentow(Control& parent, platform::Point position,
                                               std::optional<platform::Size> size)
    : Przegladarka(parent, position, size) {
  const auto pole = [this](size_t i) {
    return [this, i] {
      const Value w = wiersz();
      return w.isArray() && i < w.asArray().size() ? w.asArray()[i] : Value();
    };
  };
  addColumn(pole(0), 40, "Nazwa");
  addColumn(pole(1), 12, "Ilość", "N");
  addColumn(pole(2), 6, "J.m.");
  addColumn(pole(3), 12, "Cena", "N");
  addColumn(pole(4), 4, "VAT", "N");
}

void PrzegladarkaDokumentow::aktualizuj(int rok, const std::string& symbol, int miesiac, long long numer) {
  aArray.clear();
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                  {rok, symbol, miesiac, numer})) {
    while (q.nastepny()) {
      aArray.emplace_back(platform::Array{platform::AllTrim(platform::FieldC(t::NAZWA)),
                                          platform::FieldN(t::ILOSC),
                                          platform::AllTrim(platform::FieldC(t::JM)),
                                          platform::FieldN(t::CENA), platform::FieldN(t::STAWKAVAT)});
    }
  }
  update();
}

}  // namespace dorv
