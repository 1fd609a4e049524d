// The payments (ZAPLATK rows) of many documents read in one query and kept by document: what a build
// asks of a document's payments at every payment it enters, answered from memory.
#pragma once

#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace ksiegi {

class ZaplatyDokumentow {
 public:
  using Zaplaty = std::vector<std::pair<platform::Date, platform::Decimal>>;

  // Reads the payments of years odRoku..doRoku that meet `warunek` (a query condition whose parameters
  // are numbered from {3}; empty: all of them); a payment read before is not kept twice.
  void wczytaj(int odRoku, int doRoku, const std::string& warunek,
               const std::vector<platform::Value>& parametry);
  // Keeps one payment read elsewhere (a walk of the table), as wczytaj would have kept it.
  void dodaj(int rok, long long id, const std::string& nazwaSkr, const std::string& numerDok,
             const platform::Date& dataDok, const platform::Date& data, const platform::Decimal& kwota);

  // As ZaplatyOkresu::zaplatyDokumentu, from the payments read: the document's payments made before
  // `dataZaplaty`, by date (a day's in the table's order), then the one of that day; with what the
  // earlier ones paid. The document's payments must be among those read.
  std::pair<Zaplaty, platform::Decimal> zaplatyDokumentu(int rok, const std::string& nazwaSkr,
                                                         const std::string& numerDok,
                                                         const platform::Date& dataDok,
                                                         const platform::Date& dataZaplaty,
                                                         const platform::Decimal& kwota) const;
  // The document's payments read, each with its date and amount, in the table's order.
  const Zaplaty& zaplaty(int rok, const std::string& nazwaSkr, const std::string& numerDok,
                         const platform::Date& dataDok) const;

  // A document by its year, short name and number without their trailing blanks, and its date.
  using Dokument = std::tuple<int, std::string, std::string, platform::Date>;
  static Dokument klucz(int rok, const std::string& nazwaSkr, const std::string& numerDok,
                        const platform::Date& data);
  struct HashDokumentu {
    size_t operator()(const Dokument& d) const;
  };
  // As dodaj and zaplaty above, the document given by its key (klucz), the year being the key's.
  void dodaj(const Dokument& dokument, long long id, const platform::Date& data,
             const platform::Decimal& kwota);
  const Zaplaty& zaplaty(const Dokument& dokument) const;
  std::pair<Zaplaty, platform::Decimal> zaplatyDokumentu(const Dokument& dokument,
                                                         const platform::Date& dataZaplaty,
                                                         const platform::Decimal& kwota) const;
  // The same of a document whose payments `wszystkie` (zaplaty's list) were looked up before.
  static std::pair<Zaplaty, platform::Decimal> zaplatyDokumentu(const Zaplaty& wszystkie,
                                                                const platform::Date& dataZaplaty,
                                                                const platform::Decimal& kwota);

 private:
  struct Wpis {
    long long id;
    platform::Date data;
    platform::Decimal kwota;
  };
  std::unordered_map<Dokument, std::vector<Wpis>, HashDokumentu> wpisy_;
  mutable std::unordered_map<Dokument, Zaplaty, HashDokumentu>
      zaplaty_;  // wpisy_ in the table's order, made when first asked
  struct HashId {
    size_t operator()(const std::pair<int, long long>& p) const {
      return std::hash<long long>()(p.second) * 31 + static_cast<size_t>(p.first);
    }
  };
  std::unordered_set<std::pair<int, long long>, HashId> przeczytane_;  // {year, ID}
};

}  // namespace ksiegi
