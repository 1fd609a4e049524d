// The lump-sum rate field of the entry editor ("Ryczałt" tab): the document's revenue split over the
// non-zero lump-sum rates of the accounting year, once a rate is chosen. It writes K_7 .. K_16 only
// when the revenue is really split (or the editor forces it).
#pragma once

#include <string>

#include "ksiegi/entry/PoleKolumnBaza.h"
#include "ksiegi/entry/PozycjaKolumnyRyczaltu.h"

namespace ksiegi {

// No sum row and no partner: cPESEL reads empty whatever is assigned. The year passed to UtworzKolumny
// is not used; the rates are those of the accounting year.
class PoleKolumnRyczaltu : public PoleKolumnBaza<PozycjaKolumnyRyczaltu> {
 public:
  PoleKolumnRyczaltu(platform::Control& rodzic, platform::Point polozenie, platform::Size rozmiar);
  std::string className() const override { return "PoleKolumnRyczaltu"; }

  bool SaZmiany() const override;
  void ZapiszZmiany(bool wszystkie) override;
  void WypelnijPola() override;

 protected:
  std::vector<OpisKolumny> zbudujOpisy(std::optional<int> rok, std::optional<size_t>& suma) override;
  PozycjaKolumnyRyczaltu& utworzPozycje(platform::Point polozenie, const OpisKolumny& opis) override;
  const platform::Column* kolumnaPozycji(const PozycjaKolumnyRyczaltu& p) const override { return p.Field(); }
  platform::Decimal wartoscKsiegowa(int kod) const override;
};

}  // namespace ksiegi
