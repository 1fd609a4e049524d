// The payments (ZAPLATK rows) of many documents read in one query and kept by document: what a build
// asks of a document's payments at every payment it enters, answered from memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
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
  // `dataZaplaty`, by date (a day's summed, as the walk takes them), then the one of that day; with what
  // the earlier ones paid. The document's payments must be among those read. `nieWczesniejNizDokument`: a
  // payment dated before the document is the document's day's, as the income tax's walk takes it.
  std::pair<Zaplaty, platform::Decimal> zaplatyDokumentu(int rok, const std::string& nazwaSkr,
                                                         const std::string& numerDok,
                                                         const platform::Date& dataDok,
                                                         const platform::Date& dataZaplaty,
                                                         const platform::Decimal& kwota,
                                                         bool nieWczesniejNizDokument = false) const;
  // The document's payments read, each with its date and amount, in the table's order.
  const Zaplaty& zaplaty(int rok, const std::string& nazwaSkr, const std::string& numerDok,
                         const platform::Date& dataDok) const;

  // A document by its year, short name and number without their trailing blanks, and its date.
  using Dokument = std::tuple<int, std::string, std::string, platform::Date>;
  static Dokument klucz(int rok, const std::string& nazwaSkr, const std::string& numerDok,
                        const platform::Date& data);
  // The same key over texts held elsewhere: looked up without copying them.
  using Widok = std::tuple<int, std::string_view, std::string_view, platform::Date>;
  static Widok widok(const Dokument& d) {
    return {std::get<0>(d), std::get<1>(d), std::get<2>(d), std::get<3>(d)};
  }
  struct HashDokumentu {
    using is_transparent = void;
    size_t operator()(const Dokument& d) const { return (*this)(widok(d)); }
    size_t operator()(const Widok& d) const;
  };
  struct RowneDokumenty {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return std::get<0>(a) == std::get<0>(b) && std::get<3>(a) == std::get<3>(b) &&
             std::get<2>(a) == std::get<2>(b) && std::get<1>(a) == std::get<1>(b);
    }
  };
  // Documents are numbered as first named, their key hashed once: a walk that keeps a document's number
  // finds its payments by it. numer numbers a new one; znajdz finds one named before. The texts are the
  // key's, without their trailing blanks.
  size_t numer(const Widok& dokument);
  std::optional<size_t> znajdz(const Widok& dokument) const;
  const Dokument& dokument(size_t numer) const { return *klucze_[numer]; }
  size_t ile() const { return klucze_.size(); }
  // As dodaj and zaplaty above, the document given by its number. A list stays where it is until another
  // document is numbered.
  void dodaj(size_t numer, long long id, const platform::Date& data, const platform::Decimal& kwota);
  const Zaplaty& zaplaty(size_t numer) const { return zaplaty_[numer]; }
  // Room for `ile` more payments of the document: only an optimisation.
  void zarezerwuj(size_t numer, size_t ile);
  // As zaplaty and zaplatyDokumentu above, the document given by its key (klucz).
  const Zaplaty& zaplaty(const Dokument& dokument) const;
  std::pair<Zaplaty, platform::Decimal> zaplatyDokumentu(const Dokument& dokument,
                                                         const platform::Date& dataZaplaty,
                                                         const platform::Decimal& kwota,
                                                         bool nieWczesniejNizDokument = false) const;
  // The same of a document whose payments `wszystkie` (zaplaty's list) were looked up before; a payment
  // dated before `nieWczesniejNiz` (the document's date, where a payment counts on it) is that day's.
  static std::pair<Zaplaty, platform::Decimal> zaplatyDokumentu(
      const Zaplaty& wszystkie, const platform::Date& dataZaplaty, const platform::Decimal& kwota,
      const std::optional<platform::Date>& nieWczesniejNiz = std::nullopt);
  // A list by date with each day's payments summed into one.
  static void polaczDni(Zaplaty& zaplaty);

 private:
  const Zaplaty& zaplaty(const Widok& dokument) const;
  std::unordered_map<Dokument, size_t, HashDokumentu, RowneDokumenty> numery_;
  std::vector<const Dokument*> klucze_;  // by number, kept in numery_
  // By number: the document's payments in the table's order, the order of their IDs, and those IDs. A
  // payment's row is told by its ID among its document's: one read before is not kept twice.
  std::vector<Zaplaty> zaplaty_;
  std::vector<std::vector<long long>> idy_;
};

}  // namespace ksiegi
