// The one set of invoice settings of the process.
#include "dorv/schemas/UstawieniaFaktur.h"

namespace dorv {

UstawieniaFaktur& ustawieniaFaktur() {
  static UstawieniaFaktur ustawienia;
  return ustawienia;
}

}  // namespace dorv
