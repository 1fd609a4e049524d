// The value of a stock document: its lines added per VAT rate in the document's own price kind, then
// each rate's total turned between gross and net with the rate of the document's date. The header and
// the lines are each read once per valuation; goods' schemes and rates once per goods item.
#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "podstawy/common/Host.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"
#include "podstawy/stock/WartoscLinii.h"

namespace podstawy {

using platform::Date;
using platform::Decimal;
using platform::FieldN;
using platform::Zaokraglij;

namespace {
// Values a stock document in two stages. The header gives the date, type, country, price kind and
// currency, and the lines are added into a table with one slot per VAT code, still in the price
// kind they carry. A second step converts each slot by its rate and returns the sum or the table.
// The public methods differ mainly in the conversion they ask for and in whether the document is
// read again for another answer. The order of the slots comes from one cached list of codes, so a
// table has meaning only next to that list.
constexpr const char* kZapytanieDokumentu =
    "FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}";
constexpr const char* kZapytanieLinii =
    "FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}";

// The range of wartoscDokumentuUstawZakres: the stock module's, for its own direct calls of the table.
struct Zakres {
  std::string magazyn, indeks;
  // Setting either part is enough to switch the range on; kwotyDokumentu then compares both.
  bool ustawiony() const { return !magazyn.empty() || !indeks.empty(); }
};
// One instance for the whole process. It keeps its value between calls until
// wartoscDokumentuUstawZakres sets it again.
Zakres& zakres() {
  static Zakres z;
  return z;
}

// Asked for once, on first use. Slot i of a table belongs to kody[i], so the list must not change
// while tables exist.
const std::vector<int>& aStawkiVAT() {
  static const std::vector<int> kody = StawkiVAT::wszystkieStawki();
  return kody;
}

// What a valuation needs of the header, read once.
struct Naglowek {
  bool znaleziony = false;
  Date data;
  int typ = 0;
  std::string kraj;
  bool cenyBrutto = false;
  bool marza = false;
  std::string waluta;
  // Stays 1 when no header is found; a found header overwrites it.
  Decimal kurs = 1;
};

// When no header matches, the defaults come back: type 0, net prices, no margin, znaleziony false.
Naglowek naglowek(int rok, const std::string& symbol, int miesiac, long long numer) {
  Naglowek n;
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie(kZapytanieDokumentu, {rok, platform::Fill(symbol, 3), miesiac, numer})) return n;
  n.znaleziony = true;
  n.data = platform::FieldD(kolumny::OBROTYD::DATA_DOK);
  n.typ = static_cast<int>(FieldN(kolumny::OBROTYD::TYP_FAKT).toLongLong());
  n.kraj = Kontrahent::kraj();
  n.cenyBrutto = platform::FieldL(kolumny::OBROTYD::CENA_BRT);
  // The content of FAKTURAT does not matter here; being non-blank is what marks a margin document.
  n.marza = !platform::AllTrim(platform::FieldC(kolumny::OBROTYD::FAKTURAT)).empty();
  n.waluta = platform::FieldC(kolumny::OBROTYD::WALUTA);
  n.kurs = FieldN(kolumny::OBROTYD::KURS);
  // The key of the corrected document is taken while this row is still current, because the area
  // is closed before the second query uses it.
  platform::Params korygowany{FieldN(kolumny::OBROTYD::KROK), platform::FieldC(kolumny::OBROTYD::KSYMBOL),
                              FieldN(kolumny::OBROTYD::KMIESIAC), FieldN(kolumny::OBROTYD::KNUMER)};
  obszar.zamknij();
  // A correction is valued at the rates of the document it corrects.
  if (linia::korekta(symbol) && obszar.zapytanie(kZapytanieDokumentu, korygowany)) {
    // Only the date is replaced. The type, price kind, currency and rate stay those of the
    // correction, and its own date stays too when the corrected document is not found.
    n.data = platform::FieldD(kolumny::OBROTYD::DATA_DOK);
  }
  return n;
}

// The goods' scheme and lump-sum rate, asked once per goods item of a valuation.
class FiltrTowarow {
 public:
  // Each filter works only under its own switch: the scheme under the firm's setting, the lump-sum
  // rate under the host's Ryczalt. A value passed while its switch is off is dropped and filters
  // nothing.
  FiltrTowarow(std::optional<std::string> schemat, std::optional<Decimal> stawka) {
    if (schemat && firma().KsiegujPrzyUzyciuSchematowKsiegowych) schemat_ = platform::AllTrim(*schemat);
    if (stawka && platform::host().Ryczalt) stawka_ = *stawka;
  }
  bool aktywny() const { return schemat_ || stawka_; }
  // Both conditions must hold, and an inactive one lets the line through. An item's data are
  // looked up at its first line and taken from towary_ for later lines.
  bool przepuszcza(const std::string& magazyn, const std::string& indeks) {
    // try_emplace leaves an existing entry alone and tells through nowy whether it added one, so a
    // single search serves both cases.
    auto [it, nowy] = towary_.try_emplace({magazyn, indeks});
    if (nowy) {
      if (schemat_)
        it->second.schemat = platform::AllTrim(FunkcjeMagazynu::schematKsiegowaniaTowaru(magazyn, indeks));
      if (stawka_) it->second.stawka = FunkcjeMagazynu::stawkaRyczaltuTowaru(magazyn, indeks);
    }
    return (!schemat_ || it->second.schemat == *schemat_) && (!stawka_ || it->second.stawka == *stawka_);
  }

 private:
  struct Towar {
    std::string schemat;
    Decimal stawka;
  };
  std::optional<std::string> schemat_;
  std::optional<Decimal> stawka_;
  std::map<std::pair<std::string, std::string>, Towar> towary_;
};

// Adds the lines into a fresh table without turning them between net and gross. A line takes one
// of three paths, tested in this order: correction, margin, plain value. A correction of a margin
// document therefore goes by the correction path. When the line query fails, the table comes back
// untouched.
FunkcjeMagazynu::Kwoty kwotyDokumentu(const Naglowek& n, int rok, const std::string& symbol, int miesiac,
                                      long long numer, const std::string& tryb,
                                      std::optional<std::string> schemat, std::optional<Decimal> stawka,
                                      const Zakres* zakresLinii) {
  FunkcjeMagazynu::Kwoty kwoty = FunkcjeMagazynu::tabela();
  const bool trybMarzy = tryb == FunkcjeMagazynu::kKsiegowanieMarzy;
  // The margin posting mode takes the margin path even when the header does not mark the document.
  const bool marza = trybMarzy || n.marza;
  const std::string waluta = marza ? n.waluta : std::string();
  const Decimal kurs = marza ? n.kurs : Decimal(1);
  const bool korygujacy = linia::korekta(symbol);
  FiltrTowarow filtr(std::move(schemat), stawka);
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie(kZapytanieLinii, {rok, platform::Fill(symbol, 3), miesiac, numer})) return kwoty;
  // stawkaVATwTabeli counts from 1 and the table from 0: the first code gives 1 and lands at index
  // 0.
  auto miejsce = [&](const Decimal& kod) -> Decimal& {
    return kwoty[static_cast<size_t>(FunkcjeMagazynu::stawkaVATwTabeli(kod) - 1)];
  };
  while (obszar.nastepny()) {
    const bool zakresem = zakresLinii && zakresLinii->ustawiony();
    if (zakresem || filtr.aktywny()) {
      const std::string magazyn = platform::FieldC(kolumny::OBROTYT::MAGAZYN);
      const std::string indeks = platform::FieldC(kolumny::OBROTYT::INDEX);
      // Both sides are trimmed, so blanks that pad the fields do not make equal keys differ.
      if (zakresem && (platform::AllTrim(magazyn) != platform::AllTrim(zakresLinii->magazyn) ||
                       platform::AllTrim(indeks) != platform::AllTrim(zakresLinii->indeks)))
        continue;
      // Tested after the range, so lines outside the range cost no lookup of a scheme or rate.
      if (filtr.aktywny() && !filtr.przepuszcza(magazyn, indeks)) continue;
    }
    const linia::Pola l = linia::Pola::biezace();
    if (korygujacy) {
      // The two parts go to their own rates, so a change of rate moves the amount between slots:
      // 100 added at one code and 100 taken off at another leave +100 and -100. With equal codes
      // only the difference remains.
      miejsce(l.stawka) += linia::poKorekcie(l);
      miejsce(l.stawkaRz) -= linia::przedKorekta(l);
    } else if (marza) {
      // The margin at the line's rate, the purchase price as not subject.
      Decimal zakup = l.cenaZak, sprzedaz = l.cena;
      if (trybMarzy) {
        // A unit price, so to the places of prices, as the purchase price it is set against.
        if (!Waluta::krajowa(waluta)) sprzedaz = Kursy::przeliczCene(l.cena, kurs, waluta);
      } else {
        zakup = Kursy::przeliczOdwrotnieCene(l.cenaZak, kurs, waluta);
      }
      // The discount applies to the sale price alone, after any conversion of currency.
      const Decimal poRabacie = linia::cena(sprzedaz, l.rabat);
      // For quantity 2, a discounted price of 120 and a purchase price of 100, the line's slot
      // gets 40 and the slot of -2 gets 200, together the 240 of the sale. Each part is rounded to
      // 2 places per line.
      miejsce(l.stawka) += Zaokraglij(l.ilosc * (poRabacie - zakup), 2);
      miejsce(-2) += Zaokraglij(l.ilosc * zakup, 2);
    } else {
      miejsce(l.stawka) += linia::wartosc(l.ilosc, l.cena, l.rabat);
    }
  }
  return kwoty;
}

bool platnikVat() { return firma().CzyWVAT(); }
}  // namespace

FunkcjeMagazynu::Kwoty FunkcjeMagazynu::tabela() { return Kwoty(aStawkiVAT().size()); }

// Gives the slot of a code, counted from 1; a code outside the list gets the slot of -2.
int FunkcjeMagazynu::stawkaVATwTabeli(const Decimal& kod) {
  const auto& kody = aStawkiVAT();
  auto it = std::find_if(kody.begin(), kody.end(), [&](int k) { return Decimal(k) == kod; });
  // Callers index a table with the result less 1, so -2 has to be in the list; otherwise the
  // result would point past the last slot.
  if (it == kody.end()) it = std::find(kody.begin(), kody.end(), -2);
  return static_cast<int>(it - kody.begin()) + 1;
}

// Converts slot by slot, because each code has its own factor. netto wins over brutto, and with
// neither set the amounts pass unchanged. Without suma the results are written back into kwoty, so
// a caller that needs the amounts again must pass a copy.
FunkcjeMagazynu::Wartosc FunkcjeMagazynu::sumujWartosc(Kwoty& kwoty, const Sumowanie& jak) {
  bool brutto = jak.brutto;
  // For a firm that does not pay VAT no tax is added, except for the symbols FW and KFW and for
  // types that OSS accepts. The net direction does not depend on this.
  if (!platnikVat() && !linia::wLiscie("FW |KFW", jak.symbol) && !OSS(jak.typ)) brutto = false;
  ArgumentyStawek argumenty = ArgumentyStawek::dnia(jak.data);
  argumenty.przejsciowe = false;
  argumenty.typFakt = jak.typ;
  argumenty.kraj = jak.kraj;
  Decimal suma;
  const auto& kody = aStawkiVAT();
  // A table handed in by a caller may differ in length from the list of codes, so both limit the
  // loop.
  for (size_t i = 0; i < kwoty.size() && i < kody.size(); ++i) {
    // With one code asked for, the other slots stay out of the sum, and in a returned table they
    // keep their unconverted amounts.
    if (jak.kod && Decimal(kody[i]) != *jak.kod) continue;
    Decimal kwota = kwoty[i];
    if (jak.netto) {
      const Decimal czynnik = StawkiVAT::wartoscBrutto(kody[i], argumenty);
      // The tax is rounded first and then subtracted, so net and tax add up exactly to the gross:
      // 100.00 at a factor of 1.23 gives a tax of 18.70 and a net of 81.30.
      const Decimal vat = Zaokraglij(kwota * (Decimal(1) - Decimal(1) / czynnik), 2);
      kwota = Zaokraglij(kwota - vat, 2);
    } else if (brutto) {
      kwota = Zaokraglij(kwota * StawkiVAT::wartoscBrutto(kody[i], argumenty), 2);
    }
    if (jak.suma)
      suma += kwota;
    else
      kwoty[i] = kwota;
  }
  if (jak.suma) return suma;
  return kwoty;
}

// Gives the amounts per code as the lines carry them. This is the one valuation that passes the
// shared range on, so a range set earlier still narrows the result.
FunkcjeMagazynu::Kwoty FunkcjeMagazynu::wartoscDokumentuKwoty(int rok, const std::string& symbol, int miesiac,
                                                              long long numer,
                                                              const std::optional<std::string>& tryb,
                                                              std::optional<std::string> schemat,
                                                              std::optional<Decimal> stawkaRyczaltu) {
  const Naglowek n = naglowek(rok, symbol, miesiac, numer);
  return kwotyDokumentu(n, rok, symbol, miesiac, numer, tryb.value_or(""), std::move(schemat), stawkaRyczaltu,
                        &zakres());
}

void FunkcjeMagazynu::wartoscDokumentuUstawZakres(const std::optional<std::string>& magazyn,
                                                  const std::optional<std::string>& indeks) {
  // An omitted part becomes empty instead of keeping its old value; omitting both switches the
  // range off.
  zakres() = {magazyn.value_or(""), indeks.value_or("")};
}

namespace {
FunkcjeMagazynu::Wartosc wycen(const Naglowek& n, int rok, const std::string& symbol, int miesiac,
                               long long numer, std::optional<bool> brutto, std::optional<bool> suma,
                               std::optional<bool> netto, const std::optional<std::string>& tryb,
                               std::optional<std::string> schemat, std::optional<Decimal> kod,
                               std::optional<FunkcjeMagazynu::Kwoty> kwoty,
                               std::optional<Decimal> stawkaRyczaltu) {
  // A ready table replaces the reading of lines, and then tryb, schemat and stawkaRyczaltu have no
  // effect. The header still matters, as its date, type and country choose the rates.
  FunkcjeMagazynu::Kwoty tabela = kwoty ? std::move(*kwoty)
                                        : kwotyDokumentu(n, rok, symbol, miesiac, numer, tryb.value_or(""),
                                                         std::move(schemat), stawkaRyczaltu, nullptr);
  FunkcjeMagazynu::Sumowanie jak;
  jak.brutto = brutto.value_or(false);
  jak.suma = suma.value_or(true);
  jak.netto = netto.value_or(false);
  jak.data = n.data;
  jak.kod = kod;
  // Filled to three characters to match list entries such as "FW ", which carry a trailing blank.
  jak.symbol = platform::Fill(symbol, 3);
  jak.typ = n.typ;
  jak.kraj = n.kraj;
  return FunkcjeMagazynu::sumujWartosc(tabela, jak);
}
}  // namespace

FunkcjeMagazynu::Wartosc FunkcjeMagazynu::wartoscDokumentu(
    int rok, const std::string& symbol, int miesiac, long long numer, std::optional<bool> brutto,
    std::optional<bool> suma, std::optional<bool> netto, const std::optional<std::string>& tryb,
    std::optional<std::string> schemat, std::optional<Decimal> kod, std::optional<Kwoty> kwoty,
    std::optional<Decimal> stawkaRyczaltu) {
  return wycen(naglowek(rok, symbol, miesiac, numer), rok, symbol, miesiac, numer, brutto, suma, netto, tryb,
               std::move(schemat), kod, std::move(kwoty), stawkaRyczaltu);
}

FunkcjeMagazynu::Wartosc FunkcjeMagazynu::wartoscDokumentuNetto(int rok, const std::string& symbol,
                                                                int miesiac, long long numer,
                                                                std::optional<bool> cenyBrutto,
                                                                std::optional<Decimal> kod,
                                                                std::optional<bool> suma) {
  const Naglowek n = naglowek(rok, symbol, miesiac, numer);
  // The caller's answer about the price kind goes before the header's. Tax is taken out only when
  // the prices are gross; net prices are just added.
  const bool zBrutto = cenyBrutto.value_or(n.cenyBrutto);
  return wycen(n, rok, symbol, miesiac, numer, std::nullopt, suma, zBrutto, std::nullopt, std::nullopt, kod,
               std::nullopt, std::nullopt);
}

FunkcjeMagazynu::Wartosc FunkcjeMagazynu::wartoscDokumentuBrutto(int rok, const std::string& symbol,
                                                                 int miesiac, long long numer,
                                                                 std::optional<bool> cenyBrutto,
                                                                 std::optional<Decimal> kod,
                                                                 std::optional<bool> suma) {
  const Naglowek n = naglowek(rok, symbol, miesiac, numer);
  const bool zBrutto = cenyBrutto.value_or(n.cenyBrutto);
  // The reverse of the net method: tax is added only when the prices are net, since gross prices
  // already contain it.
  return wycen(n, rok, symbol, miesiac, numer, !zBrutto, suma, std::nullopt, std::nullopt, std::nullopt, kod,
               std::nullopt, std::nullopt);
}

std::vector<FunkcjeMagazynu::Wartosc> FunkcjeMagazynu::wartoscDokumentuNettoIBrutto(
    int rok, const std::string& symbol, int miesiac, long long numer, std::optional<bool> cenyBrutto,
    std::optional<bool> suma) {
  const Naglowek n = naglowek(rok, symbol, miesiac, numer);
  const bool zBrutto = cenyBrutto.value_or(n.cenyBrutto);
  // The lines are read once here and serve both results.
  const Kwoty kwoty = kwotyDokumentu(n, rok, symbol, miesiac, numer, "", std::nullopt, std::nullopt, nullptr);
  Sumowanie jak;
  jak.suma = suma.value_or(true);
  jak.data = n.data;
  jak.symbol = platform::Fill(symbol, 3);
  jak.typ = n.typ;
  jak.kraj = n.kraj;
  // Each conversion gets its own copy, because sumujWartosc writes into the table when no sum is
  // asked for.
  Kwoty naNetto = kwoty, naBrutto = kwoty;
  Sumowanie netto = jak, brutto = jak;
  // Only one of the two converts: the net result when prices are gross, the gross result when they
  // are net. The net value comes first in the answer.
  netto.netto = zBrutto;
  brutto.brutto = !zBrutto;
  return {sumujWartosc(naNetto, netto), sumujWartosc(naBrutto, brutto)};
}

// Keeps the unconverted table with the header data in the returned object, so its wartosc can be
// asked many times, for other kinds or codes, without another query.
FunkcjeMagazynu::Wycena FunkcjeMagazynu::wycenaDokumentu(int rok, const std::string& symbol, int miesiac,
                                                         long long numer,
                                                         const std::optional<std::string>& tryb) {
  const Naglowek n = naglowek(rok, symbol, miesiac, numer);
  Wycena w;
  w.kwoty_ =
      kwotyDokumentu(n, rok, symbol, miesiac, numer, tryb.value_or(""), std::nullopt, std::nullopt, nullptr);
  w.jak_.data = n.data;
  w.jak_.symbol = platform::Fill(symbol, 3);
  w.jak_.typ = n.typ;
  w.jak_.kraj = n.kraj;
  return w;
}

Decimal FunkcjeMagazynu::Wycena::wartosc(std::optional<bool> brutto, std::optional<bool> netto,
                                         std::optional<Decimal> kod) const {
  // Works on copies, so one question does not change the answer to the next.
  Kwoty kwoty = kwoty_;
  Sumowanie jak = jak_;
  jak.brutto = brutto.value_or(false);
  jak.netto = netto.value_or(false);
  jak.kod = kod;
  return liczba(sumujWartosc(kwoty, jak));
}

// A result that holds a table instead of a sum counts as zero.
Decimal FunkcjeMagazynu::liczba(const Wartosc& wartosc) {
  const Decimal* d = std::get_if<Decimal>(&wartosc);
  return d ? *d : Decimal();
}

Decimal FunkcjeMagazynu::funduszPromocji(std::optional<int> rok, std::optional<std::string> symbol,
                                         std::optional<int> miesiac, std::optional<long long> numer,
                                         std::optional<Decimal> udzial) {
  // Omitted parts of the key come from the current OBROTYD row, so a caller that leaves any out
  // must already stand on the document.
  if (!rok) rok = static_cast<int>(FieldN(kolumny::OBROTYD::ROK).toLongLong());
  if (!symbol) symbol = platform::FieldC(kolumny::OBROTYD::SYMBOL);
  if (!miesiac) miesiac = static_cast<int>(FieldN(kolumny::OBROTYD::MIESIAC).toLongLong());
  if (!numer) numer = FieldN(kolumny::OBROTYD::NUMER).toLongLong();
  if (!linia::wLiscie("RR |KRR", *symbol)) return 0;
  const Decimal netto = liczba(wartoscDokumentuNetto(*rok, *symbol, *miesiac, *numer));
  // Rounded to whole units: a net value of 12600 and a share of 0.001 give 12.6, so 13.
  return Zaokraglij(netto * udzial.value_or(Decimal::fromUnits(1, 3)), 0);
}

}  // namespace podstawy
