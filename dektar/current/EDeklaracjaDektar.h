// The e-declaration of the IFT-1/IFT-1R form of version 17 or 18 (EDeklaracjaDektarv17, ...v18), with its
// header (EDeklaracjaNaglowekDektarv17, ...) and the recipient's identity (EDeklaracjaIdentyfikator-
// OsobyFizycznejDektarv17, ...): built from the open form's field map, written as the XML of the published
// IFT-1 or IFT-1R schema of its version, described to the sending window, and read back into the form,
// from an employee's stored form or as the preview of a sent declaration.
#pragma once

#include <memory>
#include <string>

#include "dektar/current/WersjaDektaru.h"
#include "platform/forms/edeklaracje/EDEKLARACJA.h"
#include "platform/forms/edeklaracje/EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJZAGRANICZNEJ.h"

namespace dektar {

class EDeklaracjaNaglowekDektar : public platform::EDEKLARACJANAGLOWEK {
 public:
  explicit EDeklaracjaNaglowekDektar(const WersjaDektaru& w) : w_(w) {}
  std::string className() const override { return w_.klasaNaglowka; }
  // The header from the map: the form code by position 73, the purpose, the period of positions 4 and 5
  // (an empty position gives an empty date), the tax office of position 6.
  EDeklaracjaNaglowekDektar& Stworz() override;

 protected:
  // A period date of the form (DDMMYYYY) as the schema's YYYY-MM-DD; an empty date gives "".
  static std::string okres(const std::string& tekst);
  const WersjaDektaru& w_;
};

class EDeklaracjaIdentyfikatorOsobyFizycznejDektar
    : public platform::EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJZAGRANICZNEJ {
 public:
  explicit EDeklaracjaIdentyfikatorOsobyFizycznejDektar(const WersjaDektaru& w) : w_(w) {}
  std::string className() const override { return w_.klasaIdentyfikatora; }
  std::string cZagranicznyNrID, cRodzajNrID, cKodKrajuWydaniaNrID;
  // The base's element and then, always, "NrId", "RodzajNrId" and "KodKrajuWydania" with their
  // positions (P_26, P_27, P_28A; in version 16 P_25, P_26, P_27A). The rows of the sending window add
  // the three, except in version 13.
  platform::XmlNode StworzXML(platform::XmlNode& rodzic) override;
  void WypelnijWierszeIntefejsu(platform::WierszeInterfejsu& wiersze) override;

 private:
  const WersjaDektaru& w_;
};

class EDeklaracjaDektar : public platform::EDEKLARACJA {
 public:
  explicit EDeklaracjaDektar(const WersjaDektaru& w) : w_(w) {}
  std::string className() const override { return w_.klasaDeklaracji; }
  const WersjaDektaru& wersja() const { return w_; }

  std::shared_ptr<platform::EDEKLARACJAOSOBAFIZYCZNA> oPodatnik;  // the recipient of the income

  EDEKLARACJA& Stworz() override;
  void StworzPoPodmiocieXML(platform::XmlNode& rodzic) override;
  std::string PobierzKodNazwe() override;
  void WypelnijWierszeIntefejsu(platform::WierszeInterfejsu& wiersze) override;
  bool MoznaObejrzecFormularz() override { return true; }
  void ObejrzyjFormularz(const platform::Value& numerReferencyjny, const platform::Value& status,
                         const platform::Value& podpis1, const platform::Value& podpis2,
                         const platform::Value& podpis3) override;
  // The declaration's document into the open form through the map.
  void WypelnijFormularzPodgladu() override;

 protected:
  std::vector<std::pair<std::string, std::string>> przestrzenieNazw() const override;
  const WersjaDektaru& w_;

 private:
  void dodajSekcjeSymbol(const SekcjaDochodu& sekcja);
  void wypelnijFormularzPodgladuSekcjeSymbol(const SekcjaDochodu& sekcja);
};

}  // namespace dektar
