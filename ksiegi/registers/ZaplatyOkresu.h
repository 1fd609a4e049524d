// The payments of a period as the cash methods walk them: grouped by document and day, each group's
// amount split in home currency over the document's journal rows. The VAT register, the lump-sum
// register and the tax book keep their own rules (which rows take part, what a row can still take, how
// a share is entered) and hand them in.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ksiegi/registers/ZaplatyDokumentow.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/data/ZapamietaneWiersze.h"

namespace platform {
class KontekstZbioru;
}

namespace ksiegi {

// The net and VAT of a rate code on the current journal or work row for the date; -3 is the amount
// without deduction, which has no VAT column of its own.
platform::Decimal nettoStawki(int kod, const platform::Date& data);
platform::Decimal vatStawki(int kod, const platform::Date& data);

class ZaplatyOkresu {
 public:
  struct Grupa {
    int rok;
    // Padded as FieldC pads them; held by the walk, one for all the document's groups.
    const std::string& skrot;
    const std::string& numer;
    platform::Date dataDok;
    platform::Date data;
    std::string waluta;
    platform::Decimal kwota;
    std::string uid;      // the payment's identifier; ZAPLATK keeps none yet
    size_t dokument = 0;  // its document's number (ZaplatyDokumentow::numer)
    // The last of its document's groups in the walk: the document's rows are not walked again, and what
    // a register keeps of them for their next payment can go.
    bool ostatniaDokumentu = false;
  };

  struct Zakres {
    std::string katalogDanych;
    platform::Date od, doDnia;
    int latWstecz = 1, latNaprzod = 0;  // the years searched when no year is listed
    // A payment dated before its document counts on the document's date (income tax).
    bool nieWczesniejNizDokument = false;
    // The currency is the document's, not the payment's (VAT).
    bool walutaDokumentu = false;
    // The journal rows and all the payments of the period's documents are read once, not at each
    // payment: for a walk that only reads the journal rows (the tax book writes its numbers into them).
    bool wPamieci = false;
    // The work area the payments' rows are copied into: the journal rows it reads by ID are kept narrow
    // for it (ZapamietaneWiersze::zawez); 0: kept whole.
    int obszarWierszy = 0;
  };

  // The period's payments summed by document, day and currency, by day.
  explicit ZaplatyOkresu(const Zakres& zakres);
  // Its groups hold their texts, and its groups' rows their lists, where it keeps them: a copy's would be
  // the original's.
  ZaplatyOkresu(const ZaplatyOkresu&) = delete;
  ZaplatyOkresu& operator=(const ZaplatyOkresu&) = delete;

  // Walks each group's journal rows. `pozostalo` says what the current row can still receive (nothing:
  // the row takes no part); `ujmij` enters the row's share of the group. `metoda` names the method in
  // the message of a foreign payment currency ("kasowej", "kasowej PIT").
  void rozdziel(const std::string& metoda,
                const std::function<std::optional<platform::Decimal>(const Grupa&)>& pozostalo,
                const std::function<void(const Grupa&, const platform::Decimal&)>& ujmij);

  // As rozdziel, but `wartosc` gives the current row's whole settlement value (nothing: the row takes no
  // part) and the walk keeps what each journal row took: a row takes at most what its value leaves after
  // the document's payments before the period (laid on its rows in their order, as the builds of their
  // months shared them out) and its earlier shares of the period, so a document paid in several parts is
  // never counted twice over.
  void rozdzielDoWartosci(const std::string& metoda,
                          const std::function<std::optional<platform::Decimal>(const Grupa&)>& wartosc,
                          const std::function<void(const Grupa&, const platform::Decimal&)>& ujmij);

  // While rozdzielDoWartosci hands a share to `ujmij` of a row after its document's first: what the row
  // took before it (the payments before the period laid on it and its earlier shares of the period).
  // None for the first row, which takes the document's payments from the first.
  const std::optional<platform::Decimal>& wczesniejWiersza() const { return wczesniejWiersza_; }
  // While a walk hands a share to `ujmij`: whether it is all the row could still take (what `pozostalo`
  // or, in rozdzielDoWartosci, the row's value left), so that the row is settled by it.
  bool dopelniaWiersz() const { return dopelniaWiersz_; }

  const std::vector<Grupa>& grupy() const { return grupy_; }
  // While the walk hands a journal row to its callers: the row's number among the rows kept in memory,
  // the same for every payment of its document (none: the row was asked of the table).
  std::optional<size_t> wiersz() const { return wiersz_; }
  // How many journal rows are kept in memory: wiersz() is below it.
  size_t ileWierszy() const { return wiersze_.ile(); }
  // The payments of the period's documents up to the period's end, read with the walk; none (the
  // documents are asked one by one) without wPamieci or for another company's folder.
  const ZaplatyDokumentow* zaplatyDokumentow() const { return wPamieci_ ? &zaplatyDokumentow_ : nullptr; }
  // Of those, the payments of the group's document (ZaplatyDokumentow::zaplaty), found by its number.
  const ZaplatyDokumentow::Zaplaty* zaplatyGrupy(const Grupa& g) const {
    return wPamieci_ ? &zaplatyDokumentow_.zaplaty(g.dokument) : nullptr;
  }
  // Opens the journal rows kept in memory of those numbers (wiersz()), in that order, as the rows of a
  // query (ZapamietaneWiersze::otworz): they stay readable after the walk is gone.
  bool otworzWiersze(const std::vector<size_t>& numery) const { return wiersze_.otworz(numery); }

  using Zaplaty = std::vector<std::pair<platform::Date, platform::Decimal>>;
  // A document's payments made before `dataZaplaty`, by date (a day's summed, as the walk takes them),
  // then the one of that day; with what the earlier ones paid. `nieWczesniejNizDokument`: a payment dated
  // before the document is the document's day's, as the walk takes it (Zakres::nieWczesniejNizDokument).
  static std::pair<Zaplaty, platform::Decimal> zaplatyDokumentu(int rok, const std::string& nazwaSkr,
                                                                const std::string& numerDok,
                                                                const platform::Date& dataDok,
                                                                const platform::Date& dataZaplaty,
                                                                const platform::Decimal& kwota,
                                                                bool nieWczesniejNizDokument = false);

  using Udzialy = std::map<int, std::pair<platform::Decimal, platform::Decimal>>;
  // The net and VAT shares of the first `ile` payments of the list in each rate code of the current
  // journal row (-3 the amount without deduction), each computed once from the one before, the rounding
  // carried from rate to rate. Without NP (`bezNP`) the base leaves the NP amount out. A rate missing from
  // a payment's shares takes {0, 0}.
  static std::vector<Udzialy> udzialyStawek(const std::vector<int>& stawki, const Zaplaty& zaplaty,
                                            size_t ile, const platform::Date& data, bool bezNP);
  // What udzialyStawek worked out for one document, to go on from at its next payment.
  struct PamiecUdzialow {
    platform::Decimal podstawa;
    std::vector<std::tuple<int, platform::Decimal, platform::Decimal, platform::Decimal>> stawki;
    std::vector<platform::Decimal> kwoty;
    std::vector<Udzialy> udzialy;
  };
  // As udzialyStawek of the whole list, the shares of its first payments taken from `pamiec` while the
  // row's base, its rates' amounts and those payments are the ones it holds.
  static const std::vector<Udzialy>& udzialyStawek(const std::vector<int>& stawki, const Zaplaty& zaplaty,
                                                   const platform::Date& data, bool bezNP,
                                                   PamiecUdzialow& pamiec);
  // The two halves of the above: the base and the rates' amounts of the current journal row read into
  // `pamiec` (what it worked out kept while they are the same), then the shares of the list from them.
  // `dzien`, when given, holds for each code whether the day has it at home and its VAT fraction.
  static void wczytajStawki(const std::vector<int>& stawki, const platform::Date& data, bool bezNP,
                            PamiecUdzialow& pamiec,
                            const std::vector<std::pair<bool, platform::Decimal>>* dzien = nullptr);
  static const std::vector<Udzialy>& udzialyStawek(const Zaplaty& zaplaty, PamiecUdzialow& pamiec);
  // The shares of each payment of the list in each of `kwoty` (a book's or lump sum's columns), in order,
  // the rounding carried from amount to amount: a payment's share is its part of the amount (payment x
  // amount / base; none of a base of 0) added to the previous payment's share, rounded, less that share.
  // An amount of 0 takes nothing.
  static std::vector<std::vector<platform::Decimal>> udzialyKwot(const std::vector<platform::Decimal>& kwoty,
                                                                 const platform::Decimal& podstawa,
                                                                 const Zaplaty& zaplaty);
  // What udzialyKwot worked out for one row, to go on from at its next payment.
  struct PamiecKwot {
    std::vector<platform::Decimal> kwoty;
    platform::Decimal podstawa;
    std::vector<platform::Decimal> zaplaty;
    std::vector<std::vector<platform::Decimal>> udzialy;
  };
  // As udzialyKwot, the shares of the first payments taken from `pamiec` while the amounts, the base and
  // those payments are the ones it holds.
  static const std::vector<std::vector<platform::Decimal>>& udzialyKwot(
      const std::vector<platform::Decimal>& kwoty, const platform::Decimal& podstawa, const Zaplaty& zaplaty,
      PamiecKwot& pamiec);
  // A rate code's VAT fraction on that day, as the shares take it (none for the codes below 0).
  static platform::Decimal stawkaVAT(int kod, const platform::Date& data);
  // A rate's share (net, VAT) of the last payment of `udzialy`: when that payment settles the document,
  // what the earlier ones left of the rate's amounts `kwoty` (none of NP without NP), else its share.
  static std::pair<platform::Decimal, platform::Decimal> udzialOstatniej(
      int kod, const std::pair<platform::Decimal, platform::Decimal>& kwoty,
      const std::vector<Udzialy>& udzialy, bool splaca, bool bezNP);
  // The shares in `kwoty` of the payment `j` of the list as its own row took them, the payments up to it
  // restated in net terms at the ratio of its net share `netto` to it (a payment of 0 restates nothing):
  // the ratio is that payment's own, so a later payment does not restate it at another.
  static std::vector<platform::Decimal> udzialyKwotWNetto(const std::vector<platform::Decimal>& kwoty,
                                                          const platform::Decimal& podstawa,
                                                          const Zaplaty& zaplaty, size_t j,
                                                          const platform::Decimal& netto);
  // Of a document's payments up to one of its rows' payment (zaplatyDokumentu's list, the row's share
  // last, `wczesniej` the earlier ones' sum), those the row took: the payments fill the rows in their
  // order, so the rows before it took the first `wczesniej - wczesniejWiersza` of the earlier ones;
  // `wczesniej` becomes what the row's earlier payments paid. The list as it is where the row took them
  // all, or where a payment or an amount below 0 leaves no such order.
  static void naWiersz(Zaplaty& zaplaty, platform::Decimal& wczesniej,
                       const platform::Decimal& wczesniejWiersza);
  // The earlier payments of a document in a foreign currency (all but the last of the list, in that
  // currency) in złoty at the row's rate, as the walk converted each; `wczesniej` becomes their sum.
  static void wZlotych(Zaplaty& zaplaty, platform::Decimal& wczesniej, const platform::Decimal& kurs,
                       const std::string& waluta);
  // A payment's net shares of the rates `kody` (udzialyStawek), summed.
  static platform::Decimal nettoUdzialow(const Udzialy& udzialy, const std::vector<int>& kody);

 private:
  // The group's amount in home currency at the current journal row's rate; `splacaWWalucie`: whether it
  // pays the document off in its foreign currency, after earlier payments.
  std::optional<platform::Decimal> wZlotych(size_t grupa, const std::string& walutaWiersza,
                                            const std::string& metoda, bool& splacaWWalucie) const;
  // What the group's document paid before the group's day, as the payments table holds it.
  platform::Decimal zaplaconoWWalucie(const Grupa& g) const;
  // What the group's document paid before the period, in home currency at the current journal row's rate
  // where the group's currency is foreign.
  platform::Decimal zaplaconoPrzed(const Grupa& g) const;
  // The journal rows of the group's document, the first one current in the guard's area; false when it
  // has none.
  bool otworzDokument(size_t grupa, platform::KontekstZbioru& dziennik) const;
  // A payment as the walk read it: the year walked and the year its row names.
  using Dokument = ZaplatyDokumentow::Dokument;
  struct Przeczytana {
    int rok, rokWiersza;
    long long id;
    size_t dokument;  // by the year its row names
    platform::Date data;
    platform::Decimal kwota;
  };
  // The journal rows and payments of the groups' documents, and the document's currency in each group
  // when it is the document's. The documents the walk met are numbered as met (zaplatyDokumentow_): the
  // stages after it find one by its number, its key hashed once.
  void wczytajDokumenty(const Zakres& zakres, const std::vector<Przeczytana>& przeczytane);

  std::deque<std::string> teksty_;  // the groups' texts, where they stay
  std::vector<Grupa> grupy_;
  bool wPamieci_ = false;
  platform::Date od_;                     // the period's first day
  bool nieWczesniejNizDokument_ = false;  // Zakres::nieWczesniejNizDokument
  platform::ZapamietaneWiersze wiersze_;
  // the numbers of each document's rows in wiersze_, by ID, by the document's number
  std::vector<std::vector<size_t>> wierszeDokumentow_;
  std::vector<const std::vector<size_t>*> wierszeGrup_;  // each group's entry of it (none: no rows)
  std::optional<size_t> wiersz_;
  std::optional<platform::Decimal> wczesniejWiersza_;
  bool dopelniaWiersz_ = false;
  ZaplatyDokumentow zaplatyDokumentow_;
};

}  // namespace ksiegi
