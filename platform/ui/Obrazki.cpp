// The signs of the host's bitmaps.
#include "platform/ui/Obrazki.h"

#include "platform/core/Text.h"

namespace platform {

std::string ZnakObrazka(const Value& obrazek) {
  std::string nazwa = AllTrim(obrazek.toText());
  if (nazwa == kXbpBitmapYes) return "✓";
  if (nazwa == kXbpBitmapNo) return "";
  return nazwa;
}

}  // namespace platform
