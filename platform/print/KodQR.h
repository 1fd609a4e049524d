// A QR code of a text, as the square of modules a printout draws (PdfPages::image).
#pragma once

#include <optional>
#include <string_view>

#include "platform/print/PdfPages.h"

namespace platform {

class KodQR {
 public:
  // The code at error-correction level M, its quiet zone of four modules included; nothing when the
  // text is empty or too long for a code.
  static std::optional<PdfPages::Obraz> zakoduj(std::string_view tekst);
};

}  // namespace platform
