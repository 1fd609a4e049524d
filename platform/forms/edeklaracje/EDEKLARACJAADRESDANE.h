// The fields of a party's address in an e-declaration, Polish or foreign, and where they are written:
// into their own element inside the address container, or directly into it.
#pragma once

#include <string>

#include "platform/forms/edeklaracje/EDEKLARACJAELEMENT.h"

namespace platform {

class EDEKLARACJAADRESDANE : public EDEKLARACJAELEMENT {
 public:
  bool lTworzWewnatrzKontenera = false;  // the fields directly inside the container
  std::string cKodKraju, cMiejscowosc, cKodPocztowy, cUlica, cNrDomu, cNrLokalu;
  virtual void StworzXML(XmlNode& kontener) = 0;
};

}  // namespace platform
