// The library of questions about the suite's stock and invoice documents (OBROTYD headers, OBROTYT
// lines) that the books, the registers and the e-invoice writers ask: VAT procedures of a transaction
// type, printed numbers, linked documents and values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "podstawy/common/OdnosnikDokumentu.h"

namespace podstawy {

// Class functions only. Each works on the selected work area's current row (an OBROTYD header, an
// OBROTYT line or an accounting-document row), takes every omitted argument from the row's field of
// the same meaning, never moves that row and leaves the caller's work area selected. A document that
// is not found gives a neutral answer and no message.
class FunkcjeMagazynu {
 public:
  using Typ = std::optional<platform::Decimal>;  // a transaction type or register; empty: the row's

  // --- VAT procedures of a transaction type (TYP_FAKT) and VAT register -------------------------
  static bool podatnikiemJestNabywca(const Typ& typ = std::nullopt);  // 2, 9
  static bool pozaTerytoriumKraju(const Typ& typ = std::nullopt);     // 4, 6
  static bool odwrotneObciazenie(const Typ& typ = std::nullopt);      // 2, 9, 4, 6
  static bool importUslug(const Typ& typ = std::nullopt);             // 7, 19
  static bool wewnatrzwspolnotoweNabycieTowarow(const Typ& typ = std::nullopt,
                                                const Typ& rejestr = std::nullopt);  // 1, register >= 2
  static bool wewnatrzwspolnotoweNabycieSrodkaTransportu(const Typ& typ = std::nullopt,
                                                         const Typ& rejestr = std::nullopt);  // 5
  static bool wewnatrzwspolnotoweNabyciePaliwSilnikowych(const Typ& typ = std::nullopt,
                                                         const Typ& rejestr = std::nullopt);  // 10
  // The one-stop-shop types 21, 22, 23, whose document amounts are kept in the document currency.
  static bool wartosciDokumentuZapisaneWWalucieObcej(const Typ& typ = std::nullopt);
  // The split-payment type 20.
  static bool mechanizmPodzielonejPlatnosci(const Typ& typ = std::nullopt);

  // --- Printed numbers --------------------------------------------------------------------------
  // The number the user sees: for invoice and receipt symbols the symbol and FAKTURA, otherwise the
  // symbol with number, month (when not 0) and year. Omitted arguments come from the OBROTYD row.
  static std::string numerDokumentu(std::optional<int> rok = std::nullopt,
                                    std::optional<std::string> symbol = std::nullopt,
                                    std::optional<int> miesiac = std::nullopt,
                                    std::optional<long long> numer = std::nullopt,
                                    std::optional<std::string> faktura = std::nullopt);

  // --- Linked documents -------------------------------------------------------------------------
  // The OBROTYD rows an accounting document's number names: by invoice number (with or without its
  // symbol and up to four leading blanks) and by the printed key "SYM n/mm/yyyy". Without repeats;
  // symbole, when not empty, lists the accepted symbols.
  static std::vector<OdnosnikDokumentu> wyszukajDokumentMagazynowy(std::string_view numer,
                                                                   std::string_view symbole = "");

  // --- Values -----------------------------------------------------------------------------------
  // Amounts per VAT rate, one for each code of StawkiVAT::wszystkieStawki, in its order; a line of a
  // code outside that list counts as not subject (-2).
  using Kwoty = std::vector<platform::Decimal>;
  // The document's line values in its own price kind (gross when CENA_BRT) and currency: the unit price
  // after discount rounded to MagazynIMPP places, then the line value to 2.
  static Kwoty wartoscDokumentuKwoty(int rok, const std::string& symbol, int miesiac, long long numer);
  // The net value of a document, converted per rate (never per line) when its prices are gross; only
  // the rate of kod when it is given. cenyBrutto: the document's prices are gross (default CENA_BRT).
  static platform::Decimal wartoscDokumentuNetto(int rok, const std::string& symbol, int miesiac, long long numer,
                                                 std::optional<bool> cenyBrutto = std::nullopt,
                                                 std::optional<int> kod = std::nullopt);
  // The promotion-fund deduction of a farmer's purchase invoice ("RR ", "KRR"): its net value times the
  // share (0.001 unless given), in whole złoty; 0 for other symbols. Omitted key values: the OBROTYD row's.
  static platform::Decimal funduszPromocji(std::optional<int> rok = std::nullopt,
                                           std::optional<std::string> symbol = std::nullopt,
                                           std::optional<int> miesiac = std::nullopt,
                                           std::optional<long long> numer = std::nullopt,
                                           std::optional<platform::Decimal> udzial = std::nullopt);
};

}  // namespace podstawy
