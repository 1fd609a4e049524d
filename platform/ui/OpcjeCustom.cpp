// The option-page base.
#include "platform/ui/OpcjeCustom.h"

#include "platform/ui/Napis.h"

namespace platform {

OpcjeCustom::OpcjeCustom(Control& parent) : Control(&parent, {0, 0}, parent.size()) {}

Napis& OpcjeCustom::header(int nY, std::string title) {
  Napis& heading = add<Napis>(Point{10, nY}, std::move(title));
  heading.bold = true;
  return heading;
}

}  // namespace platform
