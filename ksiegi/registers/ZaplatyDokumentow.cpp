/*
 * Keeps payments in memory by document and tells which of them came before a given day and what
 * they add up to. A document gets a number when first named, and that number indexes the parallel
 * vectors of keys, payments and payment IDs, which must therefore grow together. Payments come
 * from a query or one at a time and are kept in the order of their IDs. The list for a given
 * payment is built as a new one, filtered, sorted and joined by day, so the kept lists do not
 * change.
 */
#include "ksiegi/registers/ZaplatyDokumentow.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/ZAPLATK.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
namespace z = kolumny::ZAPLATK;

// Trimming makes a padded column text and a bare one the same document: "ABC  " and "ABC" give
// equal keys.
ZaplatyDokumentow::Dokument ZaplatyDokumentow::klucz(int rok, const std::string& nazwaSkr,
                                                     const std::string& numerDok, const Date& data) {
  return {rok, platform::RTrim(nazwaSkr), platform::RTrim(numerDok), data};
}

// Owned keys and views both hash through here, as a lookup without copying needs equal keys to
// hash equally. An empty date counts as 0, the same as 1900-01-01; RowneDokumenty still compares
// the dates themselves, so a shared hash costs only time.
size_t ZaplatyDokumentow::HashDokumentu::operator()(const Widok& d) const {
  static const Date kPoczatek = Date::fromYmd(1900, 1, 1);
  const Date& data = std::get<3>(d);
  size_t h = std::hash<std::string_view>()(std::get<2>(d));
  h = h * 1000003 ^ std::hash<std::string_view>()(std::get<1>(d));
  h = h * 1000003 ^ static_cast<size_t>(std::get<0>(d));
  return h * 1000003 ^ static_cast<size_t>(data.isEmpty() ? 0 : data - kPoczatek);
}

void ZaplatyDokumentow::wczytaj(int odRoku, int doRoku, const std::string& warunek,
                                const std::vector<platform::Value>& parametry) {
  // The years take {1} and {2}, which is why the caller's own parameters follow them.
  platform::Params p{odRoku, doRoku};
  p.insert(p.end(), parametry.begin(), parametry.end());
  platform::KontekstZbioru zaplaty;
  const std::string tekst =
      "FROM ZAPLATK WHERE ROK>={1} AND ROK<={2}" + (warunek.empty() ? "" : " AND " + warunek);
  // When the query gives no set, nothing is added and the payments read before stay.
  if (zaplaty.zapytanie(tekst, p)) {
    while (zaplaty.nastepny()) {
      dodaj(static_cast<int>(platform::FieldN(z::ROK).toLongLong()), platform::FieldN(z::ID).toLongLong(),
            platform::FieldC(z::NAZWA_SKR), platform::FieldC(z::NUMER_DOK), platform::FieldD(z::DATA_DOK),
            platform::FieldD(z::DATA), platform::FieldN(z::KWOTA));
    }
  }
}

void ZaplatyDokumentow::dodaj(int rok, long long id, const std::string& nazwaSkr, const std::string& numerDok,
                              const Date& dataDok, const Date& data, const Decimal& kwota) {
  dodaj(numer({rok, platform::RTrimView(nazwaSkr), platform::RTrimView(numerDok), dataDok}), id, data, kwota);
}

size_t ZaplatyDokumentow::numer(const Widok& dokument) {
  // Most are named again: their texts are copied only the first time.
  if (const std::optional<size_t> n = znajdz(dokument)) return *n;
  const auto& [rok, skrot, numer, data] = dokument;
  // The size of klucze_ before the push is the index the new key is about to take.
  const auto wpis =
      numery_.emplace(Dokument{rok, std::string(skrot), std::string(numer), data}, klucze_.size()).first;
  // The map's nodes stay in place when it rehashes, so this pointer holds as long as the entry is
  // not erased.
  klucze_.push_back(&wpis->first);
  zaplaty_.emplace_back();
  idy_.emplace_back();
  return wpis->second;
}

std::optional<size_t> ZaplatyDokumentow::znajdz(const Widok& dokument) const {
  const auto wpis = numery_.find(dokument);
  if (wpis == numery_.end()) return std::nullopt;
  return wpis->second;
}

void ZaplatyDokumentow::zarezerwuj(size_t numer, size_t ile) {
  // reserve takes a total, not an addition: with 3 payments kept and ile of 4, room is made for 7.
  zaplaty_[numer].reserve(zaplaty_[numer].size() + ile);
  idy_[numer].reserve(idy_[numer].size() + ile);
}

void ZaplatyDokumentow::dodaj(size_t numer, long long id, const Date& data, const Decimal& kwota) {
  std::vector<long long>& idy = idy_[numer];
  // Mostly read in the IDs' order: then it goes last.
  const auto miejsce =
      idy.empty() || idy.back() < id ? idy.end() : std::lower_bound(idy.begin(), idy.end(), id);
  // With IDs 3, 7 and 9 kept, another 7 is dropped here, while 8 goes on to position 2 in both
  // lists.
  if (miejsce != idy.end() && *miejsce == id) return;
  Zaplaty& zaplaty = zaplaty_[numer];
  // The payment goes in first, as inserting into idy would invalidate miejsce, from which the
  // position is counted.
  zaplaty.emplace(zaplaty.begin() + (miejsce - idy.begin()), data, kwota);
  idy.insert(miejsce, id);
}

const ZaplatyDokumentow::Zaplaty& ZaplatyDokumentow::zaplaty(int rok, const std::string& nazwaSkr,
                                                             const std::string& numerDok,
                                                             const Date& dataDok) const {
  return zaplaty(Widok{rok, platform::RTrimView(nazwaSkr), platform::RTrimView(numerDok), dataDok});
}

const ZaplatyDokumentow::Zaplaty& ZaplatyDokumentow::zaplaty(const Dokument& d) const {
  return zaplaty(widok(d));
}

const ZaplatyDokumentow::Zaplaty& ZaplatyDokumentow::zaplaty(const Widok& d) const {
  // Static because a reference to it is returned and must outlive the call.
  static const Zaplaty kBrak;
  const std::optional<size_t> n = znajdz(d);
  return n ? zaplaty(*n) : kBrak;
}

// The list must already be sorted by date, as only neighbours are joined.
void ZaplatyDokumentow::polaczDni(Zaplaty& zaplaty) {
  // The walk took a day's payments as one: listed one by one, their shares came out otherwise, and the
  // payment completing the document was left a grosz off what the day's build had entered.
  if (std::adjacent_find(zaplaty.begin(), zaplaty.end(),
                         [](const auto& a, const auto& b) { return a.first == b.first; }) == zaplaty.end())
    return;
  // Counts the days already written. It never passes j, so only entries already read are
  // overwritten: 10 and 20 on the 5th, then 5 on the 7th, become 30 and 5.
  size_t dni = 0;
  for (size_t j = 0; j < zaplaty.size(); ++j) {
    if (dni > 0 && zaplaty[dni - 1].first == zaplaty[j].first)
      zaplaty[dni - 1].second += zaplaty[j].second;
    else
      zaplaty[dni++] = zaplaty[j];
  }
  zaplaty.resize(dni);
}

std::pair<ZaplatyDokumentow::Zaplaty, Decimal> ZaplatyDokumentow::zaplatyDokumentu(
    int rok, const std::string& nazwaSkr, const std::string& numerDok, const Date& dataDok,
    const Date& dataZaplaty, const Decimal& kwota, bool nieWczesniejNizDokument) const {
  return zaplatyDokumentu(klucz(rok, nazwaSkr, numerDok, dataDok), dataZaplaty, kwota,
                          nieWczesniejNizDokument);
}

std::pair<ZaplatyDokumentow::Zaplaty, Decimal> ZaplatyDokumentow::zaplatyDokumentu(
    const Dokument& dokument, const Date& dataZaplaty, const Decimal& kwota,
    bool nieWczesniejNizDokument) const {
  return zaplatyDokumentu(
      zaplaty(dokument), dataZaplaty, kwota,
      nieWczesniejNizDokument ? std::optional<Date>(std::get<3>(dokument)) : std::nullopt);
}

// Say the document is dated 10 March, given as nieWczesniejNiz, and 40 was paid on 5 March. Asked
// for 15 March, the 40 is listed under 10 March and counted as earlier; asked for 10 March, it is
// left out of both.
std::pair<ZaplatyDokumentow::Zaplaty, Decimal> ZaplatyDokumentow::zaplatyDokumentu(
    const Zaplaty& wszystkie, const Date& dataZaplaty, const Decimal& kwota,
    const std::optional<Date>& nieWczesniejNiz) {
  Zaplaty wynik;
  wynik.reserve(wszystkie.size() + 1);
  Decimal wczesniej;
  for (const auto& [data, k] : wszystkie) {
    // The walk enters a payment dated before its document on the document's day: there it is that day's
    // own, not one before itself.
    const Date& dzien = nieWczesniejNiz && data < *nieWczesniejNiz ? *nieWczesniejNiz : data;
    if (dzien < dataZaplaty) {
      wynik.emplace_back(dzien, k);
      wczesniej += k;
    }
  }
  const auto wczesniejsza = [](const auto& a, const auto& b) { return a.first < b.first; };
  // Payments are mostly entered in date order: then there is nothing to sort.
  if (!std::is_sorted(wynik.begin(), wynik.end(), wczesniejsza))
    std::stable_sort(wynik.begin(), wynik.end(), wczesniejsza);
  polaczDni(wynik);
  // Added after the sorting and joining: every entry before it has an earlier date, so the current
  // payment is always last and stands alone. Its amount is not part of wczesniej.
  wynik.emplace_back(dataZaplaty, kwota);
  return {std::move(wynik), wczesniej};
}

}  // namespace ksiegi
