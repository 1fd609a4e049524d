// Conversions between home-currency and foreign amounts at a document's rate, and the memo text that
// names the rate applied. The rate is the document's: nothing here looks a rate up.
#include "platform/core/Text.h"
#include "platform/services/HostContext.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"

namespace podstawy {

using platform::Date;
using platform::Decimal;

// The rate is a price for Waluta::przelicznik units of the currency, so the product is divided by
// it: with a przelicznik of 100, 5000 at 2.50 gives 125. A home-currency amount comes back
// untouched, whatever rate is passed.
Decimal Kursy::przeliczBezZaokraglenia(const Decimal& kwota, const Decimal& kurs, std::string_view waluta) {
  if (Waluta::krajowa(waluta)) return kwota;
  return kwota * kurs / Waluta::przelicznik(waluta);
}

Decimal Kursy::przelicz(const Decimal& kwota, const Decimal& kurs, std::string_view waluta) {
  return platform::Zaokraglij(przeliczBezZaokraglenia(kwota, kurs, waluta), 2);
}

Decimal Kursy::przeliczCene(const Decimal& cena, const Decimal& kurs, std::string_view waluta) {
  // Prices are rounded to the number of places set in the host context, not to the 2 used for
  // amounts. The rounding is done once, on the finished quotient.
  return platform::Zaokraglij(przeliczBezZaokraglenia(cena, kurs, waluta), platform::host().MagazynIMPP);
}

Decimal Kursy::przeliczOdwrotnieBezZaokraglenia(const Decimal& kwota, const Decimal& kurs,
                                                std::string_view waluta) {
  // A document without a rate yields the amount unchanged, which also keeps the division below
  // from dividing by zero.
  if (kurs.isZero()) return kwota;
  return kwota / kurs * Waluta::przelicznik(waluta);
}

Decimal Kursy::przeliczOdwrotnie(const Decimal& kwota, const Decimal& kurs, std::string_view waluta) {
  return platform::Zaokraglij(przeliczOdwrotnieBezZaokraglenia(kwota, kurs, waluta), 2);
}

Decimal Kursy::przeliczOdwrotnieCene(const Decimal& cena, const Decimal& kurs, std::string_view waluta) {
  return platform::Zaokraglij(przeliczOdwrotnieBezZaokraglenia(cena, kurs, waluta),
                              platform::host().MagazynIMPP);
}

std::string Kursy::zastosowanoKurs(const Decimal& kurs, std::string_view waluta, std::string_view tabela,
                                   const Date& dataTabeli) {
  std::string tekst = "Zastosowano kurs " + platform::StrTrim(Waluta::przelicznik(waluta)) + " " +
                      platform::AllTrim(waluta) + " = " + kurs.toString(4) + " PLN";
  // The table and its date appear together or not at all: a blank table name leaves just
  // "Zastosowano kurs 1 EUR = 4.2500 PLN".
  if (!platform::AllTrim(tabela).empty())
    tekst += " (Tabela " + platform::AllTrim(tabela) + " z dnia " +
             platform::FormatujDate(dataTabeli, "DD.MM.RRRR") + ")";
  return tekst;
}

}  // namespace podstawy
