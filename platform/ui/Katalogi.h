// The catalogues behind the catalogue fields, as the subsystems that keep them register them: whether a
// code is one of the catalogue's, and the list a field's button opens to choose from. A field without a
// `lista` of its own opens its catalogue's; a code typed that is not in the catalogue is refused with the
// catalogue's reason (the typing kept to be corrected). A catalogue nobody registered takes any code.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Value.h"

namespace platform {

class CatalogueField;

struct Katalog {
  std::function<std::string(const Value& code)> sprawdz;  // the Polish reason it is not there; "" it is
  std::function<void(CatalogueField& field)> lista;       // opens the list; the choice goes to field.pick
};

// By the catalogue's name, as the fields name it ("KLIENT", "KONTAK"); registered as the library loads.
void ZarejestrujKatalog(const std::string& catalogue, Katalog katalog);
const Katalog* ZnajdzKatalog(const std::string& catalogue);  // nullptr when none is registered

}  // namespace platform
