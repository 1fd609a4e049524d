// The tax-number field: a tax number with its country prefix ("PL", "DE" ...), shown as one text.
#pragma once

#include <string>

#include "platform/core/Text.h"
#include "platform/ui/POLETEKSTOWE.h"

namespace platform {

class POLENIPUPROSTE : public POLETEKSTOWE {
 public:
  POLENIPUPROSTE(Control& parent, Point position, std::optional<Size> size = {})
      : POLETEKSTOWE(parent, position, size) {}
  std::string className() const override { return "POLENIPUPROSTE"; }

  // The number and its prefix, each trimmed; the field shows the prefix before the number.
  void ustawDana(const std::string& numer, const std::string& kod) {
    numer_ = AllTrim(numer);
    kod_ = AllTrim(kod);
    UstawDana(kod_ + numer_);
  }
  const std::string& numer() const { return numer_; }
  const std::string& kod() const { return kod_; }

 private:
  std::string numer_;
  std::string kod_;
};

}  // namespace platform
