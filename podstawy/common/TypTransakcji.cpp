// The transaction-type codes of the VAT procedures.
#include "podstawy/common/TypTransakcji.h"

#include <initializer_list>

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"

namespace podstawy::typ_transakcji {

using platform::Decimal;

namespace {
bool jedenZ(const Decimal& typ, std::initializer_list<int> kody) {
  for (int kod : kody)
    if (typ == Decimal(kod)) return true;
  return false;
}
}  // namespace

Decimal zWiersza() {
  return platform::Wybrany() != 0 && platform::IsFieldVar(kolumny::DZIENNIK::TYP_FAKT)
             ? platform::FieldN(kolumny::DZIENNIK::TYP_FAKT)
             : Decimal(0);
}

bool podatnikiemJestNabywca(const Decimal& typ) { return jedenZ(typ, {2, 9}); }
bool pozaTerytoriumKraju(const Decimal& typ) { return jedenZ(typ, {4, 6}); }
bool importUslug(const Decimal& typ) { return jedenZ(typ, {7, 19}); }
bool wartosciWWalucieObcej(const Decimal& typ) { return jedenZ(typ, {21, 22, 23}); }

}  // namespace podstawy::typ_transakcji
