// A text field that takes only the characters of its set ("1234567890" for numbers typed as text).
#pragma once

#include "platform/ui/POLETEKSTOWE.h"

namespace platform {

class POLEWYBIORCZE : public POLETEKSTOWE {
 public:
  POLEWYBIORCZE(Control& parent, Point position, std::optional<Size> size, int length, std::string allowed);
  std::string className() const override { return "POLEWYBIORCZE"; }
  const std::string& allowed() const { return allowed_; }

 protected:
  Value parse(std::string_view text) const override;

 private:
  std::string allowed_;
};

}  // namespace platform
