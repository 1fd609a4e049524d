// The taxed-sales share of a year (from its VAT sales register) and the annual correction of input VAT
// (its purchase register with the forecast and with the actual share), with the window that shows them
// and the posting of the corrections through the entry editor.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace platform {
class OknoModalne;
class Przegladarka;
class PrzyciskZIkona;
}  // namespace platform

namespace ksiegi {

class SprzedazMieszana : public platform::Object {
 public:
  // The year (default the accounting year minus one).
  explicit SprzedazMieszana(std::optional<int> rok = {});
  std::string className() const override { return "SprzedazMieszana"; }

  // The actual share of taxed sales in all sales, percent, rounded up to a whole number (100 without
  // sales).
  platform::Decimal obliczUdzial();
  // The share, the input VAT with the forecast and the actual share and the two corrections; answers
  // their sum.
  platform::Decimal obliczKorekte(std::optional<int> rok = {});
  // Opens the entry editor with one correction document per correction that is not zero.
  SprzedazMieszana& ksieguj();
  // The window "Roczna korekta podatku naliczonego" of the year's figures.
  std::shared_ptr<platform::OknoModalne> okno();
  platform::Array uaktualnijInformacjeDoWyswietlenia(platform::OknoModalne* oOkno = nullptr,
                                                     platform::Przegladarka* oPrzegladarka = nullptr);
  void ustawPrzyciskZmianyRoku(platform::OknoModalne* oOkno, platform::Przegladarka* oPrzegladarka,
                               platform::PrzyciskZIkona* oPrzyciskZmianaRoku);

  platform::Decimal nSprzedazOpodatkowana;
  platform::Decimal nSprzedazOgolem;
  platform::Decimal nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem = 100;
  platform::Decimal nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem = 100;
  platform::Decimal nVATNaliczonyOdNabyciaSrodkowTrwalych;
  platform::Decimal nVATNaliczonyOdPozostalychNabyc;
  platform::Decimal nSkorygowanyVATDoNaliczeniaOdNabycSrodkowTrwalych;
  platform::Decimal nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc;
  platform::Decimal nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych;
  platform::Decimal nKorektaPodatkuNaliczonegoOdPozostalychNabyc;
  int nRok = 0;

 private:
  void RozmiescPrzyciski(platform::OknoModalne& oOkno,
                         const std::vector<platform::PrzyciskZIkona*>& przyciski);
  // Input VAT of the year's purchase register built with that share: {fixed assets, other purchases}.
  std::pair<platform::Decimal, platform::Decimal> vatNaliczony(const platform::Decimal& udzial);
};

// Asks whether to compute and post the correction of the year (default the accounting year minus one)
// and opens its window when the user agrees.
std::shared_ptr<platform::OknoModalne> ROCZNAKOREKTAPODATKUNALICZONEGO(std::optional<int> rok = {});

}  // namespace ksiegi
