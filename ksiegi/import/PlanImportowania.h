// The lookups the entering of imported documents shares with the OCR fill of the entry editor: the
// contractor of a document by its tax number and names, the account it is booked on, and the book
// column and VAT register the type's options take from that account.
#pragma once

#include <optional>
#include <string>

namespace ksiegi {

class OpcjeWpisu;
class OpcjeWpisuTypu;

class PlanImportowania {
 public:
  // The short name of the catalogue's contractor with that tax number, else that short name, else that
  // full name (a blocked contractor is never chosen); "" when none. With no tax number and no names,
  // the reserved contractor "Brak kontrahenta" when the catalogue has it.
  static std::string znajdzKontrahenta(const OpcjeWpisu& opcje, const std::string& nip, const std::string& nazwaSkr,
                                       const std::string& nazwaPel);
  // The account to book the document on: the proposed one when the chart of the accounting year has
  // it, else the type's default account, else the contractor's own; nothing when none of them exists.
  static std::optional<int> znajdzKonto(const OpcjeWpisu& opcje, const std::string& nazwaSkr, int konto,
                                        int kolumna, int rejestr, int typ, const std::string& opis,
                                        std::optional<bool> koszt = {});
  // The type's rules "wg konta ksiegowego kontrahenta" and "zgodne z kontem ksiegowym": the book column
  // and the register taken from the contractor's account or from the account itself.
  static void obsluzOpcjeWprowadzaniaKolumnyRejestr(const OpcjeWpisu& opcje, const OpcjeWpisuTypu& typu, int konto,
                                                    const std::string& nazwaSkr, int& kolumna, int& rejestr);
};

}  // namespace ksiegi
