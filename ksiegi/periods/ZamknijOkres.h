// Closing the books up to the end of a month (the company setting ZAMK_DATA, empty when nothing is
// closed), reopening them all at once, and the questions asked before a change touches a closed period
// or a month in which the business was suspended.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/ui/OknoModalne.h"

namespace platform {
class PoleZwijane;
class POLEWYBORUMIESIACA;
}  // namespace platform

namespace ksiegi {

// The window "Zamykanie okresu księgowego": a year and a month; "OK" closes the books up to that
// month's end, whether later or earlier than before.
class ZamknijOkres : public platform::OknoModalne {
 public:
  // Builds the window preset to the year and month given, else to those of the closing date, else to
  // the accounting period; show() runs it.
  explicit ZamknijOkres(std::optional<int> rok = {}, std::optional<int> miesiac = {});
  std::string className() const override { return "ZamknijOkres"; }

  // Builds the window and runs it modally; the caller goes on once it has closed.
  static void pokaz(std::optional<int> rok = {}, std::optional<int> miesiac = {});

  // Stores the last day of the chosen month as the closing date and ends the window: the "OK" action.
  bool zmien();
  // Presets the month after another year was picked.
  void zmianaRoku();

  // Reopens every period: the closing date becomes empty.
  static bool otworz();
  // The closing date as stored now (another process may have moved it): the empty date when nothing
  // is closed.
  static platform::Date dataZamkniecia();
  // Ask before a change in a closed period / in a month of suspended business; the user's answer,
  // true to go on. The document text (its number) names the document; blank gives a general sentence.
  static bool pytanie(std::optional<std::string_view> dokument = {});
  static bool pytanieZawieszenie(std::optional<std::string_view> dokument = {});
  // The month to preset once a year is picked in a period window: 12 for a year before the accounting
  // year; for a later one the current month when the accounting year is this calendar year, else 1;
  // nothing for the accounting year itself (the month is left).
  static std::optional<int> miesiacPoZmianieRoku(int rok);
  // Fills a period window's year list with the years, ascending, and chooses the year given; a year
  // not among them is put in its place, so the list always shows what the window would store.
  static void wypelnijLata(platform::PoleZwijane& pole, std::vector<int> lata, int wybrany);

  platform::PoleZwijane& poleRoku() const { return *aPole.rok; }
  platform::POLEWYBORUMIESIACA& poleMiesiaca() const { return *aPole.miesiac; }

 private:
  struct {
    platform::PoleZwijane* rok;
    platform::POLEWYBORUMIESIACA* miesiac;
  } aPole{};
};

}  // namespace ksiegi
