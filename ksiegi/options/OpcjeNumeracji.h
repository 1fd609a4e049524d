// The company option page of the tax book's numbering: from 1 in every month (or quarter), continuous
// through the year, or from a start number the user gives for each month. Its values are the host's
// TypNumeracji and NumeracjaMiesiaca, kept with the company's year.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/ui/OpcjeCustom.h"

namespace platform {
class POLELICZBY;
class POLEZAZNACZENIA;
}  // namespace platform

namespace ksiegi {

class OpcjeNumeracji : public platform::OpcjeCustom {
 public:
  using OpcjeCustom::OpcjeCustom;
  std::string className() const override { return "OpcjeNumeracji"; }
  std::string scope() const override { return "FIRMA"; }

  static int Count() { return 9; }
  // The three boxes and the start numbers: a month's field, or a quarter's where the lump sum settles
  // the quarter as one period (the quarter's other two months get hidden fields that keep their values).
  // nY stays as it is.
  void tworzPola(int& nY) override;
  void wczytaj() override;
  // Stores the scheme and the start numbers with the company's year; when the company record cannot be
  // written the user is told and the host keeps its values. A value the user left as the page showed it
  // keeps what the record holds (another user may have stored it meanwhile); a year without its record
  // when the page was loaded gets them all. The host then holds the record's numbering.
  bool zapisz() override;
  // The three boxes are one choice: ticking one unticks the others, unticking the ticked one has no
  // effect.
  void zmien(bool zaznaczone, platform::POLEZAZNACZENIA& pole);

  platform::POLEZAZNACZENIA* oMiesieczna = nullptr;
  platform::POLEZAZNACZENIA* oCiagla = nullptr;
  platform::POLEZAZNACZENIA* oWlasna = nullptr;
  std::array<platform::POLELICZBY*, 12> aMiesiac{};  // element 0 January

 private:
  struct Numeracja {
    int typ = 0;
    std::array<int, 12> numery{};
  };
  void poZmianie();  // the start numbers are enabled only with oWlasna
  Numeracja naStronie() const;

  std::optional<Numeracja> wczytana_;  // as the page showed it; none: the year had no record then
};

}  // namespace ksiegi
