// E-invoice switches of the company and marks of its documents.
#include "podstawy/stock/FunkcjeDorv.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "podstawy/common/Host.h"
#include "podstawy/dictionary/TOWAR.h"

namespace podstawy {

// Answers whether e-invoicing applies to the company, names document marks and looks up goods rows
// in TOWAR. The tests wlaczony and obowiazuje read separate settings and do not consult each
// other, so a caller that needs both conditions has to ask both. The registrar at the end offers
// the same functions to expressions by text name.
bool FunkcjeDorv::wlaczony() { return !ustawieniaFirmy().pobierz(platform::ustawienia::DORV).isEmpty(); }

bool FunkcjeDorv::obowiazuje(std::optional<platform::Date> dzien) {
  const platform::Value od = ustawieniaFirmy().pobierz(platform::ustawienia::DORV_DATA);
  // A setting that is not a date, or is an empty date, means not in force; the type test stands
  // first so that asDate is asked of a date alone.
  if (!od.isDate() || od.asDate().isEmpty()) return false;
  // The start day itself counts: with a start of 1 February, 1 February gives true and 31 January
  // false. Without a day, today is tested.
  return od.asDate() <= dzien.value_or(platform::Date::today());
}

// The match is exact, so "off" or "OFF " with a trailing blank gives "". ustalDorvTyp yields two
// of these marks and never "OFF".
std::string FunkcjeDorv::opisWedlugTypu(const std::string& typ) {
  if (typ == "OFF") return "Faktura, o której mowa w art. 106nf ust 1. ustawy";
  if (typ == "BFK") return "Faktura elektroniczna lub w postaci papierowej";
  if (typ == "DI") return "Dowód inny niż faktura";
  return "";
}

std::string FunkcjeDorv::ustalDorvTyp(bool dowodInny) { return dowodInny ? "DI" : "BFK"; }

platform::Value FunkcjeDorv::znajdzTowar(std::optional<std::string> ean, std::optional<std::string> indeks,
                                         std::optional<std::string> nazwa) {
  auto szukaj = [](const char* zapytanie, const platform::Value& klucz) -> platform::Value {
    // The fields are read while obszar is still alive, since they come from the row its query
    // stands on. A failed query gives an empty Value, which lets the next key be tried.
    platform::KontekstZbioru obszar;
    if (!obszar.zapytanie(zapytanie, {klucz})) return {};
    return platform::Value(
        platform::Array{platform::FieldC(kolumny::TOWAR::MAGAZYN), platform::FieldC(kolumny::TOWAR::INDEX)});
  };
  platform::Value wynik;
  // Absent and empty keys are skipped, so a blank code is not searched for. An EAN hit ends the
  // search even if the index given belongs to other goods.
  if (ean && !ean->empty()) wynik = szukaj("FROM TOWAR WHERE EAN13={1}", platform::Fill(*ean, 13));
  if (wynik.isNil() && indeks && !indeks->empty())
    wynik = szukaj("FROM TOWAR WHERE INDEX={1}", platform::Fill(*indeks, 30));
  if (wynik.isNil() && nazwa && !nazwa->empty()) wynik = szukaj("FROM TOWAR WHERE NAZWA={1}", *nazwa);
  return wynik;
}

bool FunkcjeDorv::moznaWystawicPZ(const platform::Value& wartosc) {
  return firma().gospodarkaMagazynowa && !wartosc.isEmpty();
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("FunkcjeDorv")
        .classMethod("wlaczony", &FunkcjeDorv::wlaczony)
        .classMethod("obowiazuje", &FunkcjeDorv::obowiazuje)
        .classMethod("opisWedlugTypu", &FunkcjeDorv::opisWedlugTypu)
        .classMethod("ustalDorvTyp", &FunkcjeDorv::ustalDorvTyp)
        .classMethod("znajdzTowar", &FunkcjeDorv::znajdzTowar)
        .classMethod("moznaWystawicPZ", &FunkcjeDorv::moznaWystawicPZ)};
}  // namespace

}  // namespace podstawy
