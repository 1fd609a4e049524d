// StawkiVAT as the expression language and the other deliverables reach it by name ("StawkiVAT():...").
#include "platform/expr/ClassRegistry.h"
#include "platform/ui/PoleZwijane.h"
#include "podstawy/rates/StawkiVAT.h"

namespace platform {

// The five rate-list arguments, each of which may be left out: date (today), period offset (0),
// transitional rows (true), transaction type (0), country ("").
template <>
struct Conversion<podstawy::ArgumentyStawek> {
  // Must agree with typeNames and with the offsets read in fromArgs. In naPodstawieNettoIBrutto
  // the net amount and the VAT take two positions, the rate arguments the next five, and the
  // tolerance comes eighth.
  static constexpr size_t positions = 5;
  // In the order fromArgs reads them; the brackets mark an argument that may be left out.
  static std::vector<std::string> typeNames() {
    return {"[data]", "[liczba całkowita]", "[wartość logiczna]", "[liczba całkowita]", "[tekst]"};
  }
  // The offsets count from first, because the group need not open the argument list: wartosc has
  // the rate code before it. Reading each one as an optional lets a caller skip a middle argument
  // and still give a later one.
  static podstawy::ArgumentyStawek fromArgs(const Args& args, size_t first, const std::string& what) {
    podstawy::ArgumentyStawek wynik;
    wynik.data = typed::Argument<std::optional<Date>>(args, first, what).value_or(Date());
    wynik.przesuniecie = typed::Argument<std::optional<int>>(args, first + 1, what).value_or(0);
    wynik.przejsciowe = typed::Argument<std::optional<bool>>(args, first + 2, what).value_or(true);
    wynik.typFakt = typed::Argument<std::optional<int>>(args, first + 3, what).value_or(0);
    wynik.kraj = typed::Argument<std::optional<std::string>>(args, first + 4, what).value_or("");
    return wynik;
  }
};

// A part of a split over two rates: net, VAT, percentage.
template <>
struct Conversion<podstawy::StawkiVAT::Czesc> : ConversionBase {
  static std::string typeName() { return "tablica (netto, VAT, stawka)"; }
  // Callers in the expression language pick the parts by index, so the order net, VAT, percentage
  // is part of the interface.
  static Value to(const podstawy::StawkiVAT::Czesc& c) { return Array{c.netto, c.vat, c.procent}; }
};

}  // namespace platform

namespace podstawy {
namespace {

using platform::Date;
using platform::Decimal;
using Data = std::optional<Date>;
using Flaga = std::optional<bool>;
using Waluta = std::optional<std::string>;

// Constructed during static initialization, so the names are registered without an explicit call.
// They are the interface for expressions: renaming a C++ method must leave its string unchanged. A
// method is given directly when its own parameters convert as they are. A lambda stands where
// defaults are needed, since a pointer to a function does not carry the default arguments of its
// declaration.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("StawkiVAT")
        .classMethod("wczytaj", &StawkiVAT::wczytaj)
        .classMethod("wartosc", &StawkiVAT::wartosc)
        .classMethod("StawkaWBazieDanych", &StawkiVAT::StawkaWBazieDanych)
        .classMethod("opis", &StawkiVAT::opis)
        .classMethod("opisKrotki", &StawkiVAT::opisKrotki)
        .classMethod("wartoscVAT", &StawkiVAT::wartoscVAT)
        .classMethod("wartoscBrutto", &StawkiVAT::wartoscBrutto)
        .classMethod("naPodstawieNettoIBrutto",
                     [](const Decimal& netto, const Decimal& vat, const ArgumentyStawek& argumenty,
                        std::optional<Decimal> tolerancja) {
                       // The default tolerance is 5 units at 2 places, 0.05. With a net of 100 and
                       // a VAT of 22.97, the rate 23 gives 23.00, differs by 0.03 and is accepted;
                       // a VAT of 22.90 differs by 0.10 and gives no rate.
                       return StawkiVAT::naPodstawieNettoIBrutto(
                           netto, vat, argumenty, tolerancja.value_or(Decimal::fromUnits(5, 2)));
                     })
        .classMethod("jakoKombinacjaStawek", &StawkiVAT::jakoKombinacjaStawek)
        .classMethod("wypelnijPole",
                     [](platform::PoleZwijane& pole, Data data, Flaga przejsciowe, std::optional<int> typFakt,
                        const std::optional<std::string>& kraj, Flaga techniczna) {
                       // When left out, transitional rows are shown but the technical 0% row is
                       // not. A window that passes true here gets one more item, for which
                       // zPolaZwijanego returns 99.
                       StawkiVAT::wypelnijPole(pole, data.value_or(Date()), przejsciowe.value_or(true),
                                               typFakt.value_or(0), kraj.value_or(""),
                                               techniczna.value_or(false));
                     })
        .classMethod("wPoluZwijanym", &StawkiVAT::wPoluZwijanym)
        .classMethod("zPolaZwijanego",
                     [](std::optional<int> pozycja, const ArgumentyStawek& argumenty) {
                       // A missing position becomes 0, which zPolaZwijanego answers with the code
                       // 22.
                       return StawkiVAT::zPolaZwijanego(pozycja.value_or(0), argumenty);
                     })
        .classMethod("wszystkieStawki", &StawkiVAT::wszystkieStawki)
        .classMethod("FieldNettoNazwa",
                     [](const Decimal& procent, Data data) {
                       // This method and the three after it take a percentage, not a rate code. An
                       // omitted date goes on as an empty Date, so its meaning is settled in
                       // StawkiVAT and not here.
                       return StawkiVAT::FieldNettoNazwa(procent, data.value_or(Date()));
                     })
        .classMethod("FieldVATNazwa",
                     [](const Decimal& procent, Data data) {
                       return StawkiVAT::FieldVATNazwa(procent, data.value_or(Date()));
                     })
        .classMethod("FieldNetto",
                     [](const Decimal& procent, Data data) {
                       return StawkiVAT::FieldNetto(procent, data.value_or(Date()));
                     })
        .classMethod("FieldVAT",
                     [](const Decimal& procent, Data data) {
                       return StawkiVAT::FieldVAT(procent, data.value_or(Date()));
                     })
        .classMethod("FieldNettoSBD",
                     [](int kod, Data data, std::optional<Decimal> wartosc) {
                       // Unlike FieldNetto, the SBD pair is asked by rate code. wartosc stays
                       // optional on its way through, so an omitted value remains distinct from a
                       // given zero.
                       return StawkiVAT::FieldNettoSBD(kod, data.value_or(Date()), wartosc);
                     })
        .classMethod("FieldVATSBD",
                     [](int kod, Data data, std::optional<Decimal> wartosc) {
                       return StawkiVAT::FieldVATSBD(kod, data.value_or(Date()), wartosc);
                     })
        .classMethod(
            "FieldTotalNetto",
            [](Flaga bezOdliczenia, Flaga bezNiePodlega, Flaga bezZwolnionych, const Waluta& waluta) {
              // The net, gross and overall totals share this argument order, so a caller can
              // change the method name and keep the arguments. Left-out flags exclude nothing, and
              // the currency defaults to an empty text.
              return StawkiVAT::FieldTotalNetto(bezOdliczenia.value_or(false), bezNiePodlega.value_or(false),
                                                bezZwolnionych.value_or(false), waluta.value_or(""));
            })
        .classMethod("FieldTotalVat",
                     [](const Waluta& waluta) { return StawkiVAT::FieldTotalVat(waluta.value_or("")); })
        .classMethod(
            "FieldTotalBrutto",
            [](Flaga bezOdliczenia, Flaga bezNiePodlega, Flaga bezZwolnionych, const Waluta& waluta) {
              return StawkiVAT::FieldTotalBrutto(bezOdliczenia.value_or(false), bezNiePodlega.value_or(false),
                                                 bezZwolnionych.value_or(false), waluta.value_or(""));
            })
        .classMethod(
            "FieldTotal",
            [](Flaga bezOdliczenia, Flaga bezNiePodlega, Flaga bezZwolnionych, const Waluta& waluta) {
              return StawkiVAT::FieldTotal(bezOdliczenia.value_or(false), bezNiePodlega.value_or(false),
                                           bezZwolnionych.value_or(false), waluta.value_or(""));
            })
        .classMethod("okresPrzejsciowy",
                     [](Data data, std::optional<int> przesuniecie) {
                       return StawkiVAT::okresPrzejsciowy(data.value_or(Date()), przesuniecie.value_or(0));
                     })
        .classMethod("wDacie", &StawkiVAT::wDacie)
        .classMethod("DlaKraju", [](std::string_view kraj, std::optional<std::variant<int, Date>> rokLubData,
                                    std::optional<int> miesiac) {
          // DlaKraju is overloaded, so the choice is made here by the second argument. None means
          // the booking year, and a date brings its own month, so a third argument is then
          // ignored.
          if (!rokLubData) return StawkiVAT::DlaKraju(kraj);
          if (const Date* data = std::get_if<Date>(&*rokLubData)) return StawkiVAT::DlaKraju(kraj, *data);
          // A bare year means its January: "EE" with 2025 gives 22 and 9, while 2025 with month 7
          // gives 24 and 9. The variant holds an int here, because the Date case has already
          // returned.
          return StawkiVAT::DlaKraju(kraj, std::get<int>(*rokLubData), miesiac.value_or(1));
        })};

}  // namespace
}  // namespace podstawy
