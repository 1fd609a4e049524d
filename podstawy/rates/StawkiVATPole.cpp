// The VAT-rate drop-down of a window: the rates of a date in display order, and the translation between
// a stored code and a position in the field.
#include "podstawy/rates/StawkiVAT.h"

namespace podstawy {

namespace {
constexpr int kKodTechniczny = 99;  // the technical 0% row, which sorts after every other
}

int StawkiVAT::wPoluZwijanym(int kod, const ArgumentyStawek& argumenty) {
  const std::vector<StawkaVAT> stawki = Sort(Stawki(argumenty));
  for (size_t i = 0; i < stawki.size(); ++i)
    if (stawki[i].kod == kod) return static_cast<int>(i) + 1;
  return 1;
}

int StawkiVAT::zPolaZwijanego(int pozycja, const ArgumentyStawek& argumenty) {
  if (pozycja <= 0) return 22;
  const std::vector<StawkaVAT> stawki = Sort(Stawki(argumenty));
  if (pozycja <= static_cast<int>(stawki.size())) return stawki[pozycja - 1].kod;
  // Only the technical row, which sorts last, can stand just past the list; nothing stands further.
  return pozycja == static_cast<int>(stawki.size()) + 1 ? kKodTechniczny : 22;
}

}  // namespace podstawy
