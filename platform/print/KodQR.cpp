// QR codes through libqrencode.
#include "platform/print/KodQR.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace platform {

std::optional<PdfPages::Obraz> KodQR::zakoduj(std::string_view tekst) {
  if (tekst.empty()) return std::nullopt;
  const std::string dane(tekst);
  // The std::string copy gives the library the terminating zero a string_view may lack. Version 0
  // lets it take the smallest code that holds the text, and the deleter frees the code on each
  // return below.
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> kod(
      QRcode_encodeString8bit(dane.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
  if (!kod) return std::nullopt;
  constexpr int kMargines = 4;  // the quiet zone readers need around the code
  PdfPages::Obraz obraz;
  obraz.bok = kod->width + 2 * kMargines;
  obraz.moduly.assign(static_cast<size_t>(obraz.bok) * obraz.bok, false);
  for (int r = 0; r < kod->width; ++r) {
    for (int c = 0; c < kod->width; ++c) {
      // Bit 0 of a module byte is its colour, the other bits are library flags. A code 21 wide
      // gives bok 29, and its first module lands at index 4 * 29 + 4 = 120.
      obraz.moduly[static_cast<size_t>(r + kMargines) * obraz.bok + (c + kMargines)] =
          (kod->data[static_cast<size_t>(r) * kod->width + c] & 1) != 0;
    }
  }
  return obraz;
}

}  // namespace platform
