// The computation of the sales structure of the VAT register.
#include "ksiegi/periods/StrukturaRejestruObliczenia.h"

#include <algorithm>
#include <map>
#include <optional>

#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/ports/EwidencjaVat.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "platform/ui/OknoPostepu.h"
#include "podstawy/documents/KontoKsiegowe.h"
#include "podstawy/documents/RozliczenieKwartalne.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

using platform::Array;
using platform::Decimal;
using platform::Value;

namespace {

// Turns the VAT register into twelve month tables and their totals. oblicz() passes one local
// array of months through three steps in a fixed order: zsumujRejestr() adds up purchases and
// gross sales per rate slot, podziel() replaces the sales with a split by purchase shares, and
// wypelnijTabele() turns the result into the cells that callers read. The slot table ties register
// columns to table columns, and the row enumeration indexes both the sums and the labels, so these
// orders must stay in step.
struct Stawka {
  const platform::Column* netto;
  const platform::Column* vat;  // nullptr: the slot has no VAT (0 %, exempt)
  int kod;                      // the stored rate code; 0 for a slot without VAT
};
// Slot s is table column s + 3. naglowek() relies on the 0 % slot being column 7 and the exempt
// one column 8.
constexpr std::array<Stawka, StrukturaRejestruObliczenia::kStawki> kSloty{
    {{&kolumny::EWIDVAT::NETTO22, &kolumny::EWIDVAT::VAT22, 22},
     {&kolumny::EWIDVAT::NETTO12, &kolumny::EWIDVAT::VAT12, 12},
     {&kolumny::EWIDVAT::NETTO07, &kolumny::EWIDVAT::VAT07, 7},
     {&kolumny::EWIDVAT::NETTO03, &kolumny::EWIDVAT::VAT03, 3},
     {&kolumny::EWIDVAT::NETTO0, nullptr, 0},
     {&kolumny::EWIDVAT::NETTOZWOL, nullptr, 0},
     {&kolumny::EWIDVAT::NETTO81, &kolumny::EWIDVAT::VAT81, 81},
     {&kolumny::EWIDVAT::NETTO82, &kolumny::EWIDVAT::VAT82, 82},
     {&kolumny::EWIDVAT::NETTO83, &kolumny::EWIDVAT::VAT83, 83},
     {&kolumny::EWIDVAT::NETTO84, &kolumny::EWIDVAT::VAT84, 84}}};

constexpr std::array<const char*, StrukturaRejestruObliczenia::kWiersze> kEtykiety{
    "            Brutto", "  Nabycie    Netto", "               VAT", "     Udział %",
    " Dostawa    Brutto", "    w        Netto", "strukturze     VAT"};

// Used as indexes into a month's rows and into kEtykiety, so both must keep this order.
enum Wiersz {
  kNabycieBrutto,
  kNabycieNetto,
  kNabycieVat,
  kUdzial,
  kDostawaBrutto,
  kDostawaNetto,
  kDostawaVat
};

// The rates of one date serve all twelve months: the first day of the accounting month.
podstawy::ArgumentyStawek dzienOdniesienia() {
  const auto& h = platform::host();
  return podstawy::ArgumentyStawek::dnia(platform::PierwszyDzienMiesiaca(h.RokKsiegowy, h.MiesiacKsiegowy));
}

// The month table a register row counts in: the quarter's first month where its VAT is settled
// quarterly, else its VAT month held within 1 to 12.
int miesiacTabeli(int miesiacVat) {
  const int kwartal = podstawy::RozliczenieKwartalne::Kwartal(miesiacVat);
  // Quarter 2 gives 4, so rows of April, May and June all count in April's table.
  if (platform::host().Vat_KW[kwartal - 1]) return 3 * kwartal - 2;
  return std::clamp(miesiacVat, 1, 12);
}

template <class T>
Decimal suma(const T& wiersz) {
  Decimal s;
  for (const Decimal& d : wiersz) s += d;
  return s;
}

}  // namespace

// Fills the tables with zeros, so they can be read by month before the first oblicz().
StrukturaRejestruObliczenia::StrukturaRejestruObliczenia() { wypelnijTabele({}); }

// The range is tested before the slot table is indexed.
std::optional<int> StrukturaRejestruObliczenia::kodStawki(int kolumna) {
  if (kolumna < 3 || kolumna > 12 || kSloty[kolumna - 3].kod == 0) return std::nullopt;
  return kSloty[kolumna - 3].kod;
}

// Columns 7 and 8 have no rate code and must be answered before kodStawki() is dereferenced; any
// other column has to be within 3 to 12.
std::string StrukturaRejestruObliczenia::naglowek(int kolumna) {
  if (kolumna == 7) return "0%";
  if (kolumna == 8) return "Zwolnione";
  return podstawy::StawkiVAT::opis(*kodStawki(kolumna), dzienOdniesienia());
}

std::string StrukturaRejestruObliczenia::tytul(int miesiac) {
  const int kwartal = podstawy::RozliczenieKwartalne::Kwartal(miesiac);
  if (platform::host().Vat_KW[kwartal - 1])
    return "Struktura rejestru na " + platform::Liczebnik(kwartal) + " kwartał";
  return "Struktura rejestru na miesiąc " + platform::Lower(platform::MiesiacE(miesiac));
}

const Value& StrukturaRejestruObliczenia::komorka(int miesiac, int wiersz, int kolumna) const {
  return tabela_.at(miesiac - 1).asArray().at(wiersz - 1).asArray().at(kolumna - 1);
}

void StrukturaRejestruObliczenia::oblicz(const Decimal& kwotaBrutto) {
  // Starts from zeros on each call, so repeated computations do not add up.
  std::array<Miesiac, 12> kwoty{};
  zsumujRejestr(kwoty);
  podziel(kwoty, kwotaBrutto);
  wypelnijTabele(kwoty);
}

void StrukturaRejestruObliczenia::zsumujRejestr(std::array<Miesiac, 12>& kwoty) {
  platform::KontekstZbioru obszar;
  // The whole accounting year, every register, as the builder's defaults have it.
  const int ewidencja = ports::EwidencjaVat::otworz({}, {}, {}, {}, {}, {}, {});
  // Without an opened register the sums stay zero and the tables are still filled.
  if (ewidencja <= 0) return;
  // Closes the register on every way out, exceptions included. Being declared after the work-area
  // context, it is destroyed first, while that context still holds.
  struct Zamknij {
    int obszar;
    ~Zamknij() {
      platform::Wybierz(obszar);
      platform::ZamknijZbior();
    }
  } zamknij{ewidencja};
  // Sums: the rows in record order, which needs no index.
  platform::UstawPorzadek(0);
  platform::GoTop();
  platform::OknoPostepu postep(platform::LastRec());
  // An account's flag is read once per computation, not once per register row.
  std::map<int, bool> wStrukturze;
  for (; !platform::Eof(); platform::Skip(1)) {
    const int konto = static_cast<int>(platform::FieldN(kolumny::EWIDVAT::KONTO).toLongLong());
    auto it = wStrukturze.find(konto);
    if (it == wStrukturze.end()) {
      it = wStrukturze.emplace(konto, podstawy::KontoKsiegowe::struktura(konto)).first;
      // Selects the register again after the account lookup, because FieldN, Skip and Eof act on
      // the current work area.
      platform::Wybierz(ewidencja);
    }
    const int rejestr = static_cast<int>(platform::FieldN(kolumny::EWIDVAT::REJESTR).toLongLong());
    // Register 1 holds the sales, 2 to 7 the purchases; other rows are passed over.
    if (it->second && rejestr >= 1 && rejestr <= 7) {
      Miesiac& m =
          kwoty[miesiacTabeli(static_cast<int>(platform::FieldN(kolumny::EWIDVAT::MIES_VAT).toLongLong())) -
                1];
      for (int s = 0; s < StrukturaRejestruObliczenia::kStawki; ++s) {
        const Decimal netto = platform::FieldN(*kSloty[s].netto);
        const Decimal vat = kSloty[s].vat ? platform::FieldN(*kSloty[s].vat) : Decimal();
        if (rejestr == 1) {
          // Only the gross is gathered for sales, as podziel() derives net and VAT after the
          // split.
          m[kDostawaBrutto][s] += netto + vat;
        } else {
          m[kNabycieBrutto][s] += netto + vat;
          m[kNabycieNetto][s] += netto;
          m[kNabycieVat][s] += vat;
        }
      }
    }
    postep.Zrob();
  }
  postep.destroy();
}

// Purchases of 300 and 100 give shares of 0.75 and 0.25, so sales of 1000 become 750 and 250. At a
// rate of 22, the 750 holds 750 * 22 / 122 = 135.25 VAT, rounded, and 614.75 net.
void StrukturaRejestruObliczenia::podziel(std::array<Miesiac, 12>& kwoty, const Decimal& kwotaBrutto) const {
  const auto dzien = dzienOdniesienia();
  std::array<Decimal, kStawki> stawka{}, brutto{};
  for (int s = 0; s < StrukturaRejestruObliczenia::kStawki; ++s) {
    if (kSloty[s].kod == 0) continue;
    stawka[s] = podstawy::StawkiVAT::wartosc(kSloty[s].kod, dzien);
    brutto[s] = podstawy::StawkiVAT::wartoscBrutto(kSloty[s].kod, dzien);
  }
  for (Miesiac& m : kwoty) {
    const Decimal zakupy = suma(m[kNabycieBrutto]);
    // Must be summed before the loop, which overwrites the gross sales of each slot.
    const Decimal sprzedaz = suma(m[kDostawaBrutto]);
    for (int s = 0; s < StrukturaRejestruObliczenia::kStawki; ++s) {
      // A month without purchases has no shares: they are set to 0 instead of dividing by zero,
      // and its split and totals come out as 0.
      m[kUdzial][s] = zakupy.isZero() ? Decimal() : m[kNabycieBrutto][s] / zakupy;
      m[kDostawaBrutto][s] = sprzedaz * m[kUdzial][s];
      // The register mode takes the VAT out of the gross with the exact rate...
      m[kDostawaVat][s] =
          kSloty[s].kod == 0 ? Decimal() : m[kDostawaBrutto][s] * stawka[s] / (stawka[s] + Decimal(100));
      m[kDostawaNetto][s] = m[kDostawaBrutto][s] - m[kDostawaVat][s];
    }
    if (kwotaBrutto.isZero()) continue;
    // Replaces the sales split but keeps the purchase shares. A typed 1220 with a share of 1 and a
    // multiplier of 1.22 gives 1000 net and 220 VAT.
    for (int s = 0; s < StrukturaRejestruObliczenia::kStawki; ++s) {
      m[kDostawaBrutto][s] = kwotaBrutto * m[kUdzial][s];
      // ...the gross-amount mode divides by the four-place multiplier.
      m[kDostawaNetto][s] = kSloty[s].kod == 0 ? m[kDostawaBrutto][s] : m[kDostawaBrutto][s] / brutto[s];
      // Taking VAT as the remainder makes net and VAT add up to the gross.
      m[kDostawaVat][s] = m[kDostawaBrutto][s] - m[kDostawaNetto][s];
    }
  }
}

void StrukturaRejestruObliczenia::wypelnijTabele(const std::array<Miesiac, 12>& kwoty) {
  tabela_.clear();
  wartosc_.clear();
  for (const Miesiac& m : kwoty) {
    Array wiersze;
    for (int w = 0; w < kWiersze; ++w) {
      // The empty second cell keeps column k at index k - 1.
      Array komorki{Value(kEtykiety[w]), Value()};
      for (int s = 0; s < StrukturaRejestruObliczenia::kStawki; ++s) {
        const bool bezVat = kSloty[s].kod == 0 && (w == kNabycieVat || w == kDostawaVat);
        if (bezVat) {
          komorki.emplace_back("");
        } else {
          // Shares are held as fractions and become percent only here: 0.75 is stored in the table
          // as 75.
          komorki.emplace_back(w == kUdzial ? m[w][s] * Decimal(100) : m[w][s]);
        }
      }
      wiersze.emplace_back(std::move(komorki));
    }
    tabela_.emplace_back(std::move(wiersze));
    Decimal vat;
    for (int s = 0; s < StrukturaRejestruObliczenia::kStawki; ++s) {
      if (kSloty[s].kod != 0) vat += m[kDostawaVat][s];
    }
    // The window and the printout read these by position: gross, net, VAT.
    wartosc_.emplace_back(Array{suma(m[kDostawaBrutto]), suma(m[kDostawaNetto]), vat});
  }
}

}  // namespace ksiegi
