// The header of a set of tax forms, the first element of an annual-settlement statement file; its
// members' names are part of the stored file.
#pragma once

#include <string>

#include "platform/core/Value.h"
#include "platform/core/ZapisWartosci.h"

namespace podstawy {

class VQZestawFormularzy : public platform::Object, public platform::ObiektZapisywalny {
 public:
  std::string Nazwa = "Zestaw formularzy podatkowych";
  std::string Plik;
  std::string dataModyfikacji;  // "date time"
  std::string dataUtworzenia;
  std::string dataDrukowania;
  bool lAutomatycznyZapisTQ = false;

  std::string className() const override { return "VQZestawFormularzy"; }
  platform::SkladoweObiektu skladowe() const override;
  // Made again from a stored file: the members it knows of the right type, the rest skipped.
  static std::shared_ptr<VQZestawFormularzy> zSkladowych(const platform::SkladoweObiektu& skladowe);
  std::string Ciag() const { return Nazwa + dataModyfikacji + dataUtworzenia + dataDrukowania; }
};

}  // namespace podstawy
