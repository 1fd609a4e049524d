// A HEIC photo (as phones take scans) read with libheif and written as a JPEG file, which the OCR
// intake and the attachments take like any other picture.
#pragma once

#include <string>

namespace ksiegi {

class KonwersjaHeic {
 public:
  KonwersjaHeic() = delete;

  // The primary picture of the source written to the target as a JPEG; false (no target left) when the
  // source is no HEIC picture libheif reads or the target cannot be written.
  static bool convert(const std::string& zrodlo, const std::string& cel);
};

}  // namespace ksiegi
