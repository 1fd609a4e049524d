// The note number field over the note numbering.
#include "ksiegi/notes/PoleNumeruNotyKsiegowej.h"

#include "ksiegi/notes/NumerNotyKsiegowej.h"
#include "ksiegi/notes/NumeracjaNotKsiegowych.h"

namespace ksiegi {

PoleNumeruNotyKsiegowej::PoleNumeruNotyKsiegowej(platform::Control& parent, platform::Point position,
                                                 std::optional<platform::Size> size)
    : PoleNumeruWRoku(
          parent, position, size, NumerNotyKsiegowej::formatZawieraMiesiac(),
          [](int rok, int miesiac) {
            return std::optional<int>(NumeracjaNotKsiegowych::pierwszyWolny(rok, miesiac));
          },
          [](int rok, int miesiac) {
            return std::optional<int>(NumeracjaNotKsiegowych::kolejnyWolny(rok, miesiac));
          }) {}

}  // namespace ksiegi
