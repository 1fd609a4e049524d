// The e-declaration of the IFT-1/IFT-1R forms of versions 13 to 16 (EDeklaracjaDektarv13 ... v16) and its
// header (EDeklaracjaNaglowekDektarv13 ...): built from the open form's two pages, written as the XML of
// the published IFT-1 or IFT-1R schema of its version (version 16 by the accounting year: the schemas of
// 2022 on, or those before). What they share with versions 17 and 18 (the recipient's identity, the
// recipient's element, the sending window's texts, the preview's opening) is the current versions' code,
// read through the version table; a sent declaration is shown again read-only as the form it came from.
#pragma once

#include "dektar/current/EDeklaracjaDektar.h"

namespace dektar {

class EDeklaracjaNaglowekDektarStarszy : public EDeklaracjaNaglowekDektar {
 public:
  using EDeklaracjaNaglowekDektar::EDeklaracjaNaglowekDektar;
  // The form code by the first date after the income rows (filled: IFT-1), the purpose, the period of
  // page-1 fields 2 and 3, the tax office of field 4, the schema version of the version (and year).
  EDeklaracjaNaglowekDektarStarszy& Stworz() override;
};

class EDeklaracjaDektarStarsza : public EDeklaracjaDektar {
 public:
  using EDeklaracjaDektar::EDeklaracjaDektar;
  EDEKLARACJA& Stworz() override;
  // The sent declaration's document back into the open form's page fields: the header, the parties,
  // the income rows (each rate with two decimals) and each date on its own, the reference number on
  // grey, the signer, and the ORD-ZU page of a correction with its justification.
  void WypelnijFormularzPodgladu() override;

 protected:
  std::vector<std::pair<std::string, std::string>> przestrzenieNazw() const override;

 private:
  void dodajPozycjeDochodow();
  void wypelnijPozycjeDochodow(const platform::XmlNode& pozycje);
};

}  // namespace dektar
