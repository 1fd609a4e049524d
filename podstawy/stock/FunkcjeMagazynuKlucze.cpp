// Keys of stock documents, orders, offers, templates and goods, and the printed numbers built from them.
#include <string_view>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "podstawy/common/Host.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/FunkcjeMagazynu.h"
#include "podstawy/stock/NumerFaktury.h"
#include "podstawy/stock/WartoscLinii.h"

namespace podstawy {

namespace {
// Three-character symbols, blanks included, parted by "|". Both numbering methods below use it to
// tell invoices from other documents.
constexpr std::string_view kSymboleFaktur = "FA |KFA|FP |KFP|FW |KFW|RR |KRR|FZ |KFZ|PA |KPA|RA |KRA";

// Pads on the left with blanks, not zeros. A number wider than the field is not cut: 123456 at
// width 5 stays six characters and lengthens the key.
std::string wPrawo(long long liczba, size_t szerokosc) {
  std::string t = std::to_string(liczba);
  if (t.size() < szerokosc) t.insert(0, szerokosc - t.size(), ' ');
  return t;
}

// Builds "FA 12/03/2024", or "FA 12/2024" when the month is 0. An empty symbol leaves the blank
// before the number.
std::string pelny(int rok, const std::string& symbol, int miesiac, long long numer) {
  std::string t = platform::AllTrim(symbol) + " " + std::to_string(numer) + "/";
  if (miesiac != 0) t += platform::StrZero(miesiac, 2) + "/";
  return t + std::to_string(rok);
}
}  // namespace

// Fixed widths of 4, 3, 2 and 5 characters make the key comparable as text. For 2024, "FA", 3 and
// 12 the parts are "2024", "FA ", " 3" and "   12". A longer symbol is not cut.
std::string FunkcjeMagazynu::kluczDokumentu(int rok, const std::string& symbol, int miesiac,
                                            long long numer) {
  std::string s = symbol;
  if (s.size() < 3) s.append(3 - s.size(), ' ');
  return wPrawo(rok, 4) + s + wPrawo(miesiac, 2) + wPrawo(numer, 5);
}

// Same key with each "+" in the symbol turned into a blank, so "FA+" and "FA " give the same
// result.
std::string FunkcjeMagazynu::indeksDokumentu(int rok, const std::string& symbol, int miesiac,
                                             long long numer) {
  std::string s = symbol;
  for (char& c : s)
    if (c == '+') c = ' ';
  return kluczDokumentu(rok, s, miesiac, numer);
}

// Unlike kluczDokumentu, the symbol is joined as it stands, so the caller must pass it at its full
// width or the parts after it shift.
std::string FunkcjeMagazynu::kluczZamowienia(int rok, const std::string& symbol, int miesiac,
                                             long long numer) {
  return wPrawo(rok, 4) + symbol + wPrawo(miesiac, 2) + wPrawo(numer, 5);
}

std::string FunkcjeMagazynu::kluczOferty(int rok, const std::string& symbol, int miesiac, long long numer) {
  return kluczZamowienia(rok, symbol, miesiac, numer);
}

std::string FunkcjeMagazynu::kluczFaktury(const platform::Value& rok, std::optional<int> miesiac,
                                          std::optional<long long> numer) {
  return NumerFaktury::indeks(rok, miesiac, numer);
}

std::string FunkcjeMagazynu::kluczSzablonu(const std::string& nazwa) { return platform::Fill(nazwa, 25); }

// Padding each part keeps the index at a fixed position; warehouse "A" with index "B1" cannot run
// together with "AB" and "1".
std::string FunkcjeMagazynu::kluczTowaru(const std::string& magazyn, const std::string& indeks) {
  return platform::Fill(magazyn, 3) + platform::Fill(indeks, 30);
}

std::string FunkcjeMagazynu::kluczProdukcji(const std::string& magazyn, const std::string& indeks) {
  return kluczTowaru(magazyn, indeks);
}

// Two goods keys in a row, so the order of the pairs matters: swapping them gives another key.
std::string FunkcjeMagazynu::kluczNormProdukcji(const std::string& magazyn, const std::string& indeks,
                                                const std::string& magazyn2, const std::string& indeks2) {
  return kluczTowaru(magazyn, indeks) + kluczTowaru(magazyn2, indeks2);
}

std::string FunkcjeMagazynu::pelenNumer(int rok, const std::optional<std::string>& symbol, int miesiac,
                                        long long numer) {
  return pelny(rok, symbol.value_or(""), miesiac, numer);
}

std::string FunkcjeMagazynu::numerZamowienia(int rok, const std::optional<std::string>& symbol, int miesiac,
                                             long long numer) {
  return pelny(rok, symbol.value_or(""), miesiac, numer);
}

std::string FunkcjeMagazynu::numerOferty(int rok, const std::optional<std::string>& symbol, int miesiac,
                                         long long numer) {
  return pelny(rok, symbol.value_or(""), miesiac, numer);
}

std::string FunkcjeMagazynu::uproszczonyNumer(int rok, int miesiac, long long numer) {
  std::string t = std::to_string(numer) + "/";
  if (miesiac != 0) t += platform::StrZero(miesiac, 2) + "/";
  return t + std::to_string(rok);
}

// Invoices sort by their stored FAKTURA text. Others put the year first and pad month and number
// with zeros, as in "WZ 2024/03/00012", so that text order follows number order: unpadded, 12
// would come before 9.
std::string FunkcjeMagazynu::numerDokumentuDoSortowania() {
  using namespace platform;
  const std::string symbol = FieldC(kolumny::OBROTYD::SYMBOL);
  if (linia::wLiscie(kSymboleFaktur, symbol))
    return AllTrim(symbol) + " " + AllTrim(FieldC(kolumny::OBROTYD::FAKTURA));
  return AllTrim(symbol) + " " + std::to_string(FieldN(kolumny::OBROTYD::ROK).toLongLong()) + "/" +
         StrZero(FieldN(kolumny::OBROTYD::MIESIAC).toLongLong(), 2) + "/" +
         StrZero(FieldN(kolumny::OBROTYD::NUMER).toLongLong(), 5);
}

std::string FunkcjeMagazynu::numerDokumentuKorekta() {
  using namespace platform;
  const std::string symbol = FieldC(kolumny::OBROTYD::KSYMBOL);
  // The correction fields hold the register key, not the FAKTURA text, so an invoice's number
  // shows as "?". numerFakturyKorygowanej gets it by loading the corrected header.
  if (linia::wLiscie(kSymboleFaktur, symbol)) return AllTrim(symbol) + " ?";
  return pelny(static_cast<int>(FieldN(kolumny::OBROTYD::KROK).toLongLong()), symbol,
               static_cast<int>(FieldN(kolumny::OBROTYD::KMIESIAC).toLongLong()),
               FieldN(kolumny::OBROTYD::KNUMER).toLongLong());
}

// Each omitted argument is taken from the current OBROTYD row, so a caller without such a row must
// pass all three.
std::string FunkcjeMagazynu::numerFaktury(std::optional<std::string> faktura,
                                          std::optional<std::string> symbol, std::optional<bool> bezSymbolu) {
  using namespace platform;
  if (!faktura) faktura = FieldC(kolumny::OBROTYD::FAKTURA);
  if (!symbol) symbol = FieldC(kolumny::OBROTYD::SYMBOL);
  if (!bezSymbolu) bezSymbolu = FieldL(kolumny::OBROTYD::FAKTURA_DN);
  std::string czesc;
  // For symbols outside this list, or with bezSymbolu set, the symbol part stays empty. The list
  // also has "FA+", which kSymboleFaktur lacks.
  if (!*bezSymbolu && linia::wLiscie("FA |KFA|FZ |KFZ|RR |KRR|FW |KFW|FA+|FP |KFP|PA |KPA|RA |KRA", *symbol))
    czesc = AllTrim(*symbol);
  const std::string& numer = *faktura;  // kept as stored, blanks included
  // With symbol "FA " and number "12/2024", setting 1 gives "FA 12/2024", 2 gives "FA12/2024" and
  // others the number alone. Under setting 1 an empty symbol part still leaves a leading blank.
  switch (firma().nSposobKsiegowaniaFakturyZMagazynu) {
    case 1:
      return czesc + " " + numer;
    case 2:
      return czesc + numer;
    default:
      return numer;
  }
}

}  // namespace podstawy
