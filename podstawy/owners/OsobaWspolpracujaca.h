// The rules by which a row of WSPOLNIK is a cooperating person (an insurance title from "0511") and
// belongs to an owner: the registers skip such rows among the partners, the contribution posting adds
// them to their owner's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace podstawy {

// Left-out arguments are read from the current row of WSPOLNIK.
class OsobaWspolpracujaca {
 public:
  OsobaWspolpracujaca() = delete;
  // The code as stored begins with "0511": a leading blank is no such code.
  static bool toOsobaWspolpracujaca(const std::optional<std::string>& kodTytuluUbezpieczen = {});
  // An empty WSP_PESEL ties the person to every owner; otherwise the trimmed PESELs must be equal.
  static bool doliczDo(std::string_view peselWlasciciela, const std::optional<std::string>& peselOsoby = {});
};

}  // namespace podstawy
