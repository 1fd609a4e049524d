// Settlement functions of documents: what a document is worth for settlement with its contractor, what
// has been paid on it and what remains, in the home currency or the document's; the payments of a
// document (table ZAPLATK) with the paid amount WARTOSC_Z of its rows kept in step with them; the
// schedules of receivables and payables.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace podstawy {

// A library of class functions; it keeps nothing between calls.
//
// Functions of the current row tell its kind by the columns of the selected work area: a stock-document
// header (WARTOSC_F), a row with a stored settlement value (WARTOSC_R), a staged import row (KWOTA), or
// any other document row (BRUTTO). Every function that runs queries selects the caller's work area
// again before it returns, so a caller walking a table may call it row by row.
//
// Amounts are rounded to 2 places. A row in a foreign currency converts at its rate KURS; a payment in
// a foreign currency at its own rate, or the document's when it has none, with the currency's factor.
class FunkcjeRozliczenia {
 public:
  FunkcjeRozliczenia() = delete;

  // --- Values of the current row ------------------------------------------------------------------
  // What is to be settled with the contractor, in the home currency or, with wWalucie, the document's.
  // Reverse-charge and acquisition VAT is left out unless the company settles it with the contractor.
  static platform::Decimal wartoscRozrachunku(bool wWalucie = false);
  static platform::Decimal wartoscRozrachunkuWWalucie();
  // The VAT part of the settlement value (0 when the VAT is left out of it).
  static platform::Decimal vatRozrachunku(bool wWalucie = false);
  // Paid so far (WARTOSC_Z); with a date, the row's part of the document's payments up to that day (its
  // settled rows share them as they share WARTOSC_Z), in the home currency (the payments of that
  // accounting year, RokKsiegowy when left out).
  static platform::Decimal zaplacono(bool wWalucie = false, const platform::Date& naDzien = {},
                                     std::optional<int> rok = {});
  static platform::Decimal zaplaconoWWalucie();
  // The row's part of the document's payments up to a day, in the row's currency.
  static platform::Decimal zaplaconoWWalucieDoDnia(const platform::Date& naDzien, int rok);
  static platform::Decimal doZaplaty();
  static platform::Decimal doZaplatyWWalucie();
  // Underpaid and overpaid compare magnitudes (a correction is underpaid while less than its magnitude
  // has come back), settled compares signed amounts; with a date, as of that day. A foreign-currency row
  // without a rate is judged in its own currency.
  static bool niedoplata(const platform::Date& naDzien = {}, std::optional<int> rok = {});
  static bool nadplata(const platform::Date& naDzien = {}, std::optional<int> rok = {});
  static bool rozliczony(const platform::Date& naDzien = {}, std::optional<int> rok = {});
  static bool nieRozliczony(const platform::Date& naDzien = {}, std::optional<int> rok = {});

  // --- A document by its key (year, contractor, number, date): its settled rows ----------------------
  // Entered rows (WPISY) and then posted ones (DZIENNIK); the ...TylkoZaksiegowana forms the posted only.
  // waluta, when given, receives the currency of the last row counted (untouched when none counts).
  static platform::Decimal doZaplatyDokument(int rok, std::string_view nazwaSkr, std::string_view numerDok,
                                             const platform::Date& data);
  static platform::Decimal wartoscRozrachunkuDokumentu(int rok, std::string_view nazwaSkr,
                                                       std::string_view numerDok, const platform::Date& data,
                                                       std::optional<std::string>* waluta = nullptr);
  static platform::Decimal wartoscRozrachunkuDokumentuWWalucie(int rok, std::string_view nazwaSkr,
                                                               std::string_view numerDok,
                                                               const platform::Date& data);
  static platform::Decimal wartoscRozrachunkuDokumentuTylkoZaksiegowana(
      int rok, std::string_view nazwaSkr, std::string_view numerDok, const platform::Date& data,
      std::optional<std::string>* waluta = nullptr);
  static platform::Decimal wartoscRozrachunkuDokumentuTylkoZaksiegowanaWWalucie(int rok,
                                                                                std::string_view nazwaSkr,
                                                                                std::string_view numerDok,
                                                                                const platform::Date& data);
  // Net and gross settlement value in the document's currency.
  static std::array<platform::Decimal, 2> wartoscNettoBruttoDokumentuWWalucie(int rok,
                                                                              std::string_view nazwaSkr,
                                                                              std::string_view numerDok,
                                                                              const platform::Date& data);
  // The document's payments: in the home currency / summed as stored.
  static platform::Decimal zaplaconoZaDokument(int rok, std::string_view nazwaSkr, std::string_view numerDok,
                                               const platform::Date& data);
  static platform::Decimal zaplaconoZaDokumentWWalucie(int rok, std::string_view nazwaSkr,
                                                       std::string_view numerDok, const platform::Date& data);
  // The currency of its settled rows, posted first; "" when none is found.
  static std::string walutaDokumentu(int rok, std::string_view nazwaSkr, std::string_view numerDok,
                                     const platform::Date& data);
  // 0 none, 1 receivable, 2 payable; a posted row wins over an entered one.
  static int typRozliczeniaDokumentu(int rok, std::string_view nazwaSkr, std::string_view numerDok,
                                     const platform::Date& data);
  // The settlement value of a stock document in its currency; 0 when there is no such document.
  static platform::Decimal wartoscRozrachunkuDokumentuMagazynowego(int rok, std::string_view symbol,
                                                                   int miesiac, long long numer);

  // --- Lookups ------------------------------------------------------------------------------------
  // The code of the contractor's sales representative; three blanks when there is no such contractor.
  static std::string PrzedstawicielHandlowy(std::string_view nazwaSkr);
  // The currency of a company bank account; "" when there is no such account.
  static std::string walutaKonta(std::string_view konto);

  // --- Payments (ZAPLATK) ---------------------------------------------------------------------------
  // The one automatic payment of the current document row, paid in full when it was entered: its
  // WARTOSC_Z on the document date, in its currency and payment form. Nothing when WARTOSC_Z is 0.
  static void wprowadzZaplateDoDokumentu(std::optional<int> rok = {});
  // Removes payments of the current document row worth its WARTOSC_Z: first the one of exactly that
  // amount on the document date, then others (lowering the last one) until the amount is removed or no
  // payment with an amount is left; what cannot be removed is traced and the paid amounts recomputed.
  // A payment (or, the amount left, a document row) another user holds throws platform::DataError (the
  // caller's transaction takes back the payments removed before it).
  static void usunZaplateDoDokumentu(std::optional<int> rok = {});
  // Sets WARTOSC_Z of the document's settled rows (posted first, then entered) from its payments,
  // each converted into the document's currency; an overpayment goes to the first settled row. A row
  // another user holds throws platform::DataError.
  static void aktualizujZaplacono(std::string_view nazwaSkr, std::string_view numerDok,
                                  const platform::Date& data, int rok);
  // On the current row: takes what it can of the amount (up to its settlement value in the document's
  // currency) and answers the rest.
  static platform::Decimal aktualizujZaplaconoDlaDokumentu(const platform::Decimal& kwota);
  // On the current row: adds the amount to WARTOSC_Z; answers 0.
  static platform::Decimal nadplataDlaDokumentu(const platform::Decimal& kwota);
  // After the user's confirmation, recomputes every document of every year; a document another user
  // holds stops it, reported.
  static void aktualizujZaplaconoWszystkichDokumentow();
  // The date of the latest payment of a fully paid document (its posted rows, or its entered ones while
  // none is posted); the empty date while not fully paid.
  static platform::Date dataZaplaty(std::string_view nazwaSkr, std::string_view numerDok,
                                    const platform::Date& data, int rok);
  // Days the payment came (or is) late against the latest due date, 0 to 9999; dataZaplatyOut receives
  // the payment date found.
  static int opoznienie(std::string_view nazwaSkr, std::string_view numerDok, const platform::Date& data,
                        int rok, platform::Date* dataZaplatyOut = nullptr);
  // The due date: days after the start (method 0) or working days, without weekends and public
  // holidays (method 1); a payment form named without a method and days gives its own (FZAPLATY);
  // anything else the start date.
  static platform::Date obliczTerminZaplaty(const platform::Date& start,
                                            std::optional<std::string> formaZaplaty = {},
                                            std::optional<int> metoda = {}, std::optional<int> dni = {});

  // --- Schedules of receivables and payables ---------------------------------------------------------
  // A schedule is an array of 26-element entries (see FunkcjeRozliczeniaTerminarz.cpp) in the order
  // added, one per open document: of one contractor (or all, ""), over the window of years, as of a
  // reference date (none: today, with the open stock documents too).
  static platform::Array przygotujTerminarzNaleznosciWPamieci(std::string_view nazwaSkr = {},
                                                              const platform::Date& naDzien = {},
                                                              std::string_view rodzaj = {});
  static platform::Array przygotujTerminarzZobowiazanWPamieci(std::string_view nazwaSkr = {},
                                                              const platform::Date& naDzien = {});
  // Whether the current document row belongs in the schedule as of the date (today when empty).
  static bool uwzglednijWTerminarzuNaleznosci(const platform::Date& naDzien = {}, std::optional<int> rok = {},
                                              std::string_view rodzaj = {});
  static bool uwzglednijWTerminarzuZobowiazan(const platform::Date& naDzien = {},
                                              std::optional<int> rok = {});
  // The years with data a caller should prepare for a year (RokKsiegowy when left out).
  static std::vector<int> wybierzLataDoPrzygotowania(std::optional<int> rok = {});
  // The background of a settlement browser's current row: {NIL, colour}, or NIL for the default.
  static platform::Value colorBlock();
};

}  // namespace podstawy
