// The VAT-rate amounts field of the entry editor (its "VAT" tab): one line per VAT-rate code of the
// document as it stands (domestic slots of the VAT date, or the rates of the contractor's country for
// an OSS or IOSS document, with the separate lines), stacked in a scrolling list under the captions
// "Netto", "VAT", "Brutto", with the totals row below. It loads, tests and writes the VAT columns of
// the document row through its lines, takes amounts by rate code, and shows the amounts after
// deductions on request.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ksiegi/entry/PoleZlozone.h"
#include "ksiegi/entry/vat/ListaStawekVAT.h"
#include "ksiegi/entry/vat/PamiecKwotStawek.h"
#include "platform/ui/XbpStaticScalable.h"

namespace platform {
class Napis;
class POLELICZBY;
class PROSTYPRZYCISK;
}  // namespace platform

namespace ksiegi {

class PozycjaPolaStawek;

// The field never asks a line's class: every line answers PozycjaPolaStawek. A rebuild carries the
// amounts of every code over (PamiecKwotStawek): a code the new list lacks keeps its amounts until it
// returns, and the user is told which amounts are waiting. The scroll bar is the field's own state
// (value, range, shown); the list moves inside its viewport by it.
class PoleStawekVAT : public platform::XbpStaticScalable, public PoleZlozone {
 public:
  PoleStawekVAT(platform::Control& rodzic, platform::Point polozenie, platform::Size rozmiar);
  std::string className() const override { return "PoleStawekVAT"; }
  platform::Control& kontrolka() override { return *this; }

  void WypelnijPola() override;
  bool SaZmiany() const override;
  void ZapiszZmiany(bool wszystkie) override;
  bool Wypelnione() const override;
  using platform::XbpStaticScalable::PobierzDana;
  using platform::XbpStaticScalable::UstawDana;
  // The amount of the line that shows that column (net or VAT of a rate, the euro rate); NIL when no
  // line shows it now.
  platform::Value PobierzDana(const platform::Column& kolumna) const override;
  // The amount of the input of that column (net or VAT of a rate, the euro rate), without computing.
  void UstawDana(const platform::Column& kolumna, const platform::Value& wartosc) override;
  void Sumuj() override;
  void WpiszKwoty(const std::vector<WierszKwot>& wiersze) override;
  void SetInputFocus() override;
  void Disable() override;
  bool isEnabled() const override;
  void WlaczeniePol(int rejestr) override;
  void zeruj() override;
  platform::Decimal RazemNetto() const;
  platform::Decimal RazemBrutto() const override;
  platform::Decimal RazemVat() const override;
  platform::Decimal PobierzBrutto(std::optional<int> kod = {}) const override;
  platform::Decimal PobierzNetto(std::optional<int> kod = {}) const override;
  void UtworzStawkiVAT() override;
  void ustawRazem(const platform::Decimal&) override {}
  bool CzyJestCoSumowac() const override { return false; }
  platform::Decimal suma() const override { return RazemBrutto(); }
  void pokazOdliczenia(bool poOdliczeniach) override;
  bool poOdliczeniach() const override { return lPokazOdliczenia_; }
  void pokazKwotyWZlotych(bool pokaz) override;
  platform::Field* pole(const platform::Column& kolumna) const override;
  void wyczysc() override;

  // The whole net (gross) at one rate code, the VAT worked at its rate; every other line's net 0.
  void UstawNetto(int stawka, const platform::Decimal& netto);
  void UstawBrutto(int stawka, const platform::Decimal& brutto);
  // The transition-period rates shown or not: the lines are built again.
  void okresPrzejsciowy(bool pokaz);
  void pokazOdliczeniaWlacz();  // run on the scratch row: the lines show the amounts after deductions

  // The list moves by the scroll bar's value: the result is the height of the list's area.
  int scroll();
  void ensureVisible(const platform::Control& okno);  // scrolls the list until the window shows whole

  const std::vector<PozycjaPolaStawek*>& pozycje() const { return pozycje_; }
  const std::vector<WierszStawki>& lista() const { return aVAT_; }
  const std::vector<platform::POLELICZBY*>& Pola() const { return aPole_; }
  platform::PROSTYPRZYCISK* przycisk() const { return oPrzycisk_; }
  const std::string& zatrzymaneKwoty() const { return komunikat_; }  // "" when none waits

  // The scroll bar: its value, range {1, max} and whether it shows.
  int nScroll = 1;
  int nScrollMax = 1;
  bool lScrollWidoczny = false;

 private:
  PamiecKwotStawek::Linie linie() const;
  platform::Date dataStawek() const;

  std::vector<PozycjaPolaStawek*> pozycje_;
  std::vector<WierszStawki> aVAT_;
  bool zbudowane_ = false;
  std::vector<platform::POLELICZBY*> aPole_;
  platform::PROSTYPRZYCISK* oPrzycisk_ = nullptr;
  platform::XbpStaticScalable* oStatic_ = nullptr;
  platform::XbpStaticScalable* oScrollArea_ = nullptr;
  platform::Napis* oWZlotych_ = nullptr;  // "Kwoty w PLN", shown for a converted foreign-currency document
  bool lPokazOdliczenia_ = false;
  std::optional<int> rejestr_;  // the register WlaczeniePol last gave the lines; none after Disable
  PamiecKwotStawek pamiec_;
  std::string komunikat_;
};

}  // namespace ksiegi
