// The tax-book column field of the entry editor ("PKPiR" tab): the document's income-tax amount split
// over the columns of the group of its chosen column (the income columns for 7 and 8, the cost columns
// for a cost column), their sum row, the partner selector of a company of two or more partners, and
// the notice that the amounts leave the deductions out. It writes K_7 .. K_16 and PESEL.
#pragma once

#include <functional>
#include <string>

#include "ksiegi/entry/PoleKolumnBaza.h"
#include "ksiegi/entry/PozycjaKolumnyPKPiR.h"

namespace platform {
class POLEWYBORUWSPOLNIKA;
}  // namespace platform

namespace ksiegi {

class PoleKolumnPKPiR : public PoleKolumnBaza<PozycjaKolumnyPKPiR> {
 public:
  static constexpr const char* kInformacja = "Wartości nie uwzględniają odliczeń VAT i %KUP";

  PoleKolumnPKPiR(platform::Control& rodzic, platform::Point polozenie, platform::Size rozmiar);
  std::string className() const override { return "PoleKolumnPKPiR"; }

  bool SaZmiany() const override;
  void ZapiszZmiany(bool wszystkie) override;
  void WypelnijPola() override;
  platform::Field* pole(const platform::Column& kolumna) const override;
  void Disable() override;

  std::function<bool()> bInformacja;  // the notice row is shown
  platform::POLEWYBORUWSPOLNIKA* wspolnik() const { return oWspolnik_; }
  // The partner chosen: the selector's PESEL; without a selector an empty text (cPESEL is dropped).
  std::string pesel() const;

 protected:
  std::vector<OpisKolumny> zbudujOpisy(std::optional<int> rok, std::optional<size_t>& suma) override;
  PozycjaKolumnyPKPiR& utworzPozycje(platform::Point polozenie, const OpisKolumny& opis) override;
  void przedPrzebudowa() override;
  void poUtworzeniu(PozycjaKolumnyPKPiR& p, const OpisKolumny& opis) override;
  void poOdliczeniachWlaczone() override;
  void poOdliczeniachWylaczone() override;
  bool maSume() const override { return true; }
  const platform::Column* kolumnaPozycji(const PozycjaKolumnyPKPiR& p) const override;
  platform::Decimal wartoscKsiegowa(int kod) const override;

 private:
  void zsynchronizujWspolnika() const;
  platform::POLEWYBORUWSPOLNIKA* oWspolnik_ = nullptr;
};

}  // namespace ksiegi
