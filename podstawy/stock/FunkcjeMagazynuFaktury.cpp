// What an invoice is and what it prints beside its lines: the corrected invoice, the receipt, the kind
// of document, the copy label, the final and simplified invoice, rebate information, GTU codes and the
// sales representative; and the before-correction copies that follow an uncorrected invoice's lines.
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/ports/KartotekaTowarowCelowych.h"
#include "platform/services/HostContext.h"
#include "podstawy/common/Host.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/dictionary/PRZEDHAN.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/stock/FunkcjeMagazynu.h"
#include "podstawy/stock/WartoscLinii.h"

namespace podstawy {

using platform::Date;
using platform::Decimal;

namespace {
constexpr const char* kNaglowek = "FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}";
constexpr const char* kLinie = "FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}";

// Identifies a document. The order of params() must match {1} to {4} in the queries that use it,
// and the symbol is padded to three characters to match the stored column.
struct Klucz {
  long long rok = 0;
  std::string symbol;
  long long miesiac = 0, numer = 0;
  platform::Params params() const { return {rok, platform::Fill(symbol, 3), miesiac, numer}; }
};

// The key given, its parts left out taken from the current row.
Klucz klucz(const std::optional<int>& rok, const std::optional<std::string>& symbol,
            const std::optional<int>& miesiac, const std::optional<long long>& numer) {
  using namespace platform;
  // Parts left out come from the current OBROTYD row, so the key has to be built before another
  // query changes that row. A zero passed in is kept as given.
  Klucz k;
  k.rok = rok ? *rok : FieldN(kolumny::OBROTYD::ROK).toLongLong();
  k.symbol = symbol ? *symbol : FieldC(kolumny::OBROTYD::SYMBOL);
  k.miesiac = miesiac ? *miesiac : FieldN(kolumny::OBROTYD::MIESIAC).toLongLong();
  k.numer = numer ? *numer : FieldN(kolumny::OBROTYD::NUMER).toLongLong();
  return k;
}

// Reads the corrected document's key from the K-prefixed fields of the current row, so the
// correcting document's header must be current.
Klucz korygowany() {
  using namespace platform;
  return {FieldN(kolumny::OBROTYD::KROK).toLongLong(), FieldC(kolumny::OBROTYD::KSYMBOL),
          FieldN(kolumny::OBROTYD::KMIESIAC).toLongLong(), FieldN(kolumny::OBROTYD::KNUMER).toLongLong()};
}

// The corrected document's header made current in the guard; false when there is none.
bool naKorygowanym(platform::KontekstZbioru& obszar, const std::optional<int>& rok,
                   const std::optional<std::string>& symbol, const std::optional<int>& miesiac,
                   const std::optional<long long>& numer) {
  Klucz k;
  // With no key given the current row is taken as the correcting document. With any part given,
  // that document's header is loaded first to reach its correction fields.
  if (!rok && !symbol && !miesiac && !numer) {
    k = korygowany();
  } else {
    const Klucz dokument = klucz(rok, symbol, miesiac, numer);
    if (!obszar.zapytanie(kNaglowek, dokument.params())) return false;
    k = korygowany();
    // The key is already copied into k, so the guard can be closed and used again for the
    // corrected header.
    obszar.zamknij();
  }
  // A blank symbol means that the document corrects nothing.
  if (platform::AllTrim(k.symbol).empty()) return false;
  return obszar.zapytanie(kNaglowek, k.params());
}
}  // namespace

std::string FunkcjeMagazynu::numerFakturyDorv(std::optional<std::string> numer) {
  return numer ? *numer : platform::FieldC(kolumny::OBROTYD::DORV_REF);
}

std::string FunkcjeMagazynu::numerFakturyKorygowanej(std::optional<int> rok,
                                                     const std::optional<std::string>& symbol,
                                                     std::optional<int> miesiac,
                                                     std::optional<long long> numer) {
  platform::KontekstZbioru obszar;
  if (!naKorygowanym(obszar, rok, symbol, miesiac, numer)) return "";
  // Called without arguments, numerFaktury reads the current row, which is the corrected header as
  // long as obszar is open.
  return numerFaktury();
}

Date FunkcjeMagazynu::dataFakturyKorygowanej(std::optional<int> rok, const std::optional<std::string>& symbol,
                                             std::optional<int> miesiac, std::optional<long long> numer) {
  platform::KontekstZbioru obszar;
  if (!naKorygowanym(obszar, rok, symbol, miesiac, numer)) return {};
  return platform::FieldD(kolumny::OBROTYD::DATA_FAKT);
}

std::string FunkcjeMagazynu::numerParagonu(std::optional<std::string> paragon) {
  using namespace platform;
  std::string numer = AllTrim(paragon ? *paragon : FieldC(kolumny::OBROTYD::PARAGON));
  // The fallback also applies when the caller passes a blank number: a document marked LPARA then
  // gives its own FAKTURA, as dataParagonu gives DATA_FAKT.
  if (numer.empty() && FieldL(kolumny::OBROTYD::LPARA)) return FieldC(kolumny::OBROTYD::FAKTURA);
  return numer;
}

Date FunkcjeMagazynu::dataParagonu(std::optional<Date> data) {
  using namespace platform;
  const Date d = data ? *data : FieldD(kolumny::OBROTYD::DATA_PARA);
  if (d.isEmpty() && FieldL(kolumny::OBROTYD::LPARA)) return FieldD(kolumny::OBROTYD::DATA_FAKT);
  return d;
}

// The order of tests matters, as a row may carry several flags: margin comes first, then a "WZ "
// with ZREALIZ set, then LFAKT before LPARA and LFAKT_SF.
std::string FunkcjeMagazynu::typDokumentu() {
  using namespace platform;
  const std::string symbol = FieldC(kolumny::OBROTYD::SYMBOL);
  if (fakturaMarza()) return AllTrim(symbol) + " Marża";
  if (symbol == "WZ " && FieldL(kolumny::OBROTYD::ZREALIZ)) return "WZ-";
  if (FieldL(kolumny::OBROTYD::LFAKT)) return AllTrim(symbol);
  if (FieldL(kolumny::OBROTYD::LPARA)) return FieldL(kolumny::OBROTYD::LFISK) ? "PF" : "PA";
  if (FieldL(kolumny::OBROTYD::LFAKT_SF)) return "SF";
  return AllTrim(symbol);
}

std::string FunkcjeMagazynu::oryginalKopia(std::optional<int> egzemplarz) {
  const platform::Value& v = platform::host().MagDrukUstawieniaBiezace.DrukowanaFakturaOryginalKopia;
  // A setting that is not a number is treated as 1, which leaves the choice to the egzemplarz
  // argument.
  const long long ustawienie = v.isNumber() ? v.asNumber().toLongLong() : 1;
  if (ustawienie == 2) return "Oryginał";
  if (ustawienie == 3) return "Kopia";
  if (ustawienie == 4) return "";
  return egzemplarz.value_or(1) <= 1 ? "Oryginał/Kopia" : "Oryginał";
}

// Relies on the naming of symbols: corrections start with "K", as KFA does for FA. An empty symbol
// is not a correction.
bool FunkcjeMagazynu::korekta(std::optional<std::string> symbol) {
  const std::string s = symbol ? *symbol : platform::FieldC(kolumny::OBROTYD::SYMBOL);
  return !s.empty() && s[0] == 'K';
}

// Brings the _RZ fields of the lines in step with the present price, quantity, rebate and rate,
// for symbols FA and RA only.
void FunkcjeMagazynu::sprawdzDokumentKorygujacy(std::optional<int> rok,
                                                const std::optional<std::string>& symbol,
                                                std::optional<int> miesiac, std::optional<long long> numer) {
  using namespace platform;
  const Klucz k = klucz(rok, symbol, miesiac, numer);
  if (Fill(k.symbol, 3) != "FA " && Fill(k.symbol, 3) != "RA ") return;
  // Once a correction points at the document, the _RZ copies must stay as they are, so nothing is
  // written.
  if (XqlExists("FROM OBROTYD WHERE KROK={1} AND KSYMBOL={2} AND KMIESIAC={3} AND KNUMER={4}", k.params()))
    return;
  KontekstZbioru obszar;
  if (!obszar.zapytanie(kLinie, k.params())) return;
  using namespace kolumny;
  while (obszar.nastepny()) {
    // Lines already in step are passed over, which avoids needless locks and writes.
    if (FieldN(OBROTYT::CENA) == FieldN(OBROTYT::CENA_RZ) &&
        FieldN(OBROTYT::ILOSC) == FieldN(OBROTYT::ILOSC_RZ) &&
        FieldN(OBROTYT::RABAT) == FieldN(OBROTYT::RABAT_RZ) &&
        FieldN(OBROTYT::STAWKAVAT) == FieldN(OBROTYT::STAWKA_RZ))
      continue;
    // A line that cannot be locked is skipped and keeps its old copies; the loop goes on with the
    // next one.
    if (!RecLock()) continue;
    FieldPut(OBROTYT::CENA_RZ, FieldN(OBROTYT::CENA));
    FieldPut(OBROTYT::ILOSC_RZ, FieldN(OBROTYT::ILOSC));
    FieldPut(OBROTYT::RABAT_RZ, FieldN(OBROTYT::RABAT));
    FieldPut(OBROTYT::STAWKA_RZ, FieldN(OBROTYT::STAWKAVAT));
    RecUnlock();
  }
}

// Tells a final invoice by its lines: one of them must hold the goods registered as "Zaliczka". FZ
// and KFZ documents are ruled out beforehand.
bool FunkcjeMagazynu::fakturaKoncowa(std::optional<int> rok, const std::optional<std::string>& symbol,
                                     std::optional<int> miesiac, std::optional<long long> numer) {
  const Klucz k = klucz(rok, symbol, miesiac, numer);
  if (linia::wLiscie("FZ |KFZ", k.symbol)) return false;
  const platform::Array zaliczka = platform::ports::KartotekaTowarowCelowych::pobierz("Zaliczka", false);
  // The first two elements are the warehouse and index of those goods; anything else in their
  // place means that no such goods are set up.
  if (zaliczka.size() < 2 || !zaliczka[0].isText() || !zaliczka[1].isText()) return false;
  const std::string magazyn = platform::AllTrim(zaliczka[0].asText()),
                    indeks = platform::AllTrim(zaliczka[1].asText());
  // Without this check, blank settings would match a line with a blank warehouse and index.
  if (magazyn.empty() || indeks.empty()) return false;
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie(kLinie, k.params())) return false;
  while (obszar.nastepny()) {
    if (platform::AllTrim(platform::FieldC(kolumny::OBROTYT::MAGAZYN)) == magazyn &&
        platform::AllTrim(platform::FieldC(kolumny::OBROTYT::INDEX)) == indeks)
      return true;
  }
  return false;
}

// All conditions must hold on the header: both receipt flags, a tax number, an invoice date, type
// 0 and a value of at most 450, so 450.00 passes and 450.01 does not.
bool FunkcjeMagazynu::fakturaUproszczona(std::optional<int> rok, const std::optional<std::string>& symbol,
                                         std::optional<int> miesiac, std::optional<long long> numer) {
  using namespace platform;
  const Klucz k = klucz(rok, symbol, miesiac, numer);
  KontekstZbioru obszar;
  if (!obszar.zapytanie(kNaglowek, k.params())) return false;
  return FieldL(kolumny::OBROTYD::LPARA) && FieldL(kolumny::OBROTYD::LFISK) &&
         !AllTrim(FieldC(kolumny::OBROTYD::NIP)).empty() && !FieldD(kolumny::OBROTYD::DATA_FAKT).isEmpty() &&
         FieldN(kolumny::OBROTYD::WARTOSC_F) <= Decimal(450) && FieldN(kolumny::OBROTYD::TYP_FAKT).isZero();
}

// The main setting gives the answer, and drukujRabatNiezerowy can only turn it off, when no line
// carries a rebate.
bool FunkcjeMagazynu::drukujInformacjeORabacie(std::optional<int> rok,
                                               const std::optional<std::string>& symbol,
                                               std::optional<int> miesiac, std::optional<long long> numer) {
  bool wynik = firma().drukujRabat;
  if (!firma().drukujRabatNiezerowy) return wynik;
  const Klucz k = klucz(rok, symbol, miesiac, numer);
  // Returns true also when the document has no lines, and stops at the first line with a rebate.
  auto bezRabatu = [](const Klucz& dokument) {
    platform::KontekstZbioru obszar;
    if (obszar.zapytanie(kLinie, dokument.params()))
      while (obszar.nastepny())
        if (!platform::FieldN(kolumny::OBROTYT::RABAT).isZero()) return false;
    return true;
  };
  bool zerowe = bezRabatu(k);
  // A correction may have removed the rebate, so the corrected document's lines are checked too: a
  // rebate there still allows the information to print.
  if (zerowe && korekta(k.symbol)) {
    platform::KontekstZbioru obszar;
    if (obszar.zapytanie(kNaglowek, k.params())) {
      const Klucz kor = korygowany();
      obszar.zamknij();
      zerowe = bezRabatu(kor);
    }
  }
  if (zerowe) wynik = false;
  return wynik;
}

// Returns the distinct codes in the order of the lines. Lines are read into memory first, since
// filling a missing code needs a query on TOWAR for each line.
std::vector<std::string> FunkcjeMagazynu::GTU(std::optional<int> rok,
                                              const std::optional<std::string>& symbol,
                                              std::optional<int> miesiac, std::optional<long long> numer) {
  const Klucz k = klucz(rok, symbol, miesiac, numer);
  struct Linia {
    long long gtu;
    std::string magazyn, indeks;
  };
  std::vector<Linia> linie;
  {
    platform::KontekstZbioru obszar;
    if (obszar.zapytanie(kLinie, k.params()))
      while (obszar.nastepny())
        linie.push_back({platform::FieldN(kolumny::OBROTYT::GTU).toLongLong(),
                         platform::FieldC(kolumny::OBROTYT::MAGAZYN),
                         platform::FieldC(kolumny::OBROTYT::INDEX)});
  }
  std::vector<std::string> kody;
  for (const Linia& l : linie) {
    long long gtu = l.gtu;
    // The code on the line wins; zero means none, and the goods' own code is tried. If that is
    // zero too, the line adds nothing.
    if (gtu == 0) {
      platform::KontekstZbioru obszar;
      if (obszar.zapytanie("FROM TOWAR WHERE MAGAZYN={1} AND INDEX={2}", {l.magazyn, l.indeks}))
        gtu = platform::FieldN(kolumny::TOWAR::GTU).toLongLong();
    }
    if (gtu == 0) continue;
    // Two digits at least: 7 becomes "GTU_07".
    const std::string kod = "GTU_" + platform::StrZero(gtu, 2);
    if (std::find(kody.begin(), kody.end(), kod) == kody.end()) kody.push_back(kod);
  }
  return kody;
}

std::string FunkcjeMagazynu::przedstawicielHandlowy(std::optional<std::string> kod) {
  std::string k = kod ? *kod : platform::FieldC(kolumny::OBROTYD::PRZED_HAND);
  platform::KontekstZbioru obszar;
  // When the representative is not found, the code itself is returned as it was given, so the
  // print still shows something.
  if (!obszar.zapytanie("FROM PRZEDHAN WHERE PRZED_HAND={1}", {platform::Fill(k, 10)})) return k;
  return platform::AllTrim(platform::FieldC(kolumny::PRZEDHAN::NAZWISKO)) + " " +
         platform::AllTrim(platform::FieldC(kolumny::PRZEDHAN::IMIE));
}

}  // namespace podstawy
