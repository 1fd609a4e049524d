// The reader of received FA(2) and FA(3) invoices, which share the elements it reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dorv/schemas/PolaImportu.h"
#include "dorv/schemas/Struktura.h"
#include "platform/core/Date.h"
#include "platform/services/XmlDocument.h"

namespace dorv {

class CzytnikFaktury {
 public:
  // One staged document, or two when the amounts not subject to VAT are split off (or only that one);
  // throws with a Polish message naming what a damaged invoice lacks or holds wrongly.
  static std::vector<PolaImportu> importuj(const platform::XmlDocument& xml, Struktura struktura,
                                           const std::string& numerDorv,
                                           const std::optional<platform::Date>& data);
};

}  // namespace dorv
