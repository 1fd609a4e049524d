// The header of an e-declaration ("Naglowek"): form code, variant, purpose of filing, the tax year or the
// period, and the tax office. A form's header class fills these in its Stworz.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/edeklaracje/EDEKLARACJANAGLOWEKKODFORMULARZA.h"

namespace platform {

class EDEKLARACJANAGLOWEK : public Object {
 public:
  std::string className() const override { return "EDEKLARACJANAGLOWEK"; }

  std::shared_ptr<EDEKLARACJANAGLOWEKKODFORMULARZA> oKodFormularza;
  std::string cWariantFormularza;
  bool lCelZlozeniaWymagany = false;
  std::string cCelZlozenia, cCelZlozeniaPoz;
  std::string cRok;
  std::string cOkresOd, cOkresOdPoz, cOkresDo, cOkresDoPoz;
  std::string cKodUrzedu;

  virtual EDEKLARACJANAGLOWEK& Stworz() { return *this; }
  // The header element: the parts that are set, an empty period or year left out.
  XmlNode StworzXML(XmlNode& deklaracja) const;
};

}  // namespace platform
