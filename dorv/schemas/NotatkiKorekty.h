// The notes of a correcting stock document as the stock module keeps them: what the document said
// before the correction and what it should have said.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace dorv {

class NotatkiKorekty {
 public:
  // The text before a line beginning "Winno być:" and the text after it, each without its label
  // ("Było:" opens the first); a text without that line is all before.
  static std::array<std::string, 2> dekoduj(std::string_view notatki);
};

}  // namespace dorv
