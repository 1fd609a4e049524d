// The VAT-procedure tests of a transaction type and VAT register: they follow from the two numbers
// alone, resolved through Pole so that stock and accounting rows answer alike.
#include "podstawy/stock/FunkcjeMagazynu.h"

#include <initializer_list>
#include <stdexcept>
#include <type_traits>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Conversion.h"
#include "podstawy/common/TypTransakcji.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/Pole.h"

namespace podstawy {

using platform::Decimal;

namespace {
// Sorts documents into VAT procedures by comparing a transaction type code and a VAT register
// number with fixed values, and publishes the class to expressions by text name. Both numbers are
// resolved by Pole; an absent one is taken from the current row, so a caller that omits it must
// already stand on the right document. The type code then goes either to the shared tests in
// typ_transakcji or to the local helpers nabycie and jest. Small adapters beside the registration
// turn loosely typed arguments into the optionals the methods take.
bool nabycie(const FunkcjeMagazynu::Typ& typ, const FunkcjeMagazynu::Typ& rejestr, int kod) {
  return Pole::TYP_FAKT(typ) == Decimal(kod) && Pole::REJESTR(rejestr) >= Decimal(2);
}

// A line's value or price by a symbol the stock module passed as it holds it: anything but a text (or
// nothing) answers 0 rather than failing the caller's walk over the lines.
Decimal poSymbolu(Decimal (*f)(std::optional<std::string>), const platform::Value& symbol) {
  // Nil still reaches f, as an absent symbol, and f decides what that means. A number such as 5
  // does not reach f at all and gives 0, so a 0 from here can mean either a real zero or an
  // argument of the wrong type.
  if (symbol.isNil()) return f(std::nullopt);
  return symbol.isText() ? f(symbol.asText()) : Decimal(0);
}
}  // namespace

// The list of codes that qualify is kept in typ_transakcji, not here; this method adds the step
// that resolves an absent type from the current row. A change to the list there also changes
// odwrotneObciazenie.
bool FunkcjeMagazynu::podatnikiemJestNabywca(const Typ& typ) {
  return typ_transakcji::podatnikiemJestNabywca(Pole::TYP_FAKT(typ));
}

bool FunkcjeMagazynu::pozaTerytoriumKraju(const Typ& typ) {
  return typ_transakcji::pozaTerytoriumKraju(Pole::TYP_FAKT(typ));
}

// True when either test holds; the second runs only if the first says no. Each resolves the type
// for itself, so with no type given the current row must stay the same between the two calls.
bool FunkcjeMagazynu::odwrotneObciazenie(const Typ& typ) {
  return podatnikiemJestNabywca(typ) || pozaTerytoriumKraju(typ);
}

bool FunkcjeMagazynu::importUslug(const Typ& typ) { return typ_transakcji::importUslug(Pole::TYP_FAKT(typ)); }

// The register decides the direction of code 1: with register 2 or higher it is an acquisition
// here, with register 1 it is the supply tested by wewnatrzwspolnotowaDostawaTowarow. With
// register 0 both answer false.
bool FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow(const Typ& typ, const Typ& rejestr) {
  return nabycie(typ, rejestr, 1);
}

// Code 5 is kept apart from code 1, so a document that passes here fails
// wewnatrzwspolnotoweNabycieTowarow. A caller that wants acquisitions of both kinds must ask both
// methods.
bool FunkcjeMagazynu::wewnatrzwspolnotoweNabycieSrodkaTransportu(const Typ& typ, const Typ& rejestr) {
  return nabycie(typ, rejestr, 5);
}

// Code 10 follows the same register rule as the other two acquisitions: 10 with register 3 gives
// true, 10 with register 1 gives false.
bool FunkcjeMagazynu::wewnatrzwspolnotoweNabyciePaliwSilnikowych(const Typ& typ, const Typ& rejestr) {
  return nabycie(typ, rejestr, 10);
}

// Takes no register, so purchases and sales with the same type code get the same answer.
bool FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(const Typ& typ) {
  return typ_transakcji::wartosciWWalucieObcej(Pole::TYP_FAKT(typ));
}

namespace {
// True if the resolved type equals one of the listed codes. The comparison is exact and an
// unlisted code is simply false, not an error; wymaganyKodPL relies on that to tell its two lists
// from an unknown code.
bool jest(const FunkcjeMagazynu::Typ& typ, std::initializer_list<int> kody) {
  // Resolved once before the loop, so that all comparisons use the same value and the row is not
  // consulted again for each code.
  const Decimal t = Pole::TYP_FAKT(typ);
  for (int k : kody)
    if (t == Decimal(k)) return true;
  return false;
}
}  // namespace

// Accepts either of two codes, 0 or 11. Code 20 is not among them, although doWyliczeniaProporcji
// and the false list of wymaganyKodPL treat it together with these two.
bool FunkcjeMagazynu::ktorakolwiekKrajowa(const Typ& typ) { return jest(typ, {0, 11}); }
bool FunkcjeMagazynu::pozaTerytoriumKrajuArt100(const Typ& typ) { return jest(typ, {6}); }
// Code 3 is shared with eksportTowarow and the register separates them: 3 with register 2 is an
// import, 3 with register 1 an export, 3 with register 0 neither. The two can therefore never both
// be true for the same numbers.
bool FunkcjeMagazynu::importTowarow(const Typ& typ, const Typ& rejestr) {
  return jest(typ, {3}) && Pole::REJESTR(rejestr) > Decimal(1);
}
// Code 16 stands alone and the register is not looked at. importTowarow is false for it, so code
// that means every import of goods has to ask both methods.
bool FunkcjeMagazynu::importTowarow33a(const Typ& typ) { return jest(typ, {16}); }
// Register 1 exactly, where the import test takes anything above 1. Keep the two conditions apart
// when changing either, or one document would count as both import and export.
bool FunkcjeMagazynu::eksportTowarow(const Typ& typ, const Typ& rejestr) {
  return jest(typ, {3}) && Pole::REJESTR(rejestr) == Decimal(1);
}
// The counterpart of wewnatrzwspolnotoweNabycieTowarow for code 1. Codes 5 and 10 have no such
// counterpart among these tests, so with register 1 they match neither side.
bool FunkcjeMagazynu::wewnatrzwspolnotowaDostawaTowarow(const Typ& typ, const Typ& rejestr) {
  return jest(typ, {1}) && Pole::REJESTR(rejestr) == Decimal(1);
}
// Depends on the type code of the document alone; amounts and payment details play no part in the
// answer.
bool FunkcjeMagazynu::mechanizmPodzielonejPlatnosci(const Typ& typ) { return jest(typ, {20}); }
bool FunkcjeMagazynu::podatekNaleznySpisZNatury(const Typ& typ) { return jest(typ, {12}); }
// Codes 21, 22 and 23 belong to the distance-selling tests, and their order is easy to mix up: 21
// and 23 count towards OSS, while 22, lying between them, counts towards IOSS.
bool FunkcjeMagazynu::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc(const Typ& typ) {
  return jest(typ, {21});
}
bool FunkcjeMagazynu::wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc(const Typ& typ) {
  return jest(typ, {23});
}
bool FunkcjeMagazynu::sprzedazNaOdlegloscTowarowImportowanych(const Typ& typ) { return jest(typ, {22}); }
// Built from the two named tests rather than from a code list of its own, so a change to either is
// picked up here and in OneStopShopLubImportOneStopShop. Code 21 or 23 gives true, code 22 false.
bool FunkcjeMagazynu::OSS(const Typ& typ) {
  return wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc(typ) ||
         wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc(typ);
}
bool FunkcjeMagazynu::IOSS(const Typ& typ) { return sprzedazNaOdlegloscTowarowImportowanych(typ); }
// True for codes 21, 22 and 23. Since OSS and IOSS share no code, at most one of them holds for a
// document.
bool FunkcjeMagazynu::OneStopShopLubImportOneStopShop(const Typ& typ) { return OSS(typ) || IOSS(typ); }
// The register is tested first, so with any register other than 1 the type is not resolved at all.
// Type 3 with register 1, an export, is counted; type 3 with register 2, an import, is not; type
// 16 is left out with any register.
bool FunkcjeMagazynu::doWyliczeniaProporcji(const Typ& typ, const Typ& rejestr) {
  return Pole::REJESTR(rejestr) == Decimal(1) && jest(typ, {0, 1, 2, 3, 4, 6, 9, 11, 20});
}

// The two lists together hold each code from 0 to 24 exactly once. A new transaction type must be
// added to one of them, otherwise this method throws for its documents while the tests built on
// jest quietly answer false.
bool FunkcjeMagazynu::wymaganyKodPL(const Typ& typ) {
  if (jest(typ, {0, 2, 3, 4, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 20})) return false;
  if (jest(typ, {1, 5, 6, 7, 10, 19, 21, 22, 23, 24})) return true;
  // Reached by a code in neither list, such as 25. Failing is deliberate here in effect: a guessed
  // true or false could not be told from a real answer, so callers must be ready for the
  // exception.
  throw std::runtime_error("Nieobsługiwany typ transakcji " + Pole::TYP_FAKT(typ).toString());
}

// Reads the flag straight from the current row, without Pole and without a parameter, so the work
// area must already stand on a row that has the LFAKT_SF column.
bool FunkcjeMagazynu::samofakturowanie() { return platform::FieldL(kolumny::OBROTYD::LFAKT_SF); }

// Any text in the column counts, whatever it says; a field filled with blanks is trimmed to
// nothing and gives false. Like samofakturowanie, it needs the document's row to be current.
bool FunkcjeMagazynu::fakturaMarza() {
  return !platform::AllTrim(platform::FieldC(kolumny::OBROTYD::FAKTURAT)).empty();
}

namespace {

using platform::Value;
using Typ = FunkcjeMagazynu::Typ;

// A transaction type or register that is not a number is the current row's.
Typ typ(const Value& v) { return v.isNumber() ? Typ(v.asNumber()) : std::nullopt; }
// The function pointer is captured by value because the returned lambda is kept by the
// registration long after this call ends. The argument is not parsed: a text "3" is not a number,
// so it selects the current row's type rather than type 3.
auto zTypem(bool (*f)(const Typ&)) {
  return [f](const Value& kod) { return f(typ(kod)); };
}
// The two arguments are judged separately. With 3 and Nil, the type is 3 but the register comes
// from the current row, so a mixed call can combine a given code with another document's register.
auto zTypemIRejestrem(bool (*f)(const Typ&, const Typ&)) {
  return [f](const Value& kod, const Value& rejestr) { return f(typ(kod), typ(rejestr)); };
}

// The object exists for its constructor, which runs during static initialisation, before any
// expression can need the names. The texts are what expressions call by, so renaming a C++ method
// must leave its text alone. Tests that take a type or register go through the adapters above,
// wartosc and cenaJednostkowa through poSymbolu; a new method with such arguments needs the same
// wrapping to keep their leniency.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("FunkcjeMagazynu")
        .classMethod("podatnikiemJestNabywca", zTypem(&FunkcjeMagazynu::podatnikiemJestNabywca))
        .classMethod("pozaTerytoriumKraju", zTypem(&FunkcjeMagazynu::pozaTerytoriumKraju))
        .classMethod("odwrotneObciazenie", zTypem(&FunkcjeMagazynu::odwrotneObciazenie))
        .classMethod("importUslug", zTypem(&FunkcjeMagazynu::importUslug))
        .classMethod("wewnatrzwspolnotoweNabycieTowarow",
                     zTypemIRejestrem(&FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow))
        .classMethod("wewnatrzwspolnotoweNabycieSrodkaTransportu",
                     zTypemIRejestrem(&FunkcjeMagazynu::wewnatrzwspolnotoweNabycieSrodkaTransportu))
        .classMethod("wewnatrzwspolnotoweNabyciePaliwSilnikowych",
                     zTypemIRejestrem(&FunkcjeMagazynu::wewnatrzwspolnotoweNabyciePaliwSilnikowych))
        .classMethod("wartosciDokumentuZapisaneWWalucieObcej",
                     zTypem(&FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej))
        .classMethod("ktorakolwiekKrajowa", zTypem(&FunkcjeMagazynu::ktorakolwiekKrajowa))
        .classMethod("pozaTerytoriumKrajuArt100", zTypem(&FunkcjeMagazynu::pozaTerytoriumKrajuArt100))
        .classMethod("importTowarow33a", zTypem(&FunkcjeMagazynu::importTowarow33a))
        .classMethod("mechanizmPodzielonejPlatnosci", zTypem(&FunkcjeMagazynu::mechanizmPodzielonejPlatnosci))
        .classMethod("podatekNaleznySpisZNatury", zTypem(&FunkcjeMagazynu::podatekNaleznySpisZNatury))
        .classMethod("wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc",
                     zTypem(&FunkcjeMagazynu::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc))
        .classMethod("wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc",
                     zTypem(&FunkcjeMagazynu::wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc))
        .classMethod("sprzedazNaOdlegloscTowarowImportowanych",
                     zTypem(&FunkcjeMagazynu::sprzedazNaOdlegloscTowarowImportowanych))
        .classMethod("OSS", zTypem(&FunkcjeMagazynu::OSS))
        .classMethod("IOSS", zTypem(&FunkcjeMagazynu::IOSS))
        .classMethod("OneStopShopLubImportOneStopShop",
                     zTypem(&FunkcjeMagazynu::OneStopShopLubImportOneStopShop))
        .classMethod("wymaganyKodPL", zTypem(&FunkcjeMagazynu::wymaganyKodPL))
        .classMethod("importTowarow", zTypemIRejestrem(&FunkcjeMagazynu::importTowarow))
        .classMethod("eksportTowarow", zTypemIRejestrem(&FunkcjeMagazynu::eksportTowarow))
        .classMethod("wewnatrzwspolnotowaDostawaTowarow",
                     zTypemIRejestrem(&FunkcjeMagazynu::wewnatrzwspolnotowaDostawaTowarow))
        .classMethod("doWyliczeniaProporcji", zTypemIRejestrem(&FunkcjeMagazynu::doWyliczeniaProporcji))
        .classMethod("samofakturowanie", &FunkcjeMagazynu::samofakturowanie)
        .classMethod("fakturaMarza", &FunkcjeMagazynu::fakturaMarza)
        .classMethod("numerDokumentu", &FunkcjeMagazynu::numerDokumentu)
        .classMethod("wyszukajDokumentKsiegowy", &FunkcjeMagazynu::wyszukajDokumentKsiegowy)
        .classMethod("nazwaTowaru", &FunkcjeMagazynu::nazwaTowaru)
        .classMethod("wyszukajTowar", &FunkcjeMagazynu::wyszukajTowar)
        .classMethod("ostatniaCenaZakupu", &FunkcjeMagazynu::ostatniaCenaZakupu)
        .classMethod("ostatniaCenaSprzedazy", &FunkcjeMagazynu::ostatniaCenaSprzedazy)
        .classMethod("cenaSprzedazy", &FunkcjeMagazynu::cenaSprzedazy)
        .classMethod("cenaZakupu", &FunkcjeMagazynu::cenaZakupu)
        .classMethod("konwertujCeneNettoBrutto", &FunkcjeMagazynu::konwertujCeneNettoBrutto)
        .classMethod("konwertujCene", &FunkcjeMagazynu::konwertujCene)
        .classMethod("marza", &FunkcjeMagazynu::marza)
        .classMethod("marzaOdwrotna", &FunkcjeMagazynu::marzaOdwrotna)
        .classMethod("marzaPLN", &FunkcjeMagazynu::marzaPLN)
        .classMethod("narzut", &FunkcjeMagazynu::narzut)
        .classMethod("kolorCeny", &FunkcjeMagazynu::kolorCeny)
        .classMethod("numerFakturyDorv", &FunkcjeMagazynu::numerFakturyDorv)
        .classMethod("numerFakturyKorygowanej", &FunkcjeMagazynu::numerFakturyKorygowanej)
        .classMethod("dataFakturyKorygowanej", &FunkcjeMagazynu::dataFakturyKorygowanej)
        .classMethod("numerParagonu", &FunkcjeMagazynu::numerParagonu)
        .classMethod("dataParagonu", &FunkcjeMagazynu::dataParagonu)
        .classMethod("typDokumentu", &FunkcjeMagazynu::typDokumentu)
        .classMethod("oryginalKopia", &FunkcjeMagazynu::oryginalKopia)
        .classMethod("korekta", &FunkcjeMagazynu::korekta)
        .classMethod("sprawdzDokumentKorygujacy", &FunkcjeMagazynu::sprawdzDokumentKorygujacy)
        .classMethod("fakturaKoncowa", &FunkcjeMagazynu::fakturaKoncowa)
        .classMethod("fakturaUproszczona", &FunkcjeMagazynu::fakturaUproszczona)
        .classMethod("drukujInformacjeORabacie", &FunkcjeMagazynu::drukujInformacjeORabacie)
        .classMethod("GTU", &FunkcjeMagazynu::GTU)
        .classMethod("przedstawicielHandlowy", &FunkcjeMagazynu::przedstawicielHandlowy)
        .classMethod("dostepnyStan", &FunkcjeMagazynu::dostepnyStan)
        .classMethod("stan", &FunkcjeMagazynu::stan)
        .classMethod("stanFifo", &FunkcjeMagazynu::stanFifo)
        .classMethod("DodajKontoBankoweDlaFaktury", &FunkcjeMagazynu::DodajKontoBankoweDlaFaktury)
        .classMethod("DodajDomyslneKontaBankoweDlaFaktury",
                     &FunkcjeMagazynu::DodajDomyslneKontaBankoweDlaFaktury)
        .classMethod("SprawdzCzyKontoBankoweDodaneDlaFaktury",
                     &FunkcjeMagazynu::SprawdzCzyKontoBankoweDodaneDlaFaktury)
        .classMethod("POWOD_K", &FunkcjeMagazynu::POWOD_K)
        .classMethod("OPIS", &FunkcjeMagazynu::OPIS)
        .classMethod("OPIS_RZ", &FunkcjeMagazynu::OPIS_RZ)
        .classMethod("NAZWA", &FunkcjeMagazynu::NAZWA)
        .classMethod("NAZWA_RZ", &FunkcjeMagazynu::NAZWA_RZ)
        .classMethod("SWW", &FunkcjeMagazynu::SWW)
        .classMethod("SWW_RZ", &FunkcjeMagazynu::SWW_RZ)
        .classMethod("ikona", &FunkcjeMagazynu::ikona)
        .classMethod("PobierzDodatkowyOpisZDorvEx", &FunkcjeMagazynu::PobierzDodatkowyOpisZDorvEx)
        .classMethod("ZapiszDodatkowyOpisDoDorvEx", &FunkcjeMagazynu::ZapiszDodatkowyOpisDoDorvEx)
        .classMethod("kluczDokumentu", &FunkcjeMagazynu::kluczDokumentu)
        .classMethod("indeksDokumentu", &FunkcjeMagazynu::indeksDokumentu)
        .classMethod("kluczZamowienia", &FunkcjeMagazynu::kluczZamowienia)
        .classMethod("kluczOferty", &FunkcjeMagazynu::kluczOferty)
        .classMethod("kluczFaktury", &FunkcjeMagazynu::kluczFaktury)
        .classMethod("kluczSzablonu", &FunkcjeMagazynu::kluczSzablonu)
        .classMethod("kluczTowaru", &FunkcjeMagazynu::kluczTowaru)
        .classMethod("kluczProdukcji", &FunkcjeMagazynu::kluczProdukcji)
        .classMethod("kluczNormProdukcji", &FunkcjeMagazynu::kluczNormProdukcji)
        .classMethod("pelenNumer", &FunkcjeMagazynu::pelenNumer)
        .classMethod("numerZamowienia", &FunkcjeMagazynu::numerZamowienia)
        .classMethod("numerOferty", &FunkcjeMagazynu::numerOferty)
        .classMethod("uproszczonyNumer", &FunkcjeMagazynu::uproszczonyNumer)
        .classMethod("numerDokumentuDoSortowania", &FunkcjeMagazynu::numerDokumentuDoSortowania)
        .classMethod("numerDokumentuKorekta", &FunkcjeMagazynu::numerDokumentuKorekta)
        .classMethod("numerFaktury", &FunkcjeMagazynu::numerFaktury)
        .classMethod("tabela", &FunkcjeMagazynu::tabela)
        .classMethod("wartoscDokumentuKwoty", &FunkcjeMagazynu::wartoscDokumentuKwoty)
        .classMethod("wartoscDokumentuUstawZakres", &FunkcjeMagazynu::wartoscDokumentuUstawZakres)
        .classMethod("wartoscDokumentu", &FunkcjeMagazynu::wartoscDokumentu)
        .classMethod("wartoscDokumentuNetto", &FunkcjeMagazynu::wartoscDokumentuNetto)
        .classMethod("wartoscDokumentuBrutto", &FunkcjeMagazynu::wartoscDokumentuBrutto)
        .classMethod("wartoscDokumentuNettoIBrutto", &FunkcjeMagazynu::wartoscDokumentuNettoIBrutto)
        .classMethod("wartosc",
                     [](const platform::Value& s) { return poSymbolu(&FunkcjeMagazynu::wartosc, s); })
        .classMethod("cenaJednostkowa",
                     [](const platform::Value& s) { return poSymbolu(&FunkcjeMagazynu::cenaJednostkowa, s); })
        .classMethod("wartoscPrzedKorekta", &FunkcjeMagazynu::wartoscPrzedKorekta)
        .classMethod("wartoscPoKorekcie", &FunkcjeMagazynu::wartoscPoKorekcie)
        .classMethod("cenaJednostkowaPrzedKorekta", &FunkcjeMagazynu::cenaJednostkowaPrzedKorekta)
        .classMethod("cenaJednostkowaPoKorekcie", &FunkcjeMagazynu::cenaJednostkowaPoKorekcie)
        .classMethod("wartoscZamowieniaKwoty", &FunkcjeMagazynu::wartoscZamowieniaKwoty)
        .classMethod("wartoscZamowienia", &FunkcjeMagazynu::wartoscZamowienia)
        .classMethod("wartoscZamowieniaNetto", &FunkcjeMagazynu::wartoscZamowieniaNetto)
        .classMethod("wartoscZamowieniaBrutto", &FunkcjeMagazynu::wartoscZamowieniaBrutto)
        .classMethod("wartoscZamowieniaNettoIBrutto", &FunkcjeMagazynu::wartoscZamowieniaNettoIBrutto)
        .classMethod("wartoscOferty", &FunkcjeMagazynu::wartoscOferty)
        .classMethod("wartoscOfertyNetto", &FunkcjeMagazynu::wartoscOfertyNetto)
        .classMethod("wartoscOfertyBrutto", &FunkcjeMagazynu::wartoscOfertyBrutto)
        .classMethod("wartoscSzablonu", &FunkcjeMagazynu::wartoscSzablonu)
        .classMethod("wartoscSzablonuNetto", &FunkcjeMagazynu::wartoscSzablonuNetto)
        .classMethod("wartoscSzablonuBrutto", &FunkcjeMagazynu::wartoscSzablonuBrutto)
        .classMethod("stawkaVATwartosc", &FunkcjeMagazynu::stawkaVATwartosc)
        .classMethod("cenaNetto", &FunkcjeMagazynu::cenaNetto)
        .classMethod("cenaBrutto", &FunkcjeMagazynu::cenaBrutto)
        .classMethod("stawkaVAT", &FunkcjeMagazynu::stawkaVAT)
        .classMethod("stawkaVATdruk", &FunkcjeMagazynu::stawkaVATdruk)
        .classMethod("schematKsiegowaniaTowaru", &FunkcjeMagazynu::schematKsiegowaniaTowaru)
        .classMethod("schematKsiegowaniaMagazynu", &FunkcjeMagazynu::schematKsiegowaniaMagazynu)
        .classMethod("stawkaRyczaltuTowaru", &FunkcjeMagazynu::stawkaRyczaltuTowaru)
        .classMethod("stawkaRyczaltuMagazynu", &FunkcjeMagazynu::stawkaRyczaltuMagazynu)
        .classMethod("schematyKsiegowaniaDokumentu", &FunkcjeMagazynu::schematyKsiegowaniaDokumentu)
        .classMethod("preferowanaCena", &FunkcjeMagazynu::preferowanaCena)
        .classMethod("preferowanaCenaCached", &FunkcjeMagazynu::preferowanaCenaCached)
        .classMethod("uwzglednijCennik", &FunkcjeMagazynu::uwzglednijCennik)
        .classMethod("funduszPromocji", &FunkcjeMagazynu::funduszPromocji)
        .classMethod("wyszukajDokumentMagazynowy",
                     [](std::string_view numer, const std::optional<std::string>& symbole,
                        std::optional<int> tryb) -> Value {
                       // The mode chooses the shape of the result: 1 returns plain keys, while an
                       // absent mode, 0 or any other number returns the document references. A
                       // missing symbole is passed on as empty text in both branches.
                       if (tryb.value_or(0) == 1) {
                         platform::Array klucze;
                         // The keys keep the order in which the search gave them, and no hits make
                         // an empty array, not Nil. Each key is moved out, so the list being
                         // walked must not be read again afterwards.
                         for (auto& k : FunkcjeMagazynu::wyszukajKluczeDokumentowMagazynowych(
                                  numer, symbole.value_or("")))
                           klucze.emplace_back(std::move(k));
                         return Value(std::move(klucze));
                       }
                       // The references are a C++ structure, so they need an explicit conversion
                       // to become a Value; both branches of the lambda must return that same
                       // type.
                       return platform::Conversion<std::vector<OdnosnikDokumentu>>::to(
                           FunkcjeMagazynu::wyszukajDokumentMagazynowy(numer, symbole.value_or("")));
                     })};

}  // namespace

}  // namespace podstawy
