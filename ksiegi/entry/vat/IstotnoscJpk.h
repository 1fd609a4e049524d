// Which amounts of a document matter for the monthly VAT records file (JPK) and whether the document
// enters its sales or its purchase records: the answers of the JPK rule tables of the core folder, for
// the VAT-rate field (highlighting its inputs) and the VAT register builders (the JPK marks).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/expr/DECISIONMATRIX.h"

namespace ksiegi {

class PozycjaPolaStawek;

// Policies: a year's matrix is read once per process and file (the core folder's file, else the one
// the library carries) and chosen by the year asked for, so a change of the accounting year takes the
// new year's rules. A file that does not load is no error: there is no answer (std::nullopt), and the
// field then counts the document in both parts and changes no colour.
class IstotnoscJpk {
 public:
  using Wymaganie = platform::DECISIONMATRIX::Wymaganie;

  struct Odpowiedz {
    bool sprzedaz = false;           // a row "JPK_SPRZ": the document enters the sales records
    bool zakup = false;              // a row "JPK_ZAK": the purchase records
    std::vector<Wymaganie> wiersze;  // the matrix's answer rows, in order
    // The first row of that name (a document column such as NETTO22), or nullptr.
    const Wymaganie* wiersz(std::string_view nazwa) const;
  };

  // What one VAT-rate position shows: its inputs' help texts when they are highlighted, none when
  // dimmed. The gross input is highlighted when the net or the VAT is.
  struct Pozycja {
    std::optional<std::string> netto, vat, brutto;
  };

  // The rule file of an accounting year, below the core folder: "Jpk/JPK_VAT_3.text" up to 2019,
  // "Jpk/JPK_V7M_1.text" 2020 and 2021, "Jpk/JPK_V7M_2.text" 2022 to 2025, "Jpk/JPK_V7M_3.text" later.
  static std::string plik(int rok);
  // The matrix of the year, nullptr when its file does not load.
  static std::shared_ptr<const platform::DECISIONMATRIX> macierz(int rok);

  // The answer for the input pairs ({"TYP_FAKT", type}, {"REJESTR", register}, {"DATA_OTRZ", date})
  // by the rules of the year (the accounting year in force when not given).
  static std::optional<Odpowiedz> zapytaj(const platform::DECISIONMATRIX::Dane& dane,
                                          std::optional<int> rok = {});
  static std::optional<Odpowiedz> zapytaj(int typFakt, int rejestr, const platform::Date& dataOtrzymania,
                                          std::optional<int> rok = {});
  // Those input pairs, named by the document columns the rule files' INPUT line names.
  static platform::DECISIONMATRIX::Dane wejscie(int typFakt, int rejestr,
                                                const platform::Date& dataOtrzymania);

  // A position's inputs by its net and VAT columns ("" for a position without one): each text the
  // reasons of its row joined by CR LF; the gross the net's text, the VAT's, or both joined by
  // CR LF " + " CR LF.
  static Pozycja pozycja(const Odpowiedz& odpowiedz, std::string_view kolumnaNetto,
                         std::string_view kolumnaVat);

  // What the VAT-rate field does with the answer for its lines (its podswietlIstotnePola): an OSS or
  // IOSS type counts in the sales part alone with every input highlighted without a reason; with no
  // matrix the document counts in both parts and no colour changes (wynik false); else each line but
  // the not-subject one (-2) is highlighted or dimmed by its own columns' reasons.
  struct Podswietlenie {
    bool wynik = false;
    bool lSprzedaz = true;
    bool lZakup = true;
  };
  static Podswietlenie podswietlIstotnePola(const std::vector<PozycjaPolaStawek*>& pozycje,
                                            const platform::DECISIONMATRIX::Dane& dane, int typTransakcji,
                                            std::optional<int> rok = {});

  static void zapomnij();  // forgets the matrices read (tests that change the core folder's files)
};

}  // namespace ksiegi
