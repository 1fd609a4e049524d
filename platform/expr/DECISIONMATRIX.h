// The rule table: a small rule engine whose rules are data, text files of the core folder (the JPK and
// VAT register tables), so that a change of the law is a change of a file. One format serves both uses:
// asking which document amounts a kind of document needs and why (whatIsRequired), and running the
// rules on the rows of a work area to set variables and add amounts into tables (execute).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

// A rule file:
//   # a comment
//   INPUT REJESTR TYP_FAKT DATA_OTRZ          the input columns, once, before the first rule
//   RULE 1 0,11..20 2020-10-01..              one condition cell per input column
//     REQUIRE NETTO22 "K_19: ..." ["..."]     an answer row of whatIsRequired: a name and its reasons
//     SET ewidencjaSprzedazy .T.              execute: a variable := an expression
//     ADD aTabela[2,5] NETTO22 + NETTO07      execute: a cell (from 1) of an array variable += expression
// A cell is "-" (any value) or alternatives separated by commas, each a value or a range lo..hi with
// either end open, the whole cell negated by a leading "!". Values are numbers, dates YYYY-MM-DD,
// .T./.F. or bare texts (compared trimmed, without case). An input with no value (NIL) fits "-" and
// negated cells only; the empty date sorts before every date, so it fits "..2020-09-30".
// Every rule whose cells all fit applies, in the order of the file. Expressions are the expression
// language's, over the matrix's variables and (execute) the columns of the selected work area.
//
// Errors: load answers false for a missing file or one that does not parse (error() tells why, with
// the line); execute throws ExpressionError for a name that is neither a variable nor a column, or an
// ADD into a cell that is not a number.
class DECISIONMATRIX {
 public:
  struct Wymaganie {
    std::string nazwa;                // "JPK_SPRZ", "JPK_ZAK" or a document column such as NETTO22
    std::vector<std::string> powody;  // why, in the order of the rules, each text once
  };
  using Dane = std::vector<std::pair<std::string, Value>>;  // input name and value pairs

  DECISIONMATRIX();
  ~DECISIONMATRIX();
  DECISIONMATRIX(const DECISIONMATRIX&) = delete;
  DECISIONMATRIX& operator=(const DECISIONMATRIX&) = delete;

  // Reads the rule file at the path; with wbudowany, a path that names no file reads the core-folder
  // file of that name the libraries carry (PlikiRdzenia.h). True when the rules were loaded.
  bool load(const std::string& sciezka, bool wbudowany = true);
  bool loadText(std::string_view tekst, std::string_view nazwa);  // the same from a text
  const std::string& error() const { return blad_; }

  Value defaultValue;  // execute's answer when no rule applies

  // Named variables the rules read and write; arrays are shared with the caller, not copied.
  void ustaw(std::string_view nazwa, Value wartosc);
  Value zmienna(std::string_view nazwa) const;  // NIL when never set

  // The answer rows of the rules that fit the input, a name once, in the order of first mention.
  std::vector<Wymaganie> whatIsRequired(const Dane& dane) const;
  // Runs the SET and ADD lines of the rules that fit the current row of the selected work area;
  // true when some rule applied, else defaultValue.
  Value execute();

  struct Regula;

 private:
  std::vector<std::string> wejscia_;  // input columns, upper case
  std::vector<Regula> reguly_;
  std::vector<std::string> nazwy_;        // the names the expressions read, by slot: variables or columns
  std::map<std::string, Value> zmienne_;  // upper-case name
  std::string blad_;
};

}  // namespace platform
