// FunkcjeKsiegowe as expressions and the host reach it by name: "FunkcjeKsiegowe():UWAGI(,,,,,'WPISY')"
// in the filters of the list windows, the dates and markings in their column texts.
#include <functional>
#include <optional>

#include "platform/expr/ClassRegistry.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace podstawy {

namespace {

using platform::Args;
using platform::Value;
using F = FunkcjeKsiegowe;

template <class T>
Value zBrakiem(const std::optional<T>& w) {
  return w ? Value(*w) : Value();
}

std::optional<std::string> tekstLubBrak(const Value& v) {
  return v.isText() ? std::optional<std::string>(v.asText()) : std::nullopt;
}

// A method of the row without arguments.
template <class R>
platform::ClassMethod wiersz(R (*f)()) {
  return [f](const Args&) -> Value { return Value(f()); };
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("FunkcjeKsiegowe")
        .classMethod("dataZdarzeniaGospodarczego", wiersz(+[] { return F::dataZdarzeniaGospodarczego(); }))
        .classMethod("dataSprzedazy", wiersz(&F::dataSprzedazy))
        .classMethod("dataOtrzymania", wiersz(&F::dataOtrzymania))
        .classMethod("dataWplywu", wiersz(&F::dataWplywu))
        .classMethod("dataObowiazkuPodatkowego", wiersz(&F::dataObowiazkuPodatkowego))
        .classMethod("dataOtrzymaniaDlaEwidencjiSprzedazyVAT",
                     [](const Args&) { return zBrakiem(F::dataOtrzymaniaDlaEwidencjiSprzedazyVAT()); })
        .classMethod("dataSprzedazyDlaEwidencjiSprzedazyVAT",
                     [](const Args& a) {
                       return zBrakiem(F::dataSprzedazyDlaEwidencjiSprzedazyVAT(a[0].toLogical()));
                     })
        .classMethod("dataSprzedazyDlaIndeksowania",
                     [](const Args& a) -> Value { return F::dataSprzedazyDlaIndeksowania(a[0].toLogical()); })
        .classMethod("uwzgledniajWEwidencjiVATSprzedazy", wiersz(&F::uwzgledniajWEwidencjiVATSprzedazy))
        .classMethod("dataOstatniejModyfikacji", wiersz(&F::dataOstatniejModyfikacji))
        .classMethod("zmianaWDokumentachKsiegowych",
                     [](const Args&) -> Value {
                       F::zmianaWDokumentachKsiegowych();
                       return {};
                     })
        .classMethod("dataKsiegowania", wiersz(+[] { return F::dataKsiegowania(); }))
        .classMethod("dzienKsiegowania", wiersz(+[] { return F::dzienKsiegowania(); }))
        .classMethod("miesiacKsiegowania", wiersz(+[] { return F::miesiacKsiegowania(); }))
        .classMethod("rokKsiegowania", wiersz(+[] { return F::rokKsiegowania(); }))
        .classMethod("dataUzyskaniaPrzychodu", wiersz(+[] { return F::dataUzyskaniaPrzychodu(); }))
        .classMethod("DataPowrotuNaPKPiR", wiersz(&F::DataPowrotuNaPKPiR))
        .classMethod("dotyczyOkresuZamknietego", wiersz(&F::dotyczyOkresuZamknietego))
        .classMethod("dotyczyOkresuZawieszonego", wiersz(&F::dotyczyOkresuZawieszonego))
        .classMethod("ryczalt", wiersz(&F::ryczalt))
        .classMethod("ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego",
                     wiersz(&F::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego))
        .classMethod("MoznaZastosowacKasowyPIT", wiersz(&F::MoznaZastosowacKasowyPIT))
        .classMethod("MetodaKasowa", [](const Args& a) -> Value { return F::MetodaKasowa(a[0].toDate()); })
        .classMethod("krajOpodatkowaniaPozaPolska",
                     [](const Args& a) -> Value { return F::krajOpodatkowaniaPozaPolska(a[0], a[1]); })
        .classMethod("kolumnaKsiazki",
                     [](const Args& a) -> Value {
                       return F::kolumnaKsiazki(static_cast<int>(a[0].toInt()), a[1], a[2]);
                     })
        .classMethod("kolumnaKsiazkiDoBd",
                     [](const Args& a) -> Value {
                       return F::kolumnaKsiazkiDoBd(static_cast<int>(a[0].toInt()), a[1], a[2]);
                     })
        .classMethod("pelenNumerDowoduWewnetrznego",
                     [](const Args&) -> Value { return F::pelenNumerDowoduWewnetrznego(); })
        .classMethod("pelenNumerNotyKsiegowej",
                     [](const Args&) -> Value { return F::pelenNumerNotyKsiegowej(); })
        .classMethod("ov", wiersz(&F::ov))
        .classMethod("warunekFP", wiersz(&F::warunekFP))
        .classMethod("korektaVIIDO", wiersz(&F::korektaVIIDO))
        .classMethod("korektaVIIDOrok", wiersz(&F::korektaVIIDOrok))
        .classMethod("korektaVIIDOmiesiac", wiersz(&F::korektaVIIDOmiesiac))
        .classMethod("korektaVIUDO", wiersz(&F::korektaVIUDO))
        .classMethod("korektaVIUDOrok", wiersz(&F::korektaVIUDOrok))
        .classMethod("korektaVIUDOkwartal", wiersz(&F::korektaVIUDOkwartal))
        .classMethod("dokumentSprzedazowy", wiersz(&F::dokumentSprzedazowy))
        .classMethod("dokumentZakupowy", wiersz(&F::dokumentZakupowy))
        .classMethod("UWAGI",
                     [](const Args& a) -> Value {
                       return F::UWAGI(tekstLubBrak(a[0]), tekstLubBrak(a[1]),
                                       a[2].isNumber() ? std::optional(a[2].asNumber()) : std::nullopt,
                                       tekstLubBrak(a[3]),
                                       a[4].isDate() ? std::optional(a[4].asDate()) : std::nullopt,
                                       a[5].isText() ? a[5].asText() : "DZIENNIK");
                     })
        .classMethod("NOTATKI",
                     [](const Args& a) -> Value {
                       return F::NOTATKI(tekstLubBrak(a[0]), a[1].isText() ? a[1].asText() : "DZIENNIK");
                     })
        .classMethod("OPIS_KDBR",
                     [](const Args& a) -> Value {
                       return F::OPIS_KDBR(tekstLubBrak(a[0]), a[1].isText() ? a[1].asText() : "DZIENNIK");
                     })
        .classMethod("wartoscKsiegowaCalkowita",
                     [](const Args& a) -> Value {
                       return F::wartoscKsiegowaCalkowita(static_cast<int>(a[0].toInt()), a[1].toLogical(),
                                                          a[2].toLogical(), a[3].toLogical(),
                                                          a[4].isNil() || a[4].toLogical());
                     })
        .classMethod("wartoscKsiegowa",
                     [](const Args& a) -> Value {
                       return F::wartoscKsiegowa(static_cast<int>(a[0].toInt()), a[1].toLogical(),
                                                 a[2].toLogical(), a[3].toLogical(),
                                                 a[4].isNil() || a[4].toLogical());
                     })
        .classMethod("WartoscKsiegowaKgw",
                     [](const Args& a) -> Value {
                       return F::WartoscKsiegowaKgw(static_cast<int>(a[0].toInt()), a[1].toText());
                     })
        .classMethod("ulgaNaZleDlugi", wiersz(&F::ulgaNaZleDlugi))
        .classMethod("ulgaNaZleDlugiWRyczalcie", wiersz(&F::ulgaNaZleDlugiWRyczalcie))
        .classMethod("wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe",
                     wiersz(&F::wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe))
        .classMethod("wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe",
                     wiersz(&F::wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe))
        .classMethod("wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod",
                     wiersz(&F::wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod))
        .classMethod("wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod",
                     wiersz(&F::wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod))
        .classMethod("terminPodatku", [](const Args& a) -> Value {
          return F::terminPodatku(a[0].toText(), static_cast<int>(a[1].toInt()),
                                  static_cast<int>(a[2].toInt()));
        })};

}  // namespace

}  // namespace podstawy
