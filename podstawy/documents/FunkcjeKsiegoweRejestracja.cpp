// FunkcjeKsiegowe as expressions and the host reach it by name: "FunkcjeKsiegowe():UWAGI(,,,,,'WPISY')"
// in the filters of the list windows, the dates and markings in their column texts, and every other
// exported member ("FunkcjeKsiegowe():migracjaWpisu()" of the entry editor).
#include <optional>
#include <string>

#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/CodeBlock.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace platform {

// The icon column's picture by the name of the host's variable that holds it.
template <>
struct Conversion<podstawy::IkonaDokumentu> : ConversionBase {
  // Reported as a text because to() gives expressions the name of a variable, not a number or the
  // picture itself.
  static std::string typeName() { return "tekst"; }
  // The registration of "ikona" below depends on this specialisation, which has to be declared
  // before the first use that would instantiate the general template. Unlike ikonaSlownie, which
  // gives an empty text for Brak, this names a picture for that case too.
  static Value to(podstawy::IkonaDokumentu ikona) {
    switch (ikona) {
      case podstawy::IkonaDokumentu::Dorv:
        return "XbpBitmapDorv";
      case podstawy::IkonaDokumentu::DorvOffline:
        return "XbpBitmapDorvOffline";
      case podstawy::IkonaDokumentu::Spinacz:
        return "XbpBitmapPaperClip";
      case podstawy::IkonaDokumentu::Brak:
        return "XbpBitmapNo";
    }
    // Reached only by a value outside the enumerators, which then shows the same picture as Brak.
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // here when one is added.
    return "XbpBitmapNo";
  }
};

}  // namespace platform

namespace podstawy {

namespace {

using platform::Date;
using platform::Value;
using F = FunkcjeKsiegowe;
using Flaga = std::optional<bool>;
using Liczba = std::optional<int>;
using Tabela = std::optional<std::string>;

// The table assumed when an expression leaves that argument out. It is a plain character pointer
// because value_or on an optional std::string needs something that converts implicitly to
// std::string, which a string_view does not.
constexpr const char* kDziennik = "DZIENNIK";

// The book values: code, three flags of the net total, and column 16 left out unless false.
auto wartosc(platform::Decimal (*f)(int, bool, bool, bool, bool)) {
  // Wraps a book-value method so that expressions may leave out trailing arguments. A call with
  // the code 7 alone becomes f(7, false, false, false, true): the last flag defaults to true,
  // unlike the three before it, and a missing code becomes 0. Both value methods share this
  // wrapper, so a changed default affects them together.
  return [f](Liczba kod, Flaga bezOdliczenia, Flaga niePodlega, Flaga zwolnione, Flaga bezK16) {
    return f(kod.value_or(0), bezOdliczenia.value_or(false), niePodlega.value_or(false),
             zwolnione.value_or(false), bezK16.value_or(true));
  };
}

// A memo written when its first argument is a text and read with any other.
auto notatka(std::string (*f)(const std::optional<std::string>&, std::string_view)) {
  // The first argument is taken as a general Value so that its type can choose between writing and
  // reading. An empty text is still a text, so passing "" overwrites the memo with nothing; to
  // read it, the argument must be left out or be of another type.
  return [f](const Value& tekst, const Tabela& tabela) {
    // The text produced by value_or is a temporary that the method sees through a string_view. It
    // lives until the call is finished, and the result is returned by value, so nothing refers to
    // it afterwards.
    return f(tekst.isText() ? std::optional<std::string>(tekst.asText()) : std::nullopt,
             tabela.value_or(kDziennik));
  };
}

// Nothing else here refers to this object; constructing it during static initialisation is what
// registers the class. The quoted names are what expressions use, so renaming a C++ member must
// not change them. A function pointer carries no C++ default arguments, hence the lambdas that
// take optionals and restate the defaults. MetodaKasowa called without a date, for example, passes
// an empty one, which makes the method read FAKTURA_MP from the row.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("FunkcjeKsiegowe")
        // Dates
        .classMethod("dataZdarzeniaGospodarczego", &F::dataZdarzeniaGospodarczego)
        .classMethod("dataOstatniejModyfikacji", &F::dataOstatniejModyfikacji)
        .classMethod(
            "zmianaWDokumentachKsiegowych",
            [](const Tabela& tabela) { F::zmianaWDokumentachKsiegowych(tabela.value_or(kDziennik)); })
        .classMethod(
            "dataSprzedazyDlaEwidencjiSprzedazyVAT",
            [](Flaga sprzedaz) { return F::dataSprzedazyDlaEwidencjiSprzedazyVAT(sprzedaz.value_or(false)); })
        .classMethod("dataSprzedazyDlaIndeksowania",
                     [](Flaga sprzedaz) { return F::dataSprzedazyDlaIndeksowania(sprzedaz.value_or(false)); })
        .classMethod("dataSprzedazy", &F::dataSprzedazy)
        .classMethod("dataObowiazkuPodatkowego", &F::dataObowiazkuPodatkowego)
        .classMethod("dataOtrzymania", &F::dataOtrzymania)
        .classMethod("dataOtrzymaniaDlaEwidencjiSprzedazyVAT", &F::dataOtrzymaniaDlaEwidencjiSprzedazyVAT)
        .classMethod("dataWplywu", &F::dataWplywu)
        .classMethod("migracjaWpisu", &F::migracjaWpisu)
        .classMethod("uwzgledniajWEwidencjiVATSprzedazy", &F::uwzgledniajWEwidencjiVATSprzedazy)
        // Booking period
        .classMethod("dataUzyskaniaPrzychodu", &F::dataUzyskaniaPrzychodu)
        .classMethod("dataKsiegowania", &F::dataKsiegowania)
        .classMethod("dzienKsiegowania", &F::dzienKsiegowania)
        .classMethod("miesiacKsiegowania", &F::miesiacKsiegowania)
        .classMethod("rokKsiegowania", &F::rokKsiegowania)
        .classMethod("DataPowrotuNaPKPiR", &F::DataPowrotuNaPKPiR)
        // Closed and suspended periods
        .classMethod("dotyczyOkresuZamknietego", &F::dotyczyOkresuZamknietego)
        .classMethod("dotyczyOkresuZawieszonego", &F::dotyczyOkresuZawieszonego)
        // Registers and tax methods
        .classMethod("MetodaKasowa",
                     [](std::optional<Date> data) { return F::MetodaKasowa(data.value_or(Date())); })
        .classMethod("MetodaKasowaNaPodstawieRozrachunkow", &F::MetodaKasowaNaPodstawieRozrachunkow)
        .classMethod("MoznaZastosowacKasowyPIT", &F::MoznaZastosowacKasowyPIT)
        .classMethod("krajOpodatkowaniaPozaPolska", &F::krajOpodatkowaniaPozaPolska)
        .classMethod("ryczalt", &F::ryczalt)
        .classMethod("ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego",
                     &F::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego)
        // Tax-book columns
        .classMethod("kolumnaKsiazki", &F::kolumnaKsiazki)
        .classMethod("kolumnaKsiazkiDoBd", &F::kolumnaKsiazkiDoBd)
        .classMethod("kolumnaKsiazkiBd2Pole", &F::kolumnaKsiazkiBd2Pole)
        .classMethod("kolumnaKsiazkiPole2Bd", &F::kolumnaKsiazkiPole2Bd)
        // Book values
        .classMethod("wartoscKsiegowaCalkowita", wartosc(&F::wartoscKsiegowaCalkowita))
        .classMethod("wartoscKsiegowa", wartosc(&F::wartoscKsiegowa))
        .classMethod("WartoscKsiegowaKgw",
                     [](int kolumna, const std::optional<std::string>& litera) {
                       // A missing letter reaches the method as an empty text; the column has no
                       // default and has to be given.
                       return F::WartoscKsiegowaKgw(kolumna, litera.value_or(""));
                     })
        .classMethod("przychodRoku",
                     [](int rok, Flaga zNajmemPrywatnym, Flaga sumaZwykla) {
                       // Both flags default to true here, while most flags in this list default to
                       // false.
                       return F::przychodRoku(rok, zNajmemPrywatnym.value_or(true),
                                              sumaZwykla.value_or(true));
                     })
        // Identity, keys and numbers
        .classMethod("KluczDokumentu", &F::KluczDokumentu)
        .classMethod("KluczDowoduWewnetrznego", &F::KluczDowoduWewnetrznego)
        .classMethod("KluczNotyKsiegowej", &F::KluczNotyKsiegowej)
        .classMethod("pelenNumerDowoduWewnetrznego",
                     [](Liczba rok, Liczba miesiac, Liczba numer, Flaga prefiks) {
                       // Year, month and number are passed on still optional, so the method can
                       // tell a missing one from zero; only the prefix flag is settled here.
                       return F::pelenNumerDowoduWewnetrznego(rok, miesiac, numer, prefiks.value_or(false));
                     })
        .classMethod("pelenNumerNotyKsiegowej", &F::pelenNumerNotyKsiegowej)
        .classMethod("newUID", &F::newUID)
        .classMethod("uzupelnijUIDJesliBrakuje", &F::uzupelnijUIDJesliBrakuje)
        .classMethod("istniejeUID", &F::istniejeUID)
        .classMethod("istniejeDorv", &F::istniejeDorv)
        // Memos
        .classMethod(
            "UWAGI",
            [](const std::optional<std::string>& uwagi, const std::optional<std::string>& waluta,
               const std::optional<platform::Decimal>& kurs, const std::optional<std::string>& tabelaKursow,
               const std::optional<Date>& dataTabeli, const Tabela& tabela) {
              // Only the table gets a default. The other arguments stay optional because UWAGI
              // takes a missing one from the row: "UWAGI(,,,,,'WPISY')" leaves five out and reads
              // the remarks, currency, rate and rate table of the current row. Replacing them with
              // empty values here would put those into the text instead.
              return F::UWAGI(uwagi, waluta, kurs, tabelaKursow, dataTabeli, tabela.value_or(kDziennik));
            })
        .classMethod("NOTATKI", notatka(&F::NOTATKI))
        .classMethod("OPIS_KDBR", notatka(&F::OPIS_KDBR))
        // Editing and deleting
        .classMethod("wyczyscPytaniaUsuwaniaWieluDokumentowKsiegowych",
                     &F::wyczyscPytaniaUsuwaniaWieluDokumentowKsiegowych)
        .classMethod("usunDokumentKsiegowy",
                     [](const Tabela& tabela, Flaga magazyn, Flaga wiele, Liczba rok) {
                       // Called with no arguments this becomes usunDokumentKsiegowy("DZIENNIK",
                       // true, false, no year). The year stays optional so that its absence is
                       // visible to the method.
                       return F::usunDokumentKsiegowy(tabela.value_or(kDziennik), magazyn.value_or(true),
                                                      wiele.value_or(false), rok);
                     })
        .classMethod(
            "edytujDokumentKsiegowyWgUID",
            [](std::string_view tabela, Liczba rok, std::string_view uid, const std::function<void()>& po) {
              // Table and UID have no default here, unlike the table in usunDokumentKsiegowy, so
              // they must be given. The year may be left out and is passed on that way.
              F::edytujDokumentKsiegowyWgUID(tabela, rok, uid, po);
            })
        .classMethod(
            "usunDokumentKsiegowyWgUID",
            [](std::string_view tabela, Liczba rok, std::string_view uid, const std::function<void()>& po) {
              // Takes the same arguments in the same order as the editing call above, so an
              // expression can switch between the two by name alone.
              F::usunDokumentKsiegowyWgUID(tabela, rok, uid, po);
            })
        .classMethod("oznaczDokumentMagazynowyJakoNiezaksiegowany",
                     [](const std::vector<OdnosnikDokumentu>& dokumenty, Flaga wiele) {
                       // Without the flag the summary is shown, so even an empty list ends in a
                       // message, the one saying that no document was marked.
                       F::oznaczDokumentMagazynowyJakoNiezaksiegowany(dokumenty, wiele.value_or(false));
                     })
        // Copying and moving
        .classMethod("copyRecord",
                     [](std::string_view zrodlo, std::string_view cel, Flaga zamknij) {
                       // By default the target is unlocked and closed and the source area is
                       // selected again. An expression that passes false is left, after a
                       // successful copy, with the target open and selected, and has to unlock and
                       // close it itself. After a failed copy the source is selected whatever the
                       // flag.
                       return F::copyRecord(zrodlo, cel, zamknij.value_or(true));
                     })
        .classMethod("moveRecord", &F::moveRecord)
        // VAT markings, correction periods, sales and purchases
        .classMethod("ov", &F::ov)
        .classMethod("warunekFP", &F::warunekFP)
        .classMethod("ikona", &F::ikona)
        .classMethod("korektaVIIDO", &F::korektaVIIDO)
        .classMethod("korektaVIIDOrok", &F::korektaVIIDOrok)
        .classMethod("korektaVIIDOmiesiac", &F::korektaVIIDOmiesiac)
        .classMethod("korektaVIUDO", &F::korektaVIUDO)
        .classMethod("korektaVIUDOrok", &F::korektaVIUDOrok)
        .classMethod("korektaVIUDOkwartal", &F::korektaVIUDOkwartal)
        .classMethod("dokumentSprzedazowy", &F::dokumentSprzedazowy)
        .classMethod("dokumentZakupowy", &F::dokumentZakupowy)
        // Bad-debt relief and tax due date
        .classMethod("ulgaNaZleDlugi", &F::ulgaNaZleDlugi)
        .classMethod("ulgaNaZleDlugiWRyczalcie", &F::ulgaNaZleDlugiWRyczalcie)
        .classMethod("wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe",
                     &F::wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe)
        .classMethod("wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe",
                     &F::wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe)
        .classMethod("wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod",
                     &F::wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod)
        .classMethod("wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod",
                     &F::wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod)
        .classMethod("terminPodatku", &F::terminPodatku)};

}  // namespace

}  // namespace podstawy
