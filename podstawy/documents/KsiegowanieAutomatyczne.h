// Automatic posting rules of the company (table REGKS): for a source document's symbol, the account,
// the settlement account and the description of the business event, chosen by the first rule whose
// condition holds for the document's contractor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace podstawy {

struct RegulaKsiegowania {
  int konto = 0;
  int rozrachunki = 0;
  std::string opis;
};

// Class functions only.
// A condition is an expression that may name the contractor's columns as "KLIENT:COLUMN"; each such
// placeholder is replaced whole by the contractor's value written as a literal of the language (texts
// trimmed and quoted so that no character of theirs can change the condition). A condition that fails
// is reported with a failure box naming it, and the search goes on with the next rule.
class KsiegowanieAutomatyczne {
 public:
  KsiegowanieAutomatyczne() = delete;

  static int ksiegowanie(std::string_view symbol, std::string_view nazwaSkr);
  static int rozrachunki(std::string_view symbol, std::string_view nazwaSkr);
  static std::string opisZdarzenia(std::string_view symbol, std::string_view nazwaSkr);
  // The first matching rule of the symbol, rules with a condition first (by condition, descending).
  static std::optional<RegulaKsiegowania> wyszukaj(std::string_view symbol, std::string_view nazwaSkr);
  // The condition with the contractor's placeholders replaced; unchanged when the contractor is unknown.
  static std::string podstawKontrahenta(const std::string& warunek, std::string_view nazwaSkr);
  // Moves, once, the rules older versions kept in Ustawienia.ini of the root data folder into REGKS.
  static void initClass();
};

}  // namespace podstawy
