// Values of orders, offers and document templates: their lines per VAT rate, turned between net and
// gross as a stock document's are; they know no corrections, margins or filters.
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/ZAMOWD.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "podstawy/common/Host.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/dictionary/SZABLONF.h"
#include "podstawy/dictionary/SZABLONT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"
#include "podstawy/stock/WartoscLinii.h"

namespace podstawy {

using platform::Decimal;

namespace {
// Values orders, offers and templates from their lines, each added to the table slot of its VAT
// code. The shared step sumujWartosc then converts the slots and adds them up. For orders and
// offers the header supplies the date, type and country that choose the rates, and the table name
// alone tells the two apart. The net and gross methods turn the price kind into a single flag, so
// one of them converts and the other merely adds. Templates read their price kind from a table of
// their own and hand no date, type or country on.
struct Naglowek {
  bool znaleziony = false;
  platform::Date data;
  int typ = 0;
  std::string kraj;
  bool cenyBrutto = false;
};

// An order or offer header ("ZAMOWD", "OFERTAD"); both have the same fields.
Naglowek naglowek(const std::string& tabela, int rok, const std::string& symbol, int miesiac,
                  long long numer) {
  // Without a matching header the defaults go back: type 0 and prices taken as net.
  Naglowek n;
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie("FROM " + tabela + " WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                        {rok, platform::Fill(symbol, 3), miesiac, numer}))
    return n;
  n.znaleziony = true;
  n.data = platform::FieldD(kolumny::ZAMOWD::DATA_DOK);
  n.typ = static_cast<int>(platform::FieldN(kolumny::ZAMOWD::TYP_FAKT).toLongLong());
  n.kraj = Kontrahent::kraj();
  n.cenyBrutto = platform::FieldL(kolumny::ZAMOWD::CENA_BRT);
  return n;
}

// Reads whichever line table is named through the column descriptors of OBROTYT, so these tables
// must share its fields for rate, quantity, price and discount. When the query fails, the table
// comes back untouched.
FunkcjeMagazynu::Kwoty kwotyLinii(const std::string& tabela, int rok, const std::string& symbol, int miesiac,
                                  long long numer) {
  FunkcjeMagazynu::Kwoty kwoty = FunkcjeMagazynu::tabela();
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie("FROM " + tabela + " WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                        {rok, platform::Fill(symbol, 3), miesiac, numer}))
    return kwoty;
  while (obszar.nastepny()) {
    const Decimal kod = platform::FieldN(kolumny::OBROTYT::STAWKAVAT);
    // The slot is counted from 1, hence the subtraction; a code outside the list goes to the slot
    // of -2.
    kwoty[static_cast<size_t>(FunkcjeMagazynu::stawkaVATwTabeli(kod) - 1)] +=
        linia::wartosc(platform::FieldN(kolumny::OBROTYT::ILOSC), platform::FieldN(kolumny::OBROTYT::CENA),
                       platform::FieldN(kolumny::OBROTYT::RABAT));
  }
  return kwoty;
}

// Left-out options mean no conversion and a sum instead of a table. The symbol and the single code
// keep the defaults of Sumowanie. With suma false, kwoty itself is changed.
FunkcjeMagazynu::Wartosc sumuj(FunkcjeMagazynu::Kwoty& kwoty, const Naglowek& n, std::optional<bool> brutto,
                               std::optional<bool> suma, std::optional<bool> netto) {
  FunkcjeMagazynu::Sumowanie jak;
  jak.brutto = brutto.value_or(false);
  jak.suma = suma.value_or(true);
  jak.netto = netto.value_or(false);
  jak.data = n.data;
  jak.typ = n.typ;
  jak.kraj = n.kraj;
  return FunkcjeMagazynu::sumujWartosc(kwoty, jak);
}
}  // namespace

// The amounts are still in the price kind of the lines. The table can be passed to
// wartoscZamowienia as kwoty to save reading the lines again.
FunkcjeMagazynu::Kwoty FunkcjeMagazynu::wartoscZamowieniaKwoty(int rok, const std::string& symbol,
                                                               int miesiac, long long numer) {
  return kwotyLinii("ZAMOWT", rok, symbol, miesiac, numer);
}

FunkcjeMagazynu::Wartosc FunkcjeMagazynu::wartoscZamowienia(int rok, const std::string& symbol, int miesiac,
                                                            long long numer, std::optional<bool> brutto,
                                                            std::optional<bool> suma,
                                                            std::optional<bool> netto,
                                                            std::optional<Kwoty> kwoty) {
  // Read even when a ready table is given, because the header's date, type and country choose the
  // rates.
  const Naglowek n = naglowek("ZAMOWD", rok, symbol, miesiac, numer);
  Kwoty tabela = kwoty ? std::move(*kwoty) : wartoscZamowieniaKwoty(rok, symbol, miesiac, numer);
  return sumuj(tabela, n, brutto, suma, netto);
}

namespace {
// The header is queried only when the caller does not give the price kind; a header that is not
// found counts as net prices.
bool cenyBruttoNaglowka(std::optional<bool> dane, const std::string& tabela, int rok,
                        const std::string& symbol, int miesiac, long long numer) {
  return dane ? *dane : naglowek(tabela, rok, symbol, miesiac, numer).cenyBrutto;
}
}  // namespace

Decimal FunkcjeMagazynu::wartoscZamowieniaNetto(int rok, const std::string& symbol, int miesiac,
                                                long long numer, std::optional<bool> cenyBrutto) {
  const bool b = cenyBruttoNaglowka(cenyBrutto, "ZAMOWD", rok, symbol, miesiac, numer);
  // The price kind goes in as the netto flag: gross prices have the tax taken out, net prices are
  // just added.
  return liczba(wartoscZamowienia(rok, symbol, miesiac, numer, std::nullopt, std::nullopt, b));
}

Decimal FunkcjeMagazynu::wartoscZamowieniaBrutto(int rok, const std::string& symbol, int miesiac,
                                                 long long numer, std::optional<bool> cenyBrutto) {
  const bool b = cenyBruttoNaglowka(cenyBrutto, "ZAMOWD", rok, symbol, miesiac, numer);
  // Tax is added only to net prices. The negated flag goes in as brutto, and suma and netto keep
  // their defaults.
  return liczba(wartoscZamowienia(rok, symbol, miesiac, numer, !b));
}

// Reads the header and the lines once for both values, where separate calls of the net and gross
// methods would query them for each.
std::vector<Decimal> FunkcjeMagazynu::wartoscZamowieniaNettoIBrutto(int rok, const std::string& symbol,
                                                                    int miesiac, long long numer,
                                                                    std::optional<bool> cenyBrutto) {
  const Naglowek n = naglowek("ZAMOWD", rok, symbol, miesiac, numer);
  const bool b = cenyBrutto.value_or(n.cenyBrutto);
  const Kwoty kwoty = wartoscZamowieniaKwoty(rok, symbol, miesiac, numer);
  // sumuj takes the table by a reference it may write through, so each direction gets its own
  // copy.
  Kwoty naNetto = kwoty, naBrutto = kwoty;
  // Net first, gross second. Lines worth 123 in gross prices at a factor of 1.23 give 100 and 123,
  // and lines worth 100 in net prices give the same pair.
  return {liczba(sumuj(naNetto, n, std::nullopt, std::nullopt, b)),
          liczba(sumuj(naBrutto, n, !b, std::nullopt, std::nullopt))};
}

// Works as for an order, on the offer tables, but always reads the lines itself, since it takes no
// ready table.
FunkcjeMagazynu::Wartosc FunkcjeMagazynu::wartoscOferty(int rok, const std::string& symbol, int miesiac,
                                                        long long numer, std::optional<bool> brutto,
                                                        std::optional<bool> suma, std::optional<bool> netto) {
  const Naglowek n = naglowek("OFERTAD", rok, symbol, miesiac, numer);
  Kwoty tabela = kwotyLinii("OFERTAT", rok, symbol, miesiac, numer);
  return sumuj(tabela, n, brutto, suma, netto);
}

Decimal FunkcjeMagazynu::wartoscOfertyNetto(int rok, const std::string& symbol, int miesiac, long long numer,
                                            std::optional<bool> cenyBrutto) {
  const bool b = cenyBruttoNaglowka(cenyBrutto, "OFERTAD", rok, symbol, miesiac, numer);
  return liczba(wartoscOferty(rok, symbol, miesiac, numer, std::nullopt, std::nullopt, b));
}

Decimal FunkcjeMagazynu::wartoscOfertyBrutto(int rok, const std::string& symbol, int miesiac, long long numer,
                                             std::optional<bool> cenyBrutto) {
  const bool b = cenyBruttoNaglowka(cenyBrutto, "OFERTAD", rok, symbol, miesiac, numer);
  // Adds tax only when the offer's prices are net, as the gross method of orders does.
  return liczba(wartoscOferty(rok, symbol, miesiac, numer, !b));
}

// Values the lines of a template at their own prices, or at the contractor's preferred prices when
// the setting asks for them. No document date or type is set for the conversion, so the defaults
// of Sumowanie apply.
FunkcjeMagazynu::Wartosc FunkcjeMagazynu::wartoscSzablonu(const std::string& nazwa,
                                                          std::optional<bool> brutto,
                                                          std::optional<bool> suma, std::optional<bool> netto,
                                                          std::optional<std::string> kontrahent) {
  Kwoty kwoty = tabela();
  // The order of the tests matters: the settings are read only once the host is known to have
  // them, and the value is taken as logical only after its type is confirmed. A blank contractor
  // counts as none.
  const bool cennikKontrahenta = kontrahent && !platform::AllTrim(*kontrahent).empty() &&
                                 platform::host().oUstawieniaFirmy &&
                                 ustawieniaFirmy().pobierz(platform::ustawienia::NOCWSZ).isLogical() &&
                                 ustawieniaFirmy().pobierz(platform::ustawienia::NOCWSZ).asLogical();
  if (cennikKontrahenta) brutto = platform::host().CenyBrutto;
  struct Linia {
    std::string magazyn, indeks;
    Decimal ilosc, cena, rabat, kod;
  };
  // The rows are copied out first and the area leaves its scope, so no price lookup runs while the
  // rows are being walked.
  std::vector<Linia> linie;
  {
    platform::KontekstZbioru obszar;
    if (obszar.zapytanie("FROM SZABLONT WHERE NAZWA_SZ={1}", {platform::Fill(nazwa, 30)}))
      while (obszar.nastepny())
        linie.push_back(
            {platform::FieldC(kolumny::SZABLONT::MAGAZYN), platform::FieldC(kolumny::SZABLONT::INDEX),
             platform::FieldN(kolumny::SZABLONT::ILOSC), platform::FieldN(kolumny::SZABLONT::CENA),
             platform::FieldN(kolumny::SZABLONT::RABAT), platform::FieldN(kolumny::SZABLONT::STAWKAVAT)});
  }
  for (const Linia& l : linie) {
    Decimal cena = l.cena;
    if (cennikKontrahenta) {
      const auto preferowana = preferowanaCena(kontrahent, std::nullopt, l.magazyn, l.indeks);
      // The answer may be something other than a single price; the line is then priced at zero.
      const Decimal* jedna = std::get_if<Decimal>(&preferowana);
      cena = jedna ? *jedna : Decimal();
    }
    // The line's own discount is applied in both cases, so it also lowers a preferred price.
    kwoty[static_cast<size_t>(stawkaVATwTabeli(l.kod) - 1)] += linia::wartosc(l.ilosc, cena, l.rabat);
  }
  Sumowanie jak;
  jak.brutto = brutto.value_or(false);
  jak.suma = suma.value_or(true);
  jak.netto = netto.value_or(false);
  return sumujWartosc(kwoty, jak);
}

namespace {
// The caller's answer wins over the template's. When the template is not found, the test stops
// before the field is read and the prices count as net.
bool cenyBruttoSzablonu(std::optional<bool> dane, const std::string& nazwa) {
  if (dane) return *dane;
  platform::KontekstZbioru obszar;
  return obszar.zapytanie("FROM SZABLONF WHERE NAZWA_SZ={1}", {platform::Fill(nazwa, 30)}) &&
         platform::FieldL(kolumny::SZABLONF::CENA_BRT);
}
}  // namespace

Decimal FunkcjeMagazynu::wartoscSzablonuNetto(const std::string& nazwa, std::optional<bool> cenyBrutto) {
  // Tax is taken out only when the template's prices are gross. No contractor is passed, so the
  // lines keep their own prices.
  return liczba(wartoscSzablonu(nazwa, std::nullopt, std::nullopt, cenyBruttoSzablonu(cenyBrutto, nazwa)));
}

Decimal FunkcjeMagazynu::wartoscSzablonuBrutto(const std::string& nazwa, std::optional<bool> cenyBrutto) {
  // The opposite flag goes in as brutto, so gross prices are added without a second tax.
  return liczba(wartoscSzablonu(nazwa, !cenyBruttoSzablonu(cenyBrutto, nazwa)));
}

}  // namespace podstawy
