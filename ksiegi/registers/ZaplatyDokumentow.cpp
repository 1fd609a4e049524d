#include "ksiegi/registers/ZaplatyDokumentow.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/ZAPLATK.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
namespace z = kolumny::ZAPLATK;

ZaplatyDokumentow::Dokument ZaplatyDokumentow::klucz(int rok, const std::string& nazwaSkr,
                                                     const std::string& numerDok, const Date& data) {
  return {rok, platform::RTrim(nazwaSkr), platform::RTrim(numerDok), data};
}

size_t ZaplatyDokumentow::HashDokumentu::operator()(const Dokument& d) const {
  static const Date kPoczatek = Date::fromYmd(1900, 1, 1);
  const Date& data = std::get<3>(d);
  size_t h = std::hash<std::string>()(std::get<2>(d));
  h = h * 1000003 ^ std::hash<std::string>()(std::get<1>(d));
  h = h * 1000003 ^ static_cast<size_t>(std::get<0>(d));
  return h * 1000003 ^ static_cast<size_t>(data.isEmpty() ? 0 : data - kPoczatek);
}

void ZaplatyDokumentow::wczytaj(int odRoku, int doRoku, const std::string& warunek,
                                const std::vector<platform::Value>& parametry) {
  platform::Params p{odRoku, doRoku};
  p.insert(p.end(), parametry.begin(), parametry.end());
  platform::KontekstZbioru zaplaty;
  const std::string tekst =
      "FROM ZAPLATK WHERE ROK>={1} AND ROK<={2}" + (warunek.empty() ? "" : " AND " + warunek);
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
  if (przeczytane_.count({rok, id})) return;
  dodaj(klucz(rok, nazwaSkr, numerDok, dataDok), id, data, kwota);
}

void ZaplatyDokumentow::dodaj(const Dokument& d, long long id, const Date& data, const Decimal& kwota) {
  if (!przeczytane_.emplace(std::get<0>(d), id).second) return;
  wpisy_[d].push_back({id, data, kwota});
  zaplaty_.erase(d);
}

const ZaplatyDokumentow::Zaplaty& ZaplatyDokumentow::zaplaty(int rok, const std::string& nazwaSkr,
                                                             const std::string& numerDok,
                                                             const Date& dataDok) const {
  return zaplaty(klucz(rok, nazwaSkr, numerDok, dataDok));
}

const ZaplatyDokumentow::Zaplaty& ZaplatyDokumentow::zaplaty(const Dokument& d) const {
  static const Zaplaty kBrak;
  auto it = zaplaty_.find(d);
  if (it != zaplaty_.end()) return it->second;
  const auto wpisy = wpisy_.find(d);
  if (wpisy == wpisy_.end()) return kBrak;
  // The table's order is the order of the IDs, as a query of the document's rows gives them.
  std::vector<Wpis> w = wpisy->second;
  std::sort(w.begin(), w.end(), [](const Wpis& a, const Wpis& b) { return a.id < b.id; });
  Zaplaty lista;
  lista.reserve(w.size());
  for (const Wpis& x : w) lista.emplace_back(x.data, x.kwota);
  return zaplaty_.emplace(d, std::move(lista)).first->second;
}

std::pair<ZaplatyDokumentow::Zaplaty, Decimal> ZaplatyDokumentow::zaplatyDokumentu(
    int rok, const std::string& nazwaSkr, const std::string& numerDok, const Date& dataDok,
    const Date& dataZaplaty, const Decimal& kwota) const {
  return zaplatyDokumentu(klucz(rok, nazwaSkr, numerDok, dataDok), dataZaplaty, kwota);
}

std::pair<ZaplatyDokumentow::Zaplaty, Decimal> ZaplatyDokumentow::zaplatyDokumentu(
    const Dokument& dokument, const Date& dataZaplaty, const Decimal& kwota) const {
  return zaplatyDokumentu(zaplaty(dokument), dataZaplaty, kwota);
}

std::pair<ZaplatyDokumentow::Zaplaty, Decimal> ZaplatyDokumentow::zaplatyDokumentu(const Zaplaty& wszystkie,
                                                                                   const Date& dataZaplaty,
                                                                                   const Decimal& kwota) {
  Zaplaty wynik;
  wynik.reserve(wszystkie.size() + 1);
  Decimal wczesniej;
  for (const auto& [data, k] : wszystkie) {
    if (data < dataZaplaty) {
      wynik.emplace_back(data, k);
      wczesniej += k;
    }
  }
  const auto wczesniejsza = [](const auto& a, const auto& b) { return a.first < b.first; };
  // Payments are mostly entered in date order: then there is nothing to sort.
  if (!std::is_sorted(wynik.begin(), wynik.end(), wczesniejsza))
    std::stable_sort(wynik.begin(), wynik.end(), wczesniejsza);
  wynik.emplace_back(dataZaplaty, kwota);
  return {std::move(wynik), wczesniej};
}

}  // namespace ksiegi
