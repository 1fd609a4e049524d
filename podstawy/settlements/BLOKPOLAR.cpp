// The settlement columns of list windows.
#include "podstawy/settlements/BLOKPOLAR.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/BlokKodu.h"
#include "platform/expr/BlokPola.h"
#include "platform/expr/FunctionRegistry.h"
#include "podstawy/common/KolumnyWykonania.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace podstawy {

namespace {

using platform::Date;
using platform::Value;
using Blok = std::function<Value()>;

bool ostatni() { return platform::RecNo() == platform::LastRec(); }

std::string dni(int n) { return platform::StrTrim(platform::Decimal(n)); }

Value opoznienie() {
  if (platform::Eof()) return std::string();
  return platform::StrTrim(platform::FieldN(kolumnyWykonania::OPOZNIENIE));
}

// Days past the due date while the document is underpaid.
Value zwloka() {
  if (platform::Eof() || !FunkcjeRozliczenia::niedoplata()) return std::string();
  const Date termin = platform::FieldD(kolumny::DZIENNIK::TERMIN_P);
  const Date dzis = Date::today();
  return !termin.isEmpty() && dzis > termin ? dni(dzis - termin) : std::string();
}

// Days left to the due date while the document is not settled.
Value czasDoZaplaty() {
  if (platform::Eof() || !FunkcjeRozliczenia::nieRozliczony()) return std::string();
  const Date termin = platform::FieldD(kolumny::DZIENNIK::TERMIN_P);
  const Date dzis = Date::today();
  return !termin.isEmpty() && dzis <= termin ? dni(termin - dzis) : std::string();
}

// The same, empty on the table's last record (asked before any settlement function).
Blok bezOstatniego(Value (*wartosc)()) {
  return [wartosc]() -> Value {
    if (platform::Eof() || ostatni()) return std::string();
    return wartosc();
  };
}

}  // namespace

// BRUTTO, WARTOSC_Z and OPOZNIENIE are columns of the browsed table and go by their handles; the other
// names are the list's own computed columns.
std::function<Value()> BLOKPOLAR(std::string_view kolumna, std::string_view typ) {
  if (kolumna == kolumnyWykonania::OPOZNIENIE) return opoznienie;
  if (kolumna == "OPOZNIENIE_S") return bezOstatniego(opoznienie);
  if (kolumna == kolumny::DZIENNIK::BRUTTO.name())
    return platform::BlokPola("FunkcjeRozliczenia():wartoscRozrachunku()", typ);
  if (kolumna == "VAT") return platform::BlokPola("FunkcjeRozliczenia():vatRozrachunku()", typ);
  if (kolumna == kolumny::DZIENNIK::WARTOSC_Z.name())
    return platform::BlokPola("FunkcjeRozliczenia():zaplacono()", typ);
  if (kolumna == "DO_ZAPLATY") {
    return []() -> Value {
      if (platform::Eof() || !FunkcjeRozliczenia::nieRozliczony()) return {};
      return FunkcjeRozliczenia::doZaplaty();
    };
  }
  if (kolumna == "ZWLOKA") return zwloka;
  if (kolumna == "CZAS_DO_Z") return czasDoZaplaty;
  if (kolumna == "ZWLOKA_S") return bezOstatniego(zwloka);
  if (kolumna == "CZAS_DO_Z_S") return bezOstatniego(czasDoZaplaty);
  if (kolumna == "ROZLICZONY") return platform::BlokPola(".NOT. FunkcjeRozliczenia():niedoplata()", typ);
  return platform::BlokPola(kolumna, typ);
}

namespace {

const platform::FunctionRegistrar kFunkcje{{
    {"BLOKPOLAR",
     [](const std::string& kolumna, const std::optional<std::string>& typ) {
       return std::make_shared<platform::BlokKodu>(BLOKPOLAR(kolumna, typ.value_or("")));
     }},
}};

}  // namespace

}  // namespace podstawy
