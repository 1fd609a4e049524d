// The value of a stock document: its lines added per VAT rate in the document's own price kind, then
// each rate's total turned between gross and net with the rate of the document's date.
#include <algorithm>
#include <string_view>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

using platform::Date;
using platform::Decimal;
using platform::FieldN;
using platform::Zaokraglij;

namespace {
constexpr std::string_view kKorekty = "KPZ|KWZ|KFA|KRR|KFW|KFZ";
constexpr const char* kZapytanieDokumentu = "FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}";

// The rate codes taken when the library is first used.
const std::vector<int>& aStawkiVAT() {
  static const std::vector<int> kody = StawkiVAT::wszystkieStawki();
  return kody;
}

size_t pozycja(int kod) {
  const auto& kody = aStawkiVAT();
  auto it = std::find(kody.begin(), kody.end(), kod);
  if (it == kody.end()) it = std::find(kody.begin(), kody.end(), -2);
  return static_cast<size_t>(it - kody.begin());
}

bool wLiscie(std::string_view lista, const std::string& symbol) {
  return !platform::AllTrim(symbol).empty() && lista.find(symbol) != std::string_view::npos;
}

int impp() { return platform::host().MagazynIMPP; }

Decimal cenaPoRabacie(const Decimal& cena, const Decimal& rabat) {
  return Zaokraglij(cena * (Decimal(1) - rabat / 100), impp());
}

Decimal wartoscLinii(const Decimal& ilosc, const Decimal& cena, const Decimal& rabat) {
  return Zaokraglij(cenaPoRabacie(cena, rabat) * ilosc, 2);
}

int kodLinii(std::string_view pole) { return static_cast<int>(FieldN(pole).toLongLong()); }

// A line of a correction: what it changes, at the rate it now has (and the old rate's value taken away
// when the rate changed).
void korekta(FunkcjeMagazynu::Kwoty& kwoty) {
  const Decimal ilosc = FieldN(kolumny::OBROTYT::ILOSC), cena = FieldN(kolumny::OBROTYT::CENA),
                rabat = FieldN(kolumny::OBROTYT::RABAT);
  const Decimal iloscRz = FieldN(kolumny::OBROTYT::ILOSC_RZ), cenaRz = FieldN(kolumny::OBROTYT::CENA_RZ),
                rabatRz = FieldN(kolumny::OBROTYT::RABAT_RZ);
  const int stawka = kodLinii("STAWKAVAT"), stawkaRz = kodLinii("STAWKA_RZ");
  const bool dodana = iloscRz.isZero() && stawkaRz == 0 && cenaRz.isZero() && rabat.isZero();
  const Decimal przed = wartoscLinii(iloscRz, cenaRz, rabatRz);
  Decimal zmiana;
  if (dodana)
    zmiana = wartoscLinii(ilosc, cena, rabat);
  else if (ilosc.isZero() && stawka == stawkaRz && rabat.isZero())
    zmiana = wartoscLinii(iloscRz, cena, rabatRz) - przed;
  else if (stawka != stawkaRz && rabat.isZero())
    zmiana = przed;
  else if (rabat.isZero())
    zmiana = wartoscLinii(iloscRz + ilosc, cenaRz, rabatRz) - przed;
  else
    zmiana = Zaokraglij(Zaokraglij(cenaRz * ((Decimal(1) - rabatRz / 100) + rabat / 100), impp()), 2);
  kwoty[pozycja(stawka)] += zmiana;
  if (!dodana && stawka != stawkaRz) kwoty[pozycja(stawkaRz)] -= przed;
}

struct Naglowek {
  bool znaleziony = false;
  Date data;
  int typ = 0;
  std::string kraj;
  bool cenyBrutto = false;
  bool marza = false;
  std::string waluta;
  Decimal kurs = 1;
};

Naglowek naglowek(int rok, const std::string& symbol, int miesiac, long long numer) {
  Naglowek n;
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie(kZapytanieDokumentu, {rok, platform::Fill(symbol, 3), miesiac, numer})) return n;
  n.znaleziony = true;
  n.data = platform::FieldD(kolumny::OBROTYD::DATA_DOK);
  n.typ = static_cast<int>(FieldN(kolumny::OBROTYD::TYP_FAKT).toLongLong());
  n.kraj = Kontrahent::kraj();
  n.cenyBrutto = platform::FieldL(kolumny::OBROTYD::CENA_BRT);
  n.marza = !platform::AllTrim(platform::FieldC(kolumny::OBROTYD::FAKTURAT)).empty();
  n.waluta = platform::FieldC(kolumny::OBROTYD::WALUTA);
  n.kurs = FieldN(kolumny::OBROTYD::KURS);
  platform::Params korygowany{FieldN(kolumny::OBROTYD::KROK), platform::FieldC(kolumny::OBROTYD::KSYMBOL),
                              FieldN(kolumny::OBROTYD::KMIESIAC), FieldN(kolumny::OBROTYD::KNUMER)};
  obszar.zamknij();
  // A correction is valued at the rates of the document it corrects.
  if (wLiscie(kKorekty, platform::Fill(symbol, 3)) && obszar.zapytanie(kZapytanieDokumentu, korygowany)) {
    n.data = platform::FieldD(kolumny::OBROTYD::DATA_DOK);
  }
  return n;
}
}  // namespace

FunkcjeMagazynu::Kwoty FunkcjeMagazynu::wartoscDokumentuKwoty(int rok, const std::string& symbol, int miesiac,
                                                             long long numer) {
  Kwoty kwoty(aStawkiVAT().size());
  const Naglowek n = naglowek(rok, symbol, miesiac, numer);
  const bool korygujacy = wLiscie(kKorekty, platform::Fill(symbol, 3));
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                        {rok, platform::Fill(symbol, 3), miesiac, numer}))
    return kwoty;
  while (obszar.nastepny()) {
    if (korygujacy) {
      korekta(kwoty);
    } else if (n.marza) {
      // A margin invoice: the margin at the line's rate, the purchase price as not subject.
      const Decimal ilosc = FieldN(kolumny::OBROTYT::ILOSC);
      const Decimal zakup =
          Kursy::przeliczOdwrotnieCene(FieldN(kolumny::OBROTYT::CENA_ZAK), n.kurs, n.waluta);
      const Decimal sprzedaz = cenaPoRabacie(FieldN(kolumny::OBROTYT::CENA), FieldN(kolumny::OBROTYT::RABAT));
      kwoty[pozycja(kodLinii("STAWKAVAT"))] += Zaokraglij(ilosc * (sprzedaz - zakup), 2);
      kwoty[pozycja(-2)] += Zaokraglij(ilosc * zakup, 2);
    } else {
      kwoty[pozycja(kodLinii("STAWKAVAT"))] += wartoscLinii(
          FieldN(kolumny::OBROTYT::ILOSC), FieldN(kolumny::OBROTYT::CENA), FieldN(kolumny::OBROTYT::RABAT));
    }
  }
  return kwoty;
}

Decimal FunkcjeMagazynu::wartoscDokumentuNetto(int rok, const std::string& symbol, int miesiac, long long numer,
                                               std::optional<bool> cenyBrutto, std::optional<int> kod) {
  const Naglowek n = naglowek(rok, symbol, miesiac, numer);
  const bool zBrutto = cenyBrutto.value_or(n.cenyBrutto);
  const Kwoty kwoty = wartoscDokumentuKwoty(rok, symbol, miesiac, numer);
  ArgumentyStawek argumenty = ArgumentyStawek::dnia(n.data);
  argumenty.przejsciowe = false;
  argumenty.typFakt = n.typ;
  argumenty.kraj = n.kraj;
  Decimal suma;
  for (size_t i = 0; i < kwoty.size(); ++i) {
    const int kodStawki = aStawkiVAT()[i];
    if (kod && *kod != kodStawki) continue;
    if (!zBrutto) {
      suma += kwoty[i];
      continue;
    }
    // Gross amounts turn net per rate: the VAT part of the rate's total comes off.
    const Decimal czynnik = StawkiVAT::wartoscBrutto(kodStawki, argumenty);
    const Decimal vat = Zaokraglij(kwoty[i] * (Decimal(1) - Decimal(1) / czynnik), 2);
    suma += Zaokraglij(kwoty[i] - vat, 2);
  }
  return suma;
}

Decimal FunkcjeMagazynu::funduszPromocji(std::optional<int> rok, std::optional<std::string> symbol,
                                         std::optional<int> miesiac, std::optional<long long> numer,
                                         std::optional<Decimal> udzial) {
  if (!rok) rok = static_cast<int>(FieldN(kolumny::OBROTYD::ROK).toLongLong());
  if (!symbol) symbol = platform::FieldC(kolumny::OBROTYD::SYMBOL);
  if (!miesiac) miesiac = static_cast<int>(FieldN(kolumny::OBROTYD::MIESIAC).toLongLong());
  if (!numer) numer = FieldN(kolumny::OBROTYD::NUMER).toLongLong();
  if (!wLiscie("RR |KRR", *symbol)) return 0;
  const Decimal netto = wartoscDokumentuNetto(*rok, *symbol, *miesiac, *numer);
  return Zaokraglij(netto * udzial.value_or(Decimal::fromUnits(1, 3)), 0);
}

}  // namespace podstawy
