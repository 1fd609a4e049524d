// The certificate-file field: the path of a PEM file of one kind, named by its label ("CERTIFICATE",
// "PRIVATE KEY"; an encrypted or algorithm-named key, "ENCRYPTED PRIVATE KEY", is a private key too),
// typed or chosen in the file chooser the field's button opens ("pick LABEL" in a script). A file that is
// not PEM of that kind is refused with the reason and the field keeps its path; a path the program gives
// (the stored file) is taken as it is.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/CatalogueField.h"

namespace platform {

class POLECERTYFIKATU : public CatalogueField {
 public:
  POLECERTYFIKATU(Control& parent, Point position, std::optional<Size> size, std::string etykietaPem);
  std::string className() const override { return "POLECERTYFIKATU"; }
  const std::string& etykietaPem() const { return etykietaPem_; }

  // "" when the file holds a PEM block of that label, whole (its END line too), else the Polish reason.
  static std::string SprawdzPlik(const std::string& sciezka, std::string_view etykietaPem);

 protected:
  Value parse(std::string_view text) const override;

 private:
  void wybierzPlik();  // the field's button
  std::string etykietaPem_;
};

}  // namespace platform
