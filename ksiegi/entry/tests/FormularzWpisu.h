// The entry form as the entry editor's tests reach into it: a field by its number, an amount of a
// compound field (the VAT lines, the book columns), a VAT line for the setters, and the head of a
// document typed.
#pragma once

#include <stdexcept>
#include <string>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "platform/ui/Field.h"
#include "platform/ui/POLEKLIENTA.h"

namespace ksiegi::testy {

inline platform::Field& pole(EdycjaWpisu& e, PoleWpisu::Numer n) { return e.Pole.get<platform::Field>(n); }

// A column the compound field lacks ends the test, naming the column.
inline platform::Field& kwota(PoleZlozone* p, const platform::Column& c) {
  platform::Field* f = p->pole(c);
  if (!f) throw std::runtime_error("brak pola kwoty " + std::string(c.name()));
  return *f;
}
inline platform::Decimal wartosc(PoleZlozone* p, const platform::Column& c) {
  return kwota(p, c).PobierzDana().toNumber();
}

// A VAT line's amount through the compound fields' protocol, whichever VAT field the form has.
inline void ustawPozycje(EdycjaWpisu& e, const platform::Column& c, const char* tekst) {
  e.PoleStawekVAT->UstawDana(c, platform::Decimal::parse(tekst));
}

// A VAT line as the posting interface takes it: the rate's code, the net and the VAT.
inline platform::Value stawka(int kod, const char* netto, const char* vat) {
  return platform::Value(platform::Array{platform::Value(kod),
                                         platform::Value(platform::Decimal::parse(netto)),
                                         platform::Value(platform::Decimal::parse(vat))});
}

// The head of a document as a bookkeeper types it: contractor, account, number, document date.
inline void naglowek(EdycjaWpisu& e, const std::string& numer, const std::string& data = "12.03.2024",
                     const std::string& kontrahent = "NOWAK") {
  e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(platform::Value(kontrahent));
  pole(e, PoleWpisu::Konto).enter("201");
  pole(e, PoleWpisu::NumerDokumentu).enter(numer);
  pole(e, PoleWpisu::DataDokumentu).enter(data);
}

}  // namespace ksiegi::testy
