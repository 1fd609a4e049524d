// The company option page "Sprzedaż opodatkowana i zwolniona": whether the company has sales both taxed
// and exempt from VAT, the share of taxed sales in all sales (typed, or computed from the previous
// year's sales), and how the VAT that may not be deducted is posted: by hand or automatically as a
// cost. Kept in the company record of the year (FIRMA).
#pragma once

#include <optional>
#include <string>

#include "platform/core/Decimal.h"
#include "platform/ui/OpcjeCustom.h"

namespace platform {
class POLELICZBY;
class POLEZAZNACZENIA;
class PoleZwijane;
class PrzyciskZIkona;
}  // namespace platform

namespace ksiegi {

// In FIRMA exactly one of WSP_SPVAT and WSP_SPVATA carries the share and the other holds 100: which one
// records the posting method (WSP_SPVAT by hand, WSP_SPVATA automatically). SP_ZWOL is the mixed-sales
// box and WSP_SPVPPS the last choice of what the computation counts as sales, "T" or "N" (anything else
// reads as ticked).
class OpcjeUdzialuSprzedazyOpodatkowanej : public platform::OpcjeCustom {
 public:
  using OpcjeCustom::OpcjeCustom;
  std::string className() const override { return "OpcjeUdzialuSprzedazyOpodatkowanej"; }
  std::string scope() const override { return "FIRMA"; }

  static int Count() { return 3; }
  void tworzPola(int& nY) override;  // nY stays as it is
  void wczytaj() override;
  bool poprawnie() override;  // a share above 100 is refused
  // Writes the company record of the year; a record another user holds is told, nothing is written
  // and the values stay in the window. A value the user left as the page showed it keeps what another
  // user stored meanwhile (the share and its posting method go together). The open company then holds
  // the share and the mixed-sales box as stored.
  bool zapisz() override;

  // The share field, "Oblicz" and the posting method follow the mixed-sales box; before 2015 the method
  // is always by hand.
  void zmianaSprzedazyZwolnionej();
  // The share from the sales of the year (default the previous one): what counts as sales is asked of
  // a tax-book company ("Uwzględniaj") and handed to the calculator with the year; the share computed
  // is offered, and taken only when the user agrees.
  void oblicz(std::optional<int> rok = {});
  void zmianaTypu() {}

  platform::POLEZAZNACZENIA* oSpZwol = nullptr;
  platform::POLELICZBY* oWspSpVat = nullptr;
  platform::POLEZAZNACZENIA* oPominPozostalaSprzedaz = nullptr;  // always hidden
  platform::PoleZwijane* oTyp = nullptr;                         // 1 "ręcznie", 2 "automatycznie"
  platform::PrzyciskZIkona* oOblicz = nullptr;

 private:
  struct Stan {
    bool spZwol = false;
    bool pomin = true;
    platform::Decimal udzial{100};
    bool recznie = true;
  };
  // The page's values; the current record's, as the page shows them.
  Stan naStronie() const;
  static Stan zRekordu();
  // What the computation counts as sales: true goods and services only; none when the user cancelled.
  std::optional<bool> uwzgledniaj();

  std::optional<Stan> wczytany_;  // as the page showed it; none: the year had no record then
};

}  // namespace ksiegi
