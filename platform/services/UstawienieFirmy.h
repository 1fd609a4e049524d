// A company setting as code names it: its key and the type of value it holds. Every setting the program
// reads or writes is declared once (platform/services/KluczeUstawienFirmy.h), so a misspelt key fails
// the build, as a misspelt column does.
#pragma once

#include <string_view>

namespace platform {

// T is what the program stores under the key: bool, Decimal, Date or std::string. Reads answer the
// value as stored (a company's table may hold what another program wrote), so each reader keeps its
// own check of the type.
template <class T>
class UstawienieFirmy {
 public:
  constexpr explicit UstawienieFirmy(std::string_view nazwa) : nazwa_(nazwa) {}

  constexpr std::string_view nazwa() const { return nazwa_; }

 private:
  std::string_view nazwa_;
};

}  // namespace platform
