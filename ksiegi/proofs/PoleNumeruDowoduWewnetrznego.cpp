// The proof number field over the proof numbering.
#include "ksiegi/proofs/PoleNumeruDowoduWewnetrznego.h"

#include "ksiegi/proofs/NumerDowoduWewnetrznego.h"
#include "ksiegi/proofs/NumeracjaDowodowWewnetrznych.h"

namespace ksiegi {

PoleNumeruDowoduWewnetrznego::PoleNumeruDowoduWewnetrznego(platform::Control& parent,
                                                           platform::Point position,
                                                           std::optional<platform::Size> size)
    : PoleNumeruWRoku(
          parent, position, size, NumerDowoduWewnetrznego::formatZawieraMiesiac(),
          [](int rok, int miesiac) {
            return std::optional<int>(NumeracjaDowodowWewnetrznych::pierwszyWolny(rok, miesiac));
          },
          [](int rok, int miesiac) {
            return std::optional<int>(NumeracjaDowodowWewnetrznych::kolejnyWolny(rok, miesiac));
          }) {}

}  // namespace ksiegi
