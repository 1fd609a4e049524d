// The header of a set of tax forms, reachable by name and restored from stored values by its class.
#include "podstawy/owners/VQZestawFormularzy.h"

#include <memory>

#include "platform/expr/ClassRegistry.h"

namespace podstawy {

using platform::Value;

platform::SkladoweObiektu VQZestawFormularzy::skladowe() const {
  return {{"Nazwa", Value(Nazwa)},
          {"Plik", Value(Plik)},
          {"dataModyfikacji", Value(dataModyfikacji)},
          {"dataUtworzenia", Value(dataUtworzenia)},
          {"dataDrukowania", Value(dataDrukowania)},
          {"lAutomatycznyZapisTQ", Value(lAutomatycznyZapisTQ)}};
}

std::shared_ptr<VQZestawFormularzy> VQZestawFormularzy::zSkladowych(
    const platform::SkladoweObiektu& skladowe) {
  auto z = std::make_shared<VQZestawFormularzy>();
  for (const auto& [nazwa, v] : skladowe) {
    if (nazwa == "lAutomatycznyZapisTQ") {
      if (v.isLogical()) z->lAutomatycznyZapisTQ = v.asLogical();
      continue;
    }
    if (!v.isText()) continue;
    if (nazwa == "Nazwa") z->Nazwa = v.asText();
    if (nazwa == "Plik") z->Plik = v.asText();
    if (nazwa == "dataModyfikacji") z->dataModyfikacji = v.asText();
    if (nazwa == "dataUtworzenia") z->dataUtworzenia = v.asText();
    if (nazwa == "dataDrukowania") z->dataDrukowania = v.asText();
  }
  return z;
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("VQZestawFormularzy")
        .creates([] { return std::make_shared<VQZestawFormularzy>(); })
        .method("Nazwa", &VQZestawFormularzy::Nazwa)
        .method("Plik", &VQZestawFormularzy::Plik)
        .method("dataModyfikacji", &VQZestawFormularzy::dataModyfikacji)
        .method("dataUtworzenia", &VQZestawFormularzy::dataUtworzenia)
        .method("dataDrukowania", &VQZestawFormularzy::dataDrukowania)
        .method("lAutomatycznyZapisTQ", &VQZestawFormularzy::lAutomatycznyZapisTQ)
        .method("Ciag", &VQZestawFormularzy::Ciag)};

const platform::RejestracjaOdtworzenia kOdtworzenie{
    "VQZestawFormularzy",
    [](const platform::SkladoweObiektu& s) { return VQZestawFormularzy::zSkladowych(s); }};

}  // namespace

}  // namespace podstawy
