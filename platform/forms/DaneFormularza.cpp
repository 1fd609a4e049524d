// The form values array and its frame functions.
#include "platform/forms/DaneFormularza.h"

#include <stdexcept>

#include "platform/forms/FormHost.h"

namespace platform {

std::string& DaneFormularza::operator[](int i) {
  if (i < 1 || i > size())
    throw std::out_of_range("FormData nie ma elementu " + std::to_string(i) + " (ma " + std::to_string(size()) + ")");
  return teksty_[static_cast<size_t>(i - 1)];
}

const std::string& DaneFormularza::operator[](int i) const { return const_cast<DaneFormularza&>(*this)[i]; }

void FORMDATAPREPARETOSAVE() {}

void FORMDATARESIZE(int n) { formHost().FormData.resize(n); }

}  // namespace platform
