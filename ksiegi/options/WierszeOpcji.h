// The rows the option pages share: a labelled drop-down of shown texts and stored values, laid out as
// the pages' rows are (label at x 10, the list at x 260, 300 by 200 with its lower edge 180 below the
// row, so that its closed box fills the row and its list opens below).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace platform {
class Control;
class PoleZwijane;
}  // namespace platform

namespace ksiegi {

using PozycjaListy = std::pair<std::string_view, std::string_view>;  // shown text, stored value

// The label at the row nY and the list, created, its item of stored value `domyslna` chosen.
platform::PoleZwijane& ListaOpcji(platform::Control& strona, int nY, std::string napis,
                                  std::initializer_list<PozycjaListy> pozycje, std::string_view domyslna);

}  // namespace ksiegi
