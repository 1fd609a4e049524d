// The system's one source of VAT rates: the Polish rate periods (built in, or loaded from STVAT), the
// rates of EU countries for the one-stop-shop procedures, the rate-slot columns of a document row and
// its totals, the VAT arithmetic of a rate and the rate drop-down.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace platform {
class Column;
class PoleZwijane;
}  // namespace platform

namespace podstawy {

// One rate of a period. A rate is known to the rest of the system by its stored code, which names the
// slot columns of a document row (22 -> NETTO22/VAT22 ...), not by its percentage.
struct StawkaVAT {
  std::string litera;  // "A".."E", "F" exempt, "G" not subject, "A'" transitional, "X" foreign/technical
  int kod = 0;         // 22, 7, 12, 3, 0, -1 exempt, -2 not subject, 81..84 transitional, 99 technical
  std::string opis;    // "23%", "Zwolnione", "Nie podlega"
  platform::Decimal procent;
  platform::Decimal grupa;  // display weight: 2 with VAT, 1 exempt, 0 not subject, -1 technical
  std::string opisKrotki;   // "23%", "ZW", "NP"
  bool operator==(const StawkaVAT&) const = default;
};

struct OkresStawek {
  platform::Date od;         // the first day the period's rates apply
  bool przejsciowy = false;  // the previous period's rates are still offered under codes 81..84
  std::vector<StawkaVAT> stawki;
};

// The arguments that choose the rate list of most questions.
struct ArgumentyStawek {
  platform::Date data;      // empty: today
  int przesuniecie = 0;     // period offset: added to the period index (no caller passes one)
  bool przejsciowe = true;  // include the transitional rows 81..84
  int typFakt = 0;          // the one-stop-shop types switch to the country's rates
  std::string kraj;         // the country of those types

  static ArgumentyStawek dnia(const platform::Date& data) {
    ArgumentyStawek argumenty;
    argumenty.data = data;
    return argumenty;
  }
};

// Class functions only; the rate periods are process-wide and in memory: the built-in sets until
// wczytaj loads STVAT, so answering per list row never reads a table. Every list handed out is a copy.
// Nothing is thrown or shown except wDacie's notice; a code a date lacks answers 0, "Brak" or nothing.
class StawkiVAT {
 public:
  // --- Rate table -------------------------------------------------------------------------------
  static void wczytaj();  // reloads the periods from STVAT (the built-in sets when it has no row)
  static std::vector<OkresStawek> StawkiPoczatkowe();
  static std::vector<StawkaVAT> Stawki(const ArgumentyStawek& argumenty = {});
  static std::vector<StawkaVAT> Sort(std::vector<StawkaVAT> stawki);  // descending display order
  static std::string StrTrim(const platform::Decimal& liczba);        // 23 -> "23", 5.5 -> "5.5"
  static platform::Decimal wartosc(int kod, const ArgumentyStawek& argumenty = {});
  // The code of the first rate of the date with that percentage; -1 for -1; nothing when none has it.
  static std::optional<int> StawkaWBazieDanych(const platform::Decimal& procent,
                                               const ArgumentyStawek& argumenty = {});
  static std::string opis(int kod, const ArgumentyStawek& argumenty = {});
  static std::string opisKrotki(int kod, const ArgumentyStawek& argumenty = {});
  // The rate of a stored code in the home list of the date (the transitional rows included), found in
  // place rather than in a copy of the list: what reading a row's slot columns asks at every field.
  // Nothing when the date has no such code; valid until wczytaj loads the periods again.
  static const StawkaVAT* stawkaKrajowa(int kod, const platform::Date& data = {});

  // --- VAT amounts ------------------------------------------------------------------------------
  static platform::Decimal wartoscVAT(int kod, const ArgumentyStawek& argumenty = {});     // 0.23
  static platform::Decimal wartoscBrutto(int kod, const ArgumentyStawek& argumenty = {});  // 1.23
  // The VAT part of a gross amount in grosze, the net being the rest: taken once from the gross, as
  // rounding a finer split again could land a grosz off.
  static platform::Decimal vatZBrutto(const platform::Decimal& brutto, int kod,
                                      const ArgumentyStawek& argumenty = {});
  // The rate whose VAT on the net amount comes nearest the VAT amount, within the tolerance; 0 when
  // the VAT amount is 0; nothing when no rate is near enough.
  static std::optional<platform::Decimal> naPodstawieNettoIBrutto(
      const platform::Decimal& netto, const platform::Decimal& vat, const ArgumentyStawek& argumenty = {},
      const platform::Decimal& tolerancja = platform::Decimal::fromUnits(5, 2));
  struct Czesc {
    platform::Decimal netto, vat, procent;
    bool operator==(const Czesc&) const = default;
  };
  // A net total and a VAT total split over the first two rates of the date, when the rounded parts add
  // up to both totals to the cent.
  static std::optional<std::array<Czesc, 2>> jakoKombinacjaStawek(const platform::Decimal& netto,
                                                                  const platform::Decimal& vat,
                                                                  const ArgumentyStawek& argumenty = {});

  // --- Rate drop-down ---------------------------------------------------------------------------
  // Appends one item per rate of the date in display order ("Odwrotne obciążenie" for not subject when
  // the buyer accounts for the VAT), then "0% techniczne" when asked.
  static void wypelnijPole(platform::PoleZwijane& pole, const platform::Date& data = {},
                           bool przejsciowe = true, int typFakt = 0, const std::string& kraj = "",
                           bool techniczna = false);
  static int wPoluZwijanym(int kod, const ArgumentyStawek& argumenty = {});  // 1 when no rate has it
  // 22 for an empty position; 99 for the place of the technical row just after the list.
  static int zPolaZwijanego(int pozycja, const ArgumentyStawek& argumenty = {});

  // --- Rate-slot columns of the current row ----------------------------------------------------
  static const std::vector<int>& wszystkieStawki();  // 22, 7, 12, 3, 0, -1, -2, 81, 82, 83, 84
  static std::string FieldNettoNazwa(const platform::Decimal& procent, const platform::Date& data = {});
  static std::string FieldVATNazwa(const platform::Decimal& procent, const platform::Date& data = {});
  static platform::Decimal FieldNetto(const platform::Decimal& procent, const platform::Date& data = {});
  static platform::Decimal FieldVAT(const platform::Decimal& procent, const platform::Date& data = {});
  // Reads (no value given) or writes the slot column of a stored code; nothing when the date has no
  // such rate or the row no such column.
  static std::optional<platform::Decimal> FieldNettoSBD(int kod, const platform::Date& data = {},
                                                        std::optional<platform::Decimal> wartosc = {});
  static std::optional<platform::Decimal> FieldVATSBD(int kod, const platform::Date& data = {},
                                                      std::optional<platform::Decimal> wartosc = {});
  // The slot columns of a stored code that the two above read and write, {net, VAT}: the 0 %, exempt and
  // not-subject slots have no VAT column; a code without a slot here has neither, and the two above look
  // its columns up by name.
  static std::pair<const platform::Column*, const platform::Column*> kolumnySlotu(int kod);
  // Totals of the current row. The flags leave out the amount without deduction, the not-subject and
  // the exempt amounts; one-stop-shop rows are converted to home currency, or with "EUR" to euro.
  static platform::Decimal FieldTotalNetto(bool bezOdliczenia = false, bool bezNiePodlega = false,
                                           bool bezZwolnionych = false, std::string_view waluta = "");
  static platform::Decimal FieldTotalVat(std::string_view waluta = "");
  static platform::Decimal FieldTotalBrutto(bool bezOdliczenia = false, bool bezNiePodlega = false,
                                            bool bezZwolnionych = false, std::string_view waluta = "");
  static platform::Decimal FieldTotal(bool bezOdliczenia = false, bool bezNiePodlega = false,
                                      bool bezZwolnionych = false, std::string_view waluta = "");
  static bool okresPrzejsciowy(const platform::Date& data = {}, int przesuniecie = 0);
  // The code the same percentage has on the target date; -2 with a notice when it has none.
  static int wDacie(int kod, const platform::Date& zDnia, const platform::Date& naDzien);

  // --- EU countries -----------------------------------------------------------------------------
  // The percentages a member state applies (standard rate first): for a year and month, or for the
  // year and month of a date. A name or three-letter code is turned into a code; an unknown one gives
  // an empty list.
  static std::vector<platform::Decimal> DlaKraju(std::string_view kraj, int rok, int miesiac = 1);
  static std::vector<platform::Decimal> DlaKraju(std::string_view kraj, const platform::Date& data);
  static std::vector<platform::Decimal> DlaKraju(std::string_view kraj);  // the accounting year

 private:
  static const std::vector<std::pair<int, int>>& przejsciowe();  // {81, 22}, {82, 12}, {83, 7}, {84, 3}
};

}  // namespace podstawy
